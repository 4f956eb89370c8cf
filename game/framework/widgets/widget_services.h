// What the shared widgets and list items need from the game state, the rule hub, rooms,
// survivors and screens, as narrow seams. The defaults forward to the game-state manager and
// the panel manager; the rooms, survivors, combat and shop areas replace the rest.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/config/seam.h"
#include "game/framework/audio/audio_types.h"
#include "game/framework/ui/ui_types.h"

namespace game {

// A survivor's worst need, as the worker slots show it.
enum class WorkerNeedState { normal = 0, injured = 1, exhausted = 2, hungry = 3, dehydrated = 4 };

// A survivor as a worker slot sees it.
class IWorkerView {
public:
    virtual ~IWorkerView() = default;
    virtual WorkerNeedState MostSevereState() const = 0;
};

// A room as the plus/minus control sees it: two counts and its worker list.
class IRoomWorkers {
public:
    virtual ~IRoomWorkers() = default;
    virtual int curWorker() const = 0;
    virtual int maxWorker() const = 0;
    virtual std::vector<const IWorkerView*> allRole() const = 0;
};

// Every member is a slot of the one registry ("WidgetServices::showUI"): set like a function
// (`WidgetServices::Get().showUI = fn;`), cleared back to its default (tests override them).
struct WidgetServices {
    WidgetServices();
    WidgetServices(const WidgetServices&) = delete;
    WidgetServices& operator=(const WidgetServices&) = delete;

    // Balance of a resource in the current chapter, as a whole number (the game state's).
    FnSeam<int(int resId)> getResNum;
    // The player has that amount in the current chapter (nothing is taken).
    FnSeam<bool(int resId, int amount)> checkResNum;
    // The player has met that monster in the current chapter (the game state's).
    FnSeam<bool(int monsterId)> hasMetMonster;
    // Rule hub: an idle survivor could join the room; add or take one away.
    FnSeam<bool(IRoomWorkers& room)> isCanAddWorker;
    FnSeam<void(IRoomWorkers& room)> onAddWorker;
    FnSeam<void(IRoomWorkers& room)> onReduceWorker;
    // Screens by class name with an argument record.
    FnSeam<void(const std::string& screen, std::shared_ptr<UIData> data)> showUI;
    // The game's sound rows through the audio manager.
    FnSeam<void(MusicType_UI)> playSound;
    // Binds a UI text to a language pair or a fixed string (so it follows a language switch).
    FnSeam<void(engine::ui::Text* text, int sheet, int line)> bindText;
    FnSeam<void(engine::ui::Text* text, const std::string& fixed)> bindFixedText;
    // DebugHotkeys.isHaveStore: the shop exists in this build.
    FnSeam<bool()> isHaveStore;

    // The services in use.
    static WidgetServices& Get();
    // Every slot back to its default (tests).
    static void Reset();
};

}  // namespace game
