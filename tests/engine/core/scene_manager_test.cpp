// Scenes: loading at the frame boundary, survivors, JSON scenes and templates through the
// component registry, finding objects and cloning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

// The first four fields are registered below, so JSON can set them; awakeSawPartner is not, and
// only Awake writes it.
struct Spinner : Behaviour {
    float speed = 0;
    glm::vec3 axis{0, 1, 0};
    std::string label;
    Color tint = Color::white();
    bool awakeSawPartner = false;
    // The result is tested only against null, so a Spinner that finds itself counts too.
    void Awake() override { awakeSawPartner = FindObjectOfType<Spinner>() != nullptr; }
};

// Has no fields or callbacks of its own, which leaves only its presence, its enabled flag and its
// awoken state to check.
struct Marker : Behaviour {};

class CoreScene : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite and before any fixture's
    // Engine exists, so the registrations must outlast the engines of the single tests.
    static void SetUpTestSuite() {
        ComponentRegistry::Register<Spinner>("Spinner")
            .Field("speed", &Spinner::speed)
            .Field("axis", &Spinner::axis)
            .Field("label", &Spinner::label)
            .Field("tint", &Spinner::tint);
        // No name is passed here, yet the JSON scene below refers to it as "Marker".
        ComponentRegistry::Register<Marker>();
    }
    Engine engine;
};

TEST_F(CoreScene, LoadHappensAtTheFrameBoundaryAndKeepsSurvivors) {
    SceneManager::RegisterScene("one", [](Scene) { GameObject::Create("inOne"); });
    SceneManager::RegisterScene("two", [](Scene) { GameObject::Create("inTwo"); });
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    SceneManager::LoadScene("one");
    // Carries out the load at once, without a frame, so that "one" is already the active scene
    // when the keeper is created.
    SceneManager::FlushPendingLoad();
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keeperChild = GameObject::Create("keeperChild", keeper->transform());
    // Called on the root only; the child goes along with it, which the scene check on keeperChild
    // confirms.
    Object::DontDestroyOnLoad(keeper);
    // Held as a Ref because the scene change destroys the object: a Ref then reads null, where a
    // plain pointer would dangle.
    Ref<GameObject> inOne = GameObject::Find("inOne");
    ASSERT_TRUE(inOne);

    SceneManager::LoadScene("two");
    EXPECT_TRUE(inOne);  // not before the frame ends
    engine.Step(0.001);
    EXPECT_FALSE(inOne);
    // One entry per finished load, whether it was flushed by hand or done by the step.
    EXPECT_EQ(loaded, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "two");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/keeperChild"), nullptr);
    EXPECT_EQ(keeperChild->scene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_NE(GameObject::Find("inTwo"), nullptr);
}

TEST_F(CoreScene, UnknownSceneIsLoggedAndChangesNothing) {
    // Set up before LoadScene, so the message is caught whether it is logged by the request or by
    // the step.
    Log::Capture cap;
    Scene before = SceneManager::GetActiveScene();
    SceneManager::LoadScene("nowhere");
    engine.Step(0.001);
    EXPECT_TRUE(cap.Contains("nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
}

TEST_F(CoreScene, DontDestroyOnLoadIgnoresChildObjects) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    Log::Capture cap;
    Object::DontDestroyOnLoad(child);
    EXPECT_NE(child->scene(), SceneManager::DontDestroyOnLoadScene());
    // The call is refused with a message and the child stays in the scene it was in.
    EXPECT_TRUE(cap.Contains("root GameObjects"));
}

TEST_F(CoreScene, JsonSceneBuildsObjectsAndSkipsWhatItDoesNotKnow) {
    // Three entries are wrong on purpose: the field "wobble", the component "Teleporter" and the
    // text "fast" for a float. Each is left out with a message, while everything around it is
    // still built.
    auto doc = nlohmann::json::parse(R"({
      "objects": [
        { "name": "Hub", "tag": "GameController", "layer": 5,
          "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
          "components": [
            { "type": "Spinner", "speed": 45.5, "axis": [1, 0, 0], "label": "fan", "tint": "#FF000080",
              "wobble": 3 },
            { "type": "Teleporter" },
            { "type": "Marker", "enabled": false }
          ],
          "children": [ { "name": "Blade", "active": false, "components": [ { "type": "Spinner", "speed": "fast" } ] } ]
        },
        { "name": "Panel", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20] } }
      ]})");
    Log::Capture cap;
    // Succeeds in spite of the three bad entries: they are reported, but do not fail the build.
    ASSERT_TRUE(SceneLoader::BuildScene(doc, "scenes/test.json"));
    GameObject* hub = GameObject::Find("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->tag(), "GameController");
    EXPECT_EQ(hub->layer(), 5);
    EXPECT_EQ(hub->transform()->position(), glm::vec3(1, 2, 3));
    // Compared with a tolerance, since the angle is derived from the stored rotation and may not
    // come back as exactly 90.
    EXPECT_NEAR(hub->transform()->eulerAngles().y, 90.0f, 1e-3f);
    auto* sp = hub->GetComponent<Spinner>();
    ASSERT_NE(sp, nullptr);
    EXPECT_FLOAT_EQ(sp->speed, 45.5f);
    EXPECT_EQ(sp->axis, glm::vec3(1, 0, 0));
    EXPECT_EQ(sp->label, "fan");
    // The hex digits run red, green, blue, alpha: FF is 255 and 80 is 128.
    EXPECT_EQ(Color32(sp->tint), Color32(255, 0, 0, 128));
    // Hub's Spinner could already be found by type when its own Awake ran.
    EXPECT_TRUE(sp->awakeSawPartner);
    EXPECT_FALSE(hub->GetComponent<Marker>()->enabled());
    Transform* blade = hub->transform()->Find("Blade");
    ASSERT_NE(blade, nullptr);
    EXPECT_FALSE(blade->gameObject()->activeSelf());
    // Blade is built inactive, so its Spinner exists but has not had its Awake.
    EXPECT_FALSE(blade->GetComponent<Spinner>()->awoken());
    // The "rect" entry in the JSON is what gives Panel a RectTransform.
    RectTransform* panel = GameObject::Find("Panel")->rectTransform();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->anchorMax, glm::vec2(1, 1));
    EXPECT_EQ(panel->sizeDelta, glm::vec2(-20, -20));
    // Each problem names the file and the object.
    EXPECT_TRUE(cap.Contains("scenes/test.json: object 'Hub': component 'Spinner' has no field 'wobble'"));
    EXPECT_TRUE(cap.Contains("scenes/test.json: object 'Hub': unknown component 'Teleporter'"));
    EXPECT_TRUE(cap.Contains("scenes/test.json: object 'Blade': component 'Spinner' field 'speed' has the wrong type"));
}

