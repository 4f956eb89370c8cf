/*
 * Puts a component's nodes and edges into NavGraph::Main() on enable and takes them out on
 * disable. Registered fields collect as raw JSON in a Source shared between copies; the first join
 * has data() parse it, and the outcome, even a refusal, is kept for all holders.
 */
#include "engine/nav/nav_graph_piece.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_reader.h"

namespace engine::nav {

// id_ stays empty: the copy is not joined, and its Leave() cannot take out the original's piece.
NavGraphPiece::NavGraphPiece(const NavGraphPiece& o) : Behaviour(o), source_(o.source_), data_(o.data_) {}

std::shared_ptr<NavGraphPiece::Source> NavGraphPiece::Writable() {
    // A Source held by others is swapped for a private copy of its doc, so the write stays with
    // this piece.
    if (!source_) source_ = std::make_shared<Source>();
    else if (source_.use_count() > 1) source_ = std::make_shared<Source>(Source{source_->doc, nullptr, false});
    source_->parsed.reset();
    source_->tried = false;
    data_.reset();
    return source_;
}

void NavGraphPiece::SetData(std::shared_ptr<const NavGraphData> data) {
    // Has to precede Join(), which returns at once while id_ is set.
    Leave();
    source_.reset();
    data_ = std::move(data);
    if (isActiveAndEnabled()) Join();
}

std::shared_ptr<const NavGraphData> NavGraphPiece::data() {
    if (data_) return data_;
    if (!source_) return nullptr;
    if (!source_->tried) {
        // Set before parsing, so a refused document is logged once and not read again by each
        // copy.
        source_->tried = true;
        NavGraphData d;
        const std::string where = "NavGraphPiece on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
        if (ReadNavGraph(source_->doc, where, d)) source_->parsed = std::make_shared<const NavGraphData>(std::move(d));
    }
    data_ = source_->parsed;
    return data_;
}

void NavGraphPiece::Join() {
    if (joined()) return;
    const auto d = data();
    if (!d) return;
    const Transform* t = transform();
    id_ = NavGraph::Main().AddPiece(*d, t ? t->localToWorldMatrix() : glm::mat4(1.f), t);
}

void NavGraphPiece::Leave() {
    if (!joined()) return;
    NavGraph::Main().RemovePiece(id_);
    id_ = {};
}

void NavGraphPiece::OnEnable() { Join(); }
void NavGraphPiece::OnDisable() { Leave(); }

void NavGraphPiece::RegisterComponent() {
    auto raw = [](const char* key) {
        return std::function<bool(NavGraphPiece&, const nlohmann::json&)>(
            [key](NavGraphPiece& p, const nlohmann::json& j) {
                // Names are resolved at the first data() call, so NavSettings must be filled by
                // then.
                p.Writable()->doc[key] = j;
                return true;  // checked as a whole when the piece first joins
            });
    };
    ComponentRegistry::Register<NavGraphPiece>("NavGraphPiece")
        .Field("nodes", raw("nodes"))
        .Field("edges", raw("edges"))
        .Field("area", raw("area"))
        .Field("agent", raw("agent"));
}

}  // namespace engine::nav
