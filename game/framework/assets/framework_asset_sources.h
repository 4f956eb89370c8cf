// Where the framework's services load from by default: the asset loader's bundles and the
// built-in resources (language texts), and the framework settings' game model.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/font.h"

namespace engine {
class GameObject;
namespace audio {
class AudioClip;
}
}  // namespace engine

namespace game::framework_sources {

std::shared_ptr<engine::audio::AudioClip> LoadClip(const std::string& name);  // bundle = asset = name
engine::GameObject* LoadTemplate(const std::string& name);                     // LoadPfefab
std::optional<std::string> LoadBuiltinText(const std::string& path);
engine::ui::FontPtr LoadFont(const std::string& name);                         // bundle = asset = name
bool IsDebugGameModel();

}  // namespace game::framework_sources
