// The binding registry of TranstionMgr: UI texts that follow the language.
#include <unordered_map>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/framework/l10n/font_mgr.h"
#include "game/framework/boot/framework_game_state.h"
#include "game/framework/l10n/transtion_mgr.h"

namespace game {
namespace {

// One bound element and the function that rewrites its text. The producer carries what it needs to
// write, so running it again is enough to refresh the element.
struct Binding {
    engine::Ref<engine::ui::Text> text;
    std::function<std::string()> producer;
};

// slot must hold the index of an element's entry in bindings, so code that moves or removes an
// entry has to update both.
struct Registry {
    std::vector<Binding> bindings;                             // in the order first bound
    std::unordered_map<engine::InstanceId, std::size_t> slot;  // element → its binding
    std::size_t sizeAtLastSweep = 0;
    // One reusable parameter list per parameter count (a producer fills and uses it in one call).
    std::unordered_map<std::size_t, std::vector<FormatArg>> tempParamsDic;
};

Registry& R() {
    static Registry r = [] {
        Registry x;
        x.tempParamsDic.reserve(5);
        return x;
    }();
    return r;
}

// Drops bindings of destroyed texts, keeping the order of the rest.
void Sweep() {
    Registry& r = R();
    std::size_t w = 0;
    for (std::size_t i = 0; i < r.bindings.size(); ++i) {
        if (!r.bindings[i].text) {
            r.slot.erase(r.bindings[i].text.id());
            continue;
        }
        // Survivors slide down to the write index and their slots follow. If the middle one of
        // three entries is destroyed, the last moves from index 2 to 1 and its slot becomes 1.
        if (w != i) r.bindings[w] = std::move(r.bindings[i]);
        r.slot[r.bindings[w].text.id()] = w;
        ++w;
    }
    r.bindings.resize(w);
    r.sizeAtLastSweep = w;
}

// Adds or replaces the element's producer and runs it at once, so the text is written before the
// call returns. Rebinding keeps the element's old place in the order.
void Bind(engine::ui::Text* text, std::function<std::string()> producer) {
    Registry& r = R();
    const engine::InstanceId id = text->GetInstanceID();
    if (auto it = r.slot.find(id); it != r.slot.end()) {
        r.bindings[it->second].producer = std::move(producer);
        r.bindings[it->second].producer();
        return;
    }
    // Sweeping at twice the last surviving count keeps the average cost of a bind low. The first
    // sweep comes at 128 entries; if 100 survive, the next comes at 200. It must run before the
    // new index is taken, since it shifts entries.
    if (r.bindings.size() >= 2 * std::max<std::size_t>(r.sizeAtLastSweep, 64)) Sweep();
    r.slot[id] = r.bindings.size();
    r.bindings.push_back({text, std::move(producer)});
    r.bindings.back().producer();
}

std::string Apply(const engine::Ref<engine::ui::Text>& ref, int sheet, int line, const std::vector<FormatArg>& params) {
    engine::ui::Text* text = ref.get();
    if (!text) return {};
    if (params.empty()) {
        text->SetText(TranstionMgr::GetTranstion(sheet, line));
        return text->text();
    }
    auto& temp = R().tempParamsDic[params.size()];
    temp.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const FormatArg& p = params[i];
        if (const TextPair* pair = p.AsPair()) {
            temp[i] = TranstionMgr::GetTranstion(pair->sheet, pair->line);
        } else if (p.IsNumber()) {
            temp[i] = p.PlainText();  // format specifiers of the line do not apply to bound numbers
        } else {
            temp[i] = p;
        }
    }
    text->SetText(TranstionMgr::GetTranstion(sheet, line, TranstionParams(temp)));
    return text->text();
}

}  // namespace

void TranstionMgr::GetTranstion(Text* text, int sheet, int line, TranstionParams params) {
    if (text) text->SetText(GetTranstion(sheet, line, params));
}

void TranstionMgr::GetTranstion(Text* text, std::span<const int> pair, TranstionParams params) {
    if (text) text->SetText(GetTranstion(pair, params));
}

void TranstionMgr::GetTranstion(Text* text, const std::string& format, TranstionParams params) {
    if (!text) return;
    text->SetText(params.empty() ? format : engine::FormatComposite(format, params, &PairResolver()));
}

void TranstionMgr::SetTranstion(Text* text, int sheet, int line, std::vector<FormatArg> params) {
    if (!text) return;
    engine::Ref<Text> ref = text;
    // The closure holds a reference, not the raw pointer, so Apply can notice a destroyed element.
    // It also owns its parameters, because it outlives this call.
    Bind(text, [ref, sheet, line, params = std::move(params)] { return Apply(ref, sheet, line, params); });
}

void TranstionMgr::SetTranstion(Text* text, std::span<const int> pair, std::vector<FormatArg> params) {
    if (!text) return;
    if (pair.size() == 2) {
        SetTranstion(text, pair[0], pair[1], std::move(params));
        return;
    }
    engine::Log::Error(pair.empty() ? "数组为空" : "多语言数组长度不对");
    // Written straight to the element, so a later switch still runs the producer bound before, if
    // there is one, and replaces this message.
    text->SetText("多语言错误!");
}

void TranstionMgr::SetTranstion(Text* text, const std::string& fixed) {
    if (!text) return;
    engine::Ref<Text> ref = text;
    Bind(text, [ref, fixed] {
        Text* t = ref.get();
        if (!t) return std::string();
        t->SetText(fixed);
        return t->text();
    });
}

void TranstionMgr::SwitchLanguage() {
    FrameworkGameState& state = FrameworkGameState::Get();
    engine::Log::Error("切换语言ID：" + std::to_string(state.GetGameLanguageID()));
    // The data must be replaced before the producers run, as they look up their lines again. After
    // a failed load they get empty text.
    Init();
    Sweep();
    // The walk covers the bindings that existed when the switch began; a producer that binds
    // again (rare) must not invalidate the one running.
    const std::size_t n = R().bindings.size();
    for (std::size_t i = 0; i < n && i < R().bindings.size(); ++i) {
        Text* text = R().bindings[i].text.get();
        if (!text) continue;
        // Moved into a local, so a rebind of this element during the call cannot destroy the
        // function that is running.
        auto producer = std::exchange(R().bindings[i].producer, nullptr);
        if (producer) producer();
        // Put back only if the place is still empty: a producer set during the call takes
        // precedence.
        if (i < R().bindings.size() && !R().bindings[i].producer) R().bindings[i].producer = std::move(producer);
        if (text->gameObject()) {
            if (AutoSetFont* f = text->gameObject()->GetComponent<AutoSetFont>()) f->SetFont();
        }
    }
    state.FlashHomePanelTaskName();
}

// Counts live elements without sweeping, so the result can be below the number of stored entries.
std::size_t TranstionMgr::BindingCount() {
    std::size_t n = 0;
    for (const auto& b : R().bindings) n += b.text ? 1 : 0;
    return n;
}

void TranstionMgr::ClearBindings() {
    R().bindings.clear();
    R().slot.clear();
    R().sizeAtLastSweep = 0;
}

}  // namespace game
