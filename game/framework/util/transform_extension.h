// TransformExtension and SceneObjectExtension: chainable placement, activation and UI
// rectangle helpers, and name searches in a node hierarchy. Each call returns its argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/tags.h"

namespace game {

// Static helpers for whatever type offers transform(); the setters hand back the pointer with its
// own type, so calls can be nested without a cast. The placement helpers use their argument
// unchecked, so it must not be null. The single-axis setters share SetWorld, SetLocal and
// SetScale, and the searches that honour the active state share Walk.
class TransformExtension {
public:
    // Position and rotation are reset in world space but the scale is local: under a parent scaled
    // by 2 the object ends at the world origin and still shows the parent's scale.
    template <class C>
    static C* Identity(C* selfComponent) {
        engine::Transform* t = selfComponent->transform();
        t->SetPosition(glm::vec3(0.0f));
        t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t->SetLocalScale(glm::vec3(1.0f));
        return selfComponent;
    }
    // Resets all three values relative to the parent, so the object takes on the parent's own
    // placement.
    template <class C>
    static C* LocalIdentity(C* selfComponent) {
        engine::Transform* t = selfComponent->transform();
        t->SetLocalPosition(glm::vec3(0.0f));
        t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t->SetLocalScale(glm::vec3(1.0f));
        return selfComponent;
    }
    // Keeps the world z: an object at (1, 2, 3) given x = 5, y = 6 goes to (5, 6, 3).
    template <class C>
    static C* Position(C* c, float x, float y) {
        return SetWorld(c, [&](glm::vec3& p) { p.x = x, p.y = y; });
    }
    template <class C>
    static C* PositionX(C* c, float x) {
        return SetWorld(c, [&](glm::vec3& p) { p.x = x; });
    }
    template <class C>
    static C* PositionY(C* c, float y) {
        return SetWorld(c, [&](glm::vec3& p) { p.y = y; });
    }
    template <class C>
    static C* PositionZ(C* c, float z) {
        return SetWorld(c, [&](glm::vec3& p) { p.z = z; });
    }
    // Works relative to the parent and keeps the local z, which suits flat layouts where z holds
    // the depth.
    template <class C>
    static C* LocalPosition(C* c, float x, float y) {
        return SetLocal(c, [&](glm::vec3& p) { p.x = x, p.y = y; });
    }
    template <class C>
    static C* LocalPositionX(C* c, float x) {
        return SetLocal(c, [&](glm::vec3& p) { p.x = x; });
    }
    template <class C>
    static C* LocalPositionY(C* c, float y) {
        return SetLocal(c, [&](glm::vec3& p) { p.y = y; });
    }
    template <class C>
    static C* LocalPositionZ(C* c, float z) {
        return SetLocal(c, [&](glm::vec3& p) { p.z = z; });
    }
    template <class C>
    static glm::vec3 GetLocalPosition(C* c) {
        return c->transform()->localPosition();
    }
    template <class C>
    static glm::vec3 GetLocalScale(C* c) {
        return c->transform()->localScale();
    }
    // Replaces the scale on all three axes and does not multiply the old one: 2 applied twice is
    // still 2.
    template <class C>
    static C* LocalScale(C* c, float xyz) {
        c->transform()->SetLocalScale(glm::vec3(xyz));
        return c;
    }
    template <class C>
    static C* LocalScale(C* c, float x, float y, float z) {
        c->transform()->SetLocalScale(glm::vec3(x, y, z));
        return c;
    }
    template <class C>
    static C* LocalScaleX(C* c, float x) {
        return SetScale(c, [&](glm::vec3& s) { s.x = x; });
    }
    template <class C>
    static C* LocalScaleY(C* c, float y) {
        return SetScale(c, [&](glm::vec3& s) { s.y = y; });
    }
    template <class C>
    static C* LocalScaleZ(C* c, float z) {
        return SetScale(c, [&](glm::vec3& s) { s.z = z; });
    }