TEST_F(CoreScene, ObjectsAreFoundByTypeBeforeTheirAwake) {
    int seen = 0;
    // Runs inside FlushPendingLoad below, so capturing locals by reference is fine here.
    SceneManager::RegisterScene("boot", [&](Scene) {
        GameObject::Create("a")->AddComponent<Marker>();
        GameObject::Create("b")->AddComponent<Marker>();
        // Both objects exist at this point but neither Marker is awake: Awake is held back until
        // the scene callback has returned, unlike AddComponent on an active object outside a load,
        // which runs it at once.
        seen = static_cast<int>(FindObjectsOfType<Marker>().size());
        EXPECT_FALSE(FindObjectOfType<Marker>()->awoken());
    });
    SceneManager::LoadScene("boot");
    SceneManager::FlushPendingLoad();
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(FindObjectOfType<Marker>()->awoken());
}

TEST_F(CoreScene, FindObjectsOfTypeSortsByIdAndSkipsInactiveUnlessAsked) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // Added to b first, although a is the older object, so that sorting by component id gives mb
    // before ma; an order by object creation would give the reverse.
    Marker* mb = b->AddComponent<Marker>();
    Marker* ma = a->AddComponent<Marker>();
    GameObject* c = GameObject::Create("c");
    Marker* mc = c->AddComponent<Marker>();
    c->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{mb, ma}));
    // Passing true adds the Marker on the inactive object, which comes last because it was created
    // last.
    EXPECT_EQ(FindObjectsOfType<Marker>(true), (std::vector<Marker*>{mb, ma, mc}));
    EXPECT_LT(mb->GetInstanceID(), ma->GetInstanceID());
    // Find by name has no such switch here and passes over the inactive object.
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(CoreScene, GetComponentWalksParentsAndChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    Marker* top = root->AddComponent<Marker>();
    Marker* low = leaf->AddComponent<Marker>();
    // The search starts at the object itself, so leaf returns its own Marker and not the one on
    // root.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), low);
    // mid has no Marker, so the same call goes on to its parent.
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), top);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), low);
    // From here on, the searches downward miss leaf unless they are passed true.
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), low);
    // The object itself counts as well: root's own Marker gives 1, and leaf's makes it 2 once
    // inactive objects are included. For Transform the 3 are root, mid and leaf.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
}

