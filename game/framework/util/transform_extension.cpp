/*
 * Searches a node hierarchy by name, destroys what lies below a node, builds paths and sets layers
 * by name. One FindChilder asks Find at each level through ByName; the other flattens the subtree
 * with Walk and compares names in that order. Walk puts the start node first, and
 * FindAllChildTypes relies on this to leave it out.
 */
#include "game/framework/util/transform_extension.h"

#include "engine/core/log.h"

namespace game {

namespace {
engine::Transform* ByName(engine::Transform* node, std::string_view name) {
    // A match at this level wins over a deeper one in an earlier child's subtree.
    if (engine::Transform* direct = node->Find(name)) return direct;
    for (engine::Transform* child : node->children())
        if (engine::Transform* t = ByName(child, name)) return t;
    return nullptr;
}
}  // namespace

engine::Transform* TransformExtension::FindChilder(engine::Transform* selfTransform, std::string_view uniqueName) {
    engine::Transform* found = selfTransform ? ByName(selfTransform, uniqueName) : nullptr;
    if (!found) engine::Log::Error("找不到子节点" + std::string(uniqueName));
    return found;
}

void TransformExtension::Walk(engine::Transform* node, bool includeInactive, std::vector<engine::Transform*>& out) {
    // An inactive node cuts off its whole subtree; an inactive start node leaves the list empty.
    if (!includeInactive && !node->gameObject()->activeInHierarchy()) return;
    out.push_back(node);
    for (engine::Transform* c : node->children()) Walk(c, includeInactive, out);
}

engine::Transform* TransformExtension::FindChilder(engine::Transform* selfTransform, std::string_view uniqueName,
                                                   bool includeInactiveObj) {
    if (!selfTransform) {
        engine::Log::Error("父节点为空！");
        return nullptr;
    }
    std::vector<engine::Transform*> nodes;
    Walk(selfTransform, includeInactiveObj, nodes);
    for (engine::Transform* t : nodes)
        if (t->gameObject()->name() == uniqueName) return t;
    engine::Log::Error("找不到子节点" + std::string(uniqueName));
    return nullptr;
}

void TransformExtension::DestroyAllChild(engine::Transform* selfTrans) {
    // The descendants are all collected before the first is destroyed, so the walk never runs over
    // a hierarchy that is being changed.
    for (engine::Transform* t : FindAllChildTypes<engine::Transform>(selfTrans, true))
        SceneObjectExtension::DestroyGameObjGracefully(t);
}

std::string TransformExtension::GetPath(const engine::Transform* transform) {
    std::string path = transform->gameObject()->name();
    for (const engine::Transform* p = transform->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

void SceneObjectExtension::SetLayer(engine::GameObject* go, std::string_view layerName) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        engine::Log::Error("Layer: no object layer is named '" + std::string(layerName) + "'");
        return;
    }
    go->SetLayer(layer);
}

}  // namespace game