    // Direct children (or a "a/b" path) first, then each child's subtree in sibling order.
    static engine::Transform* FindChilder(engine::Transform* selfTransform, std::string_view uniqueName);
    // The node itself, then its descendants depth first; inactive ones only when asked.
    static engine::Transform* FindChilder(engine::Transform* selfTransform, std::string_view uniqueName,
                                          bool includeInactiveObj);
    // The T components of the descendants (never the node's own), in walk order.
    template <class T>
    static std::vector<T*> FindAllChildTypes(engine::Transform* selfTrans, bool includeInactiveObj) {
        // selfTrans must not be null, as Walk reads it at once. A node adds at most one T, the one
        // GetComponent returns.
        std::vector<T*> out;
        std::vector<engine::Transform*> nodes;
        Walk(selfTrans, includeInactiveObj, nodes);
        // Entry 0 is the start node itself. If that node is inactive and inactive ones are not
        // wanted, the list is empty and the loop does not run.
        for (std::size_t i = 1; i < nodes.size(); ++i)
            if (T* t = nodes[i]->gameObject()->GetComponent<T>()) out.push_back(t);
        return out;
    }
    // Destroys every descendant at the end of the frame; the node itself stays.
    static void DestroyAllChild(engine::Transform* selfTrans);
    // "Root/Middle/Leaf".
    static std::string GetPath(const engine::Transform* transform);

private:
    // Appends to out without clearing it, so callers pass an empty list.
    static void Walk(engine::Transform* node, bool includeInactive, std::vector<engine::Transform*>& out);
    // Reads the position, lets f change a copy and writes it back with one call, so the axes f
    // leaves alone keep their values. f runs before the return, which is why the callers' lambdas
    // can capture their arguments by reference.
    template <class C, class F>
    static C* SetWorld(C* c, F&& f) {
        glm::vec3 p = c->transform()->position();
        f(p);
        c->transform()->SetPosition(p);
        return c;
    }
    // The same read, change and write on the position relative to the parent; later moves of the
    // parent carry the object along.
    template <class C, class F>
    static C* SetLocal(C* c, F&& f) {
        glm::vec3 p = c->transform()->localPosition();
        f(p);
        c->transform()->SetLocalPosition(p);
        return c;
    }
    // Scale has just the local form here, so the parent's scale still multiplies the result.
    template <class C, class F>
    static C* SetScale(C* c, F&& f) {
        glm::vec3 s = c->transform()->localScale();
        f(s);
        c->transform()->SetLocalScale(s);
        return c;
    }
};

// Helpers for scene objects and UI rectangles. Show and Hide come as a plain overload for
// GameObject and a template for components; for a GameObject pointer both fit equally well and C++
// prefers the plain one, so the template's gameObject() call is left to components.
class SceneObjectExtension {
public:
    static engine::GameObject* Show(engine::GameObject* selfObj) {
        selfObj->SetActive(true);
        return selfObj;
    }
    static engine::GameObject* Hide(engine::GameObject* selfObj) {
        selfObj->SetActive(false);
        return selfObj;
    }
    // Switches the whole object that carries the component, so its other components are affected
    // too.
    template <class C>
    static C* Show(C* selfComponent) {
        selfComponent->gameObject()->SetActive(true);
        return selfComponent;
    }
    template <class C>
    static C* Hide(C* selfComponent) {
        selfComponent->gameObject()->SetActive(false);
        return selfComponent;
    }
    // An unknown layer name is logged and leaves the layer as it was.
    template <class C>
    static C* Layer(C* selfComponent, std::string_view layerName) {
        SetLayer(selfComponent->gameObject(), layerName);
        return selfComponent;
    }
    // Looks before adding, so repeated calls give the same component and do not stack up copies.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* selfComponent) {
        if (T* t = selfComponent->GetComponent<T>()) return t;
        return selfComponent->AddComponent<T>();
    }
    // Destroys the component's object at the end of the frame, when both still exist.
    template <class C>
    static void DestroyGameObjGracefully(C* selfBehaviour) {
        // The order matters: the pointer is tested before it is used, and the component before its
        // object is asked for. DestroyAllChild comes through here for each descendant, and one
        // that is already dead is skipped.
        if (selfBehaviour && !selfBehaviour->IsDead() && selfBehaviour->gameObject() &&
            !selfBehaviour->gameObject()->IsDead())
            DestroySelfGracefully(selfBehaviour->gameObject());
    }
    // Destroys exactly what it is given, so a component passed here is not swapped for its object.
    // The pointer comes back even when it is null or its object is now due to be destroyed, so it
    // should not be kept for later use.
    template <class O>
    static O* DestroySelfGracefully(O* selfObj) {
        if (selfObj && !selfObj->IsDead()) engine::Object::Destroy(selfObj);
        return selfObj;
    }
    // The size is set as a pair, so the other half is read back and passed on: (100, 40) with
    // width 60 becomes (60, 40).
    static engine::RectTransform* SetSizeWidth(engine::RectTransform* r, float sizeWidth) {
        r->SetSizeDelta({sizeWidth, r->sizeDelta.y});
        return r;
    }
    static engine::RectTransform* SetSizeHeight(engine::RectTransform* r, float sizeHeight) {
        r->SetSizeDelta({r->sizeDelta.x, sizeHeight});
        return r;
    }
    // Changes the anchored position, not the transform's position, and keeps y: (10, 20) with PosX
    // = 5 becomes (5, 20).
    static engine::RectTransform* AnchorPosX(engine::RectTransform* r, float PosX) {
        r->SetAnchoredPosition({PosX, r->anchoredPosition.y});
        return r;
    }
    static engine::RectTransform* AnchorPosY(engine::RectTransform* r, float PosY) {
        r->SetAnchoredPosition({r->anchoredPosition.x, PosY});
        return r;
    }

private:
    static void SetLayer(engine::GameObject* go, std::string_view layerName);
};

}  // namespace game
