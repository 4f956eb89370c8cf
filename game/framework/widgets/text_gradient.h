// Gradient mesh effects for texts: TextGradient, TextGradientEffect, UITextTwoColorGradient.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

// Bottom-to-top (or left-to-right) between two colours, replacing the text's colour.
class TextGradient : public engine::ui::BaseMeshEffect {
public:
    engine::Color topColor{1, 0, 0, 1};
    engine::Color bottomColor{0, 0, 1, 1};
    bool vertical = true;
    engine::Color leftColor{1, 0, 0, 1};
    engine::Color rightColor{0, 0, 1, 1};
    void Awake() override { _text = GetComponent<engine::ui::Text>(); }
    void ModifyMesh(engine::ui::VertexHelper& vh) override;

private:
    engine::Ref<engine::ui::Text> _text;
};

// Vertical, each end mixed half and half with the text's own colour, always opaque.
class TextGradientEffect : public engine::ui::BaseMeshEffect {
public:
    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};
    void ModifyMesh(engine::ui::VertexHelper& vh) override;
};

class UITextTwoColorGradient : public engine::ui::BaseMeshEffect {
public:
    enum class GradientDirection { Vertical = 0, Horizontal = 1 };
    GradientDirection direction = GradientDirection::Vertical;
    engine::Color colorA{1, 1, 1, 1};  // lowest coordinate (bottom or left)
    engine::Color colorB{0, 0, 0, 1};  // highest coordinate (top or right)
    bool multiplyWithGraphicColor = true;

    void ModifyMesh(engine::ui::VertexHelper& vh) override;
    void ApplySolid(std::vector<engine::ui::UIVertex>& verts);

    // A shared stack of vertex lists (made with room for 8); lists come out empty.
    template <class T>
    class ListPool {
    public:
        using List = std::unique_ptr<std::vector<T>>;
        static List Get() {
            auto& s = Stack();
            if (s.empty()) {
                auto l = std::make_unique<std::vector<T>>();
                l->reserve(128);
                return l;
            }
            List l = std::move(s.back());
            s.pop_back();
            l->clear();
            return l;
        }
        static void Release(List l) {
            if (!l) return;
            l->clear();
            Stack().push_back(std::move(l));
        }
        static std::size_t Pooled() { return Stack().size(); }

    private:
        static std::vector<List>& Stack() {
            static std::vector<List> s = [] {
                std::vector<List> v;
                v.reserve(8);
                return v;
            }();
            return s;
        }
    };

private:
    engine::Color GraphicColor() const;
};

}  // namespace game
