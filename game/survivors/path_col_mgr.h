// PathColMgr: the chapter's keeper of path points and the front door for path requests. At
// chapter start it collects from its own object (the "AIPath" template) the door points of every
// plot, the newcomers' door points, the tutorial's guide paths and the monster spawn routes, loads
// the saved paths and shares them with the path queue; then it answers the router, the survivors,
// hero deployment and the monsters (StateHooks::paths).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"
#include "game/state/path_role.h"
#include "game/survivors/path_calc_mgr_vk.h"

namespace game {

class RolePathDataEditor;

// The chapter scene's one object for its path points: the chapter start spawns `templateName`
// ("AIPath") below it, and that template's PathColMgr takes over.
class ChapterPaths : public engine::Behaviour {
public:
    std::string templateName = "AIPath";
    static void RegisterComponent();
};

class PathColMgr : public Singleton<PathColMgr>, public IStatePathHooks {
public:
    std::shared_ptr<PathCache> _pathCache = std::make_shared<PathCache>();
    const PathCache& pathCache() const { return *_pathCache; }
    std::map<RoomLayout, PointList> roomDoor;
    PointList NewRoleToDoor;
    std::vector<PointList> MonsterPath;
    std::vector<ISpawnRoute*> monsterSpawnRoutes;  // by routeIndex
    PointList guidePath_1, guidePath_2;
    std::vector<PointList> guidePath_3;
    PointList guidePath_4, guidePath_5, guidePath_6, guidePath_7, guideNRolePos;
    engine::Ref<RolePathDataEditor> rolePathData;
    std::vector<glm::vec3> recordEndPos;

    // Chapter start: points, routes, saved paths, the fixed door pairs; fills StateHooks::paths.
    void OnInit();
    void InitMonsterSpawnRoutes();
    static PointList SetTransArr(engine::Transform* parent);
    void SavePathToJson();

    // ---- IStatePathHooks ----
    void SetTargetPath(bool save, const std::string& area, glm::vec3 start, glm::vec3 end, IPathRole* role,
                       RoleAction action) override;
    void SetTarget_NavMesh_path(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action) override;
    void SetTarget_NavMesh_Lawn(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action);
    void SetTarget_NavMesh_InRoom(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action,
                                  bool moveAsInRoom) override;
    void CheckMeshPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action, int pathID) override;
    void CheckMinShortPath(bool save, const std::string& area, IPathRole* role, RoleAction action, glm::vec3 start,
                           const std::vector<glm::vec3>& ends) override;
    void CheckMinShortPath(bool save, const std::string& area, IPathRole* role, RoleAction action, glm::vec3 start,
                           const PointList& ends);
    void CalcMinPath(bool save, const std::string& area, glm::vec3 start, IPathRole* role, RoleAction action,
                     const std::vector<glm::vec3>& ends) override;
    void CheckAssartMeshPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action);
    void CheckAssartOnlyMeshPath(glm::vec3 start, glm::vec3 end, IPathRole* role, RoleAction action);
    void CheckMeshPathFor(glm::vec3 start, glm::vec3 end, PathAction action) override;
    void CheckMinShortPath_Path(const std::string& area, glm::vec3 start, PathAction action, const PointList& ends);
    bool CheckPointOnNavMesh(glm::vec3 point, const std::string& area, glm::vec3& found) override;
    void ApplyMoveArea(IPathRole* role, const std::string& area) override;
    void ToBirthPos(IPathRole* role, RoleAction action) override;
    bool NewRoleToDoorFirst(glm::vec3& out) const override;
    const PointList& RoomDoor(RoomLayout layout) const override;
    int GetRoleMoveGeneration(IPathRole* role) const override;
    bool IsRoleMoveGenerationCurrent(IPathRole* role, int captured) const override;
    bool TryPickSpawnRoute(PointList& wayPoints, int& routeIndex) override;
    int GetLaneIndex(int routeIndex) const override;
    int NavPathIdWalkable() const override;
    int NavPathIdInRoom() const override;

    // Saved-path shortcut: walks a saved path of the role's position names (or its reverse). The
    // continuation is taken only when a saved path is walked; otherwise the caller still has it.
    bool CheckRoomToRoomPathSave(const std::string& area, IPathRole* role, RoleAction& action,
                                 const std::vector<glm::vec3>& ends);
    static std::string GetPathKey(const std::string& area, const std::string& from, const std::string& to);
    // The same key written into `key` (its storage kept).
    static void PathKeyInto(std::string& key, const std::string& area, const std::string& from, const std::string& to);
    // A saved path as walked (backwards when `reverse`) into `out`: its last point moved onto the
    // nearest of `ends`, its first (where the walk begins) left out.
    static void SavedPathInto(const std::vector<glm::vec3>& cached, bool reverse, const std::vector<glm::vec3>& ends,
                              std::vector<glm::vec3>& out);

    // A chapter's start: the nav settings, the chapter's walkable graph ("Scenes/<chapter>.nav"),
    // the "AIPath" object and its OnInit. Logged and skipped piece by piece when content is missing.
    // `aiPath`: the chapter entry's own "AIPath" object, already loaded (none: the template is
    // loaded here).
    static PathColMgr* LoadChapterPaths(const std::string& chapter, engine::Transform* aiPath = nullptr);
    // Reads "Nav/NavSettings" once (areas and agents of the graphs).
    static bool EnsureNavSettings();

    // The developer switch that allows the saved-path shortcut (boot binds DebugHotkeys::pathData).
    static FnSeam<bool()>& pathDataSwitch();
    // Run at the end of OnInit (boot adds the rooms' fixed door pairs).
    static std::vector<std::function<void()>>& initFollowUps();

    void OnDestroy() override;
    static void RegisterComponent();

private:
    static PointList Find(engine::Transform* root, const std::string& path);
    // The saved-path shortcut's key and path, kept between walks.
    std::string pathKey_;
    std::vector<glm::vec3> savedPath_;
};

}  // namespace game