TEST_F(CoreScene, InstantiateClonesHierarchyAndRegisteredComponents) {
    GameObject* src = GameObject::Create("Tower");
    src->transform()->SetPosition({5, 0, 0});
    src->AddComponent<Spinner>()->speed = 12;
    GameObject* muzzle = GameObject::Create("Muzzle", src->transform());
    muzzle->transform()->SetLocalPosition({0, 1, 0});
    // Made inactive so the test can tell whether the copy takes over the active state of a child.
    muzzle->SetActive(false);
    GameObject* parent = GameObject::Create("Slot");
    parent->transform()->SetPosition({0, 0, 10});

    // The position is in world space: with the parent at (0, 0, 10), a local reading would put the
    // copy at (1, 0, 10). glm::quat takes w first, so this is the identity rotation.
    GameObject* copy = Object::Instantiate(src, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0), parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, src);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->position(), glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(copy->GetComponent<Spinner>()->speed, 12.0f);
    // The clone of an active object has been through Awake by the time Instantiate returns.
    EXPECT_TRUE(copy->GetComponent<Spinner>()->awoken());
    Transform* m = copy->transform()->Find("Muzzle");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    // The child keeps its local offset, so it follows the copy's new place and not the source's.
    EXPECT_EQ(m->localPosition(), glm::vec3(0, 1, 0));
}

TEST_F(CoreScene, TemplatesInstantiateByName) {
    Templates::Register("Crate", nlohmann::json::parse(
                                     R"({"name":"Crate","components":[{"type":"Spinner","speed":3}],
                                         "children":[{"name":"Lid"}]})"));
    GameObject* parent = GameObject::Create("Shelf");
    GameObject* a = Templates::Instantiate("Crate", parent->transform(), {0, 2, 0});
    // The same template is used twice to show that each call builds a fresh object with its own
    // "Lid", and not a shared one.
    GameObject* b = Templates::Instantiate("Crate", parent->transform(), {0, 4, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(b->transform()->position(), glm::vec3(0, 4, 0));
    EXPECT_NE(b->transform()->Find("Lid"), nullptr);
    Log::Capture cap;
    // An unregistered name gives null and a message with that name, so callers have to check the
    // result.
    EXPECT_EQ(Templates::Instantiate("Barrel"), nullptr);
    EXPECT_TRUE(cap.Contains("Barrel"));
}

}  // namespace

namespace {

TEST_F(CoreScene, AbsurdNestingIsCutNotOverflowed) {
    std::string text;
    // Each round opens one object and its children array without closing them; the loop after the
    // innermost object closes them again, giving 3000 levels with "deep" below the last.
    for (int i = 0; i < 3000; ++i) text += R"({"name":"n","children":[)";
    text += R"({"name":"deep"})";
    for (int i = 0; i < 3000; ++i) text += "]}";
    nlohmann::json leaf = nlohmann::json::parse(text);
    Log::Capture cap;
    // A null parent makes the result a root object. The part above the limit is still built and
    // returned, so the pointer is not null.
    GameObject* top = SceneLoader::BuildObject(leaf, nullptr, "deep.json");
    ASSERT_NE(top, nullptr);
    // There is one object per level, so the limit is met in one place and logged once, not again
    // for each of the levels below it.
    EXPECT_EQ(cap.Count("nested deeper than 200"), 1u);
    // It sits far below level 200, in the part that was cut away.
    EXPECT_EQ(GameObject::Find("deep"), nullptr);
}

}  // namespace
