// Component lookups that headers use without seeing GameObject's definition (text_gradient.h
// calls GetComponent<Text> inline): one out-of-line copy here, so every build links them.
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

template engine::ui::Text* engine::Component::GetComponent<engine::ui::Text>() const;
