// NavGraphPiece: a component whose nodes and edges (in its object's local space) join
// NavGraph::Main() while it is enabled on an active object, following the object's later
// moves, and leave exactly when it is disabled, deactivated (pooled) or destroyed.
//
// Scene and template JSON:  { "type": "NavGraphPiece", "area": "inRoom", "agent": 2,
//                              "nodes": [...], "edges": [...] }   (the fields of nav_reader.h)
// A piece with errors is refused as a whole: logged once with the object's name and each
// node or edge at fault; it then adds nothing.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_graph.h"

namespace engine::nav {

class NavGraphPiece : public Behaviour {
public:
    NavGraphPiece() = default;
    NavGraphPiece(const NavGraphPiece& o);

    // Content set in code (replaces any authored fields); joins at once when active.
    void SetData(std::shared_ptr<const NavGraphData> data);
    // The content, read from the authored fields on first use; null when refused.
    std::shared_ptr<const NavGraphData> data();
    bool joined() const { return static_cast<bool>(id_); }
    NavPieceId pieceId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    // "NavGraphPiece" in the component registry, so scenes and templates can carry it.
    static void RegisterComponent();

private:
    void Join();
    void Leave();
    // Authored fields, shared by the copies made for Instantiate and parsed once for all.
    struct Source {
        nlohmann::json doc = nlohmann::json::object();
        std::shared_ptr<const NavGraphData> parsed;
        bool tried = false;
    };
    std::shared_ptr<Source> Writable();
    std::shared_ptr<Source> source_;
    std::shared_ptr<const NavGraphData> data_;
    NavPieceId id_;
};

}  // namespace engine::nav
