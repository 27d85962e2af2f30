// The scene model the game relies on: moments and their order, handles, destruction, hierarchy,
// lookups, templates and scene loading.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace {

using el::Component;
using el::Engine;
using el::GameObject;

// 0.0167 seconds, shorter than the physics step of 0.02, so some frames run without a physics
// step.
constexpr double kFrame = 1.0 / 60.0;

/// Writes every moment it receives into a shared journal.
class Recorder : public Component {
public:
    // Keeps a reference to the journal, which must outlive the component because OnDisable and
    // OnDestroy may still write to it.
    explicit Recorder(std::vector<std::string>& journal, std::string name = "r")
        : _journal(journal), _name(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    // Entries read "name.Moment", which lets several recorders share one journal and still be told
    // apart.
    void Note(const char* what) { _journal.push_back(_name + "." + what); }
    std::vector<std::string>& _journal;
    std::string _name;
};

TEST(Scene, MomentsRunInTheirOrder) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it
    Engine engine;
    GameObject& go = engine.scene().CreateObject("a");
    go.AddComponent<Recorder>(journal);
    // Adding a component to an active object runs these two at once; Start waits for the first
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    journal.clear();
    engine.Frame(kFrame);  // not yet a physics step (1/60 < 0.02)
    engine.Frame(kFrame);  // one physics step
    // Two frames add up to 0.0333 seconds, enough for one step of 0.02 with 0.0133 left over.
    // Within the second frame the physics step comes before Update.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Start", "r.Update", "r.FixedUpdate", "r.Update"}));

    journal.clear();
    // Both switches report at once, without a frame. Awake belongs to creation and is not
    // repeated.
    go.SetActive(false);
    go.SetActive(true);
    engine.SetPaused(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Pause"}));
}

/// A Recorder under another name: the moments it has are its base's.
class InheritingRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

TEST(Scene, MomentsOfABaseClassAndOfAComponentEnabledLateRun) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it
    Engine engine;
    GameObject& go = engine.scene().CreateObject("a");
    go.AddComponent<InheritingRecorder>(journal, "inherited");
    Recorder& late = go.AddComponent<Recorder>(journal, "late");
    // Switched off before any frame has run, so Awake and OnEnable are behind it but Start is
    // still owed.
    late.SetEnabled(false);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // Enabling it changes nothing of the scene's structure: the next frame starts it all the same.
    journal.clear();
    late.SetEnabled(true);
    engine.Frame(kFrame);
    // The 0.0133 seconds left over plus this frame's 0.0167 make 0.03, so one physics step is due.
    // It runs ahead of Start, which is why the late recorder gets FixedUpdate first.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.OnEnable", "inherited.FixedUpdate",
                                                 "late.FixedUpdate", "late.Start",
                                                 "inherited.Update", "late.Update"}));
}

TEST(Scene, CreationStepWaitsForActivation) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("parent");
    // Set before the child exists, so the child is inactive from the moment it is created.
    parent.SetActive(false);
    GameObject& child = engine.scene().CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal);
    EXPECT_TRUE(journal.empty());
    engine.Frame(kFrame);
    EXPECT_TRUE(journal.empty()) << "inactive components get no moments";
    // Activating the parent runs the postponed Awake and OnEnable inside this call, before the
    // next frame.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST(Scene, DestructionTakesEffectAtTheEndOfTheFrame) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("parent");
    GameObject& child = engine.scene().CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    // Handles can be tested after their objects are gone, which the plain references cannot.
    el::Handle<GameObject> parentHandle(parent), childHandle(child);

    engine.scene().Destroy(parent);
    EXPECT_TRUE(parentHandle) << "still there until the frame ends";
    EXPECT_EQ(engine.scene().FindObject("child"), &child);
    // Drops the entries from creation, leaving only what the frame of the destruction adds.
    journal.clear();
    engine.Frame(kFrame);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle) << "children go with their parent";
    // An object marked for destruction still takes part in the frame: it starts and updates, and
    // is disabled and destroyed afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Start", "child.Update", "child.OnDisable",
                                                 "child.OnDestroy"}));
}

TEST(Scene, DestroyingAComponentKeepsItsObject) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it
    Engine engine;
    GameObject& go = engine.scene().CreateObject("a");
    auto& recorder = go.AddComponent<Recorder>(journal);
    // Held as the base type, so the handle follows the component whatever its class.
    el::Handle<Component> handle(recorder);
    engine.scene().Destroy(recorder);
    engine.Frame(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine.scene().FindObject("a"), &go);
}

TEST(Scene, DetachingKeepsWorldPositionAndExactYaw) {
    Engine engine;
    GameObject& level = engine.scene().CreateObject("level");
    level.transform().SetPosition({10, 0, 5});
    GameObject& car = engine.scene().CreateObject("car", &level);
    car.transform().SetLocalPosition({2, 0.6f, -3});
    car.transform().SetLocalEulerAngles({0, 270, 0});

    car.SetParent(nullptr);
    EXPECT_EQ(car.parent(), nullptr);
    // The parent's (10, 0, 5) plus the local (2, 0.6, -3). The parent is not turned, so a plain
    // sum is enough.
    EXPECT_EQ(car.transform().position(), (el::Vec3{12, 0.6f, 2}));
    // Compared exactly: leaving an unrotated parent must give back 270 itself, not a rounded
    // neighbour.
    EXPECT_EQ(car.transform().localEulerAngles().y, 270.0f);

    // Under a rotated parent the world rotation is kept as well.
    GameObject& turned = engine.scene().CreateObject("turned");
    turned.transform().SetLocalEulerAngles({0, 90, 0});
    // To keep facing 270 under a parent turned by 90, the car needs a local yaw of 180. Rotation
    // and position are recomputed on the way in and out, hence the tolerances below.
    car.SetParent(&turned);
    car.SetParent(nullptr);
    EXPECT_NEAR(car.transform().eulerAngles().y, 270.0f, 1e-3f);
    EXPECT_NEAR(car.transform().position().x, 12, 1e-4f);
    EXPECT_NEAR(car.transform().position().z, 2, 1e-4f);
}

TEST(Scene, AMoveThatWouldLoseAnObjectIsRefusedAndDestructionFindsItsScene) {
    Engine engine, other;
    GameObject& parent = engine.scene().CreateObject("parent");
    GameObject& child = engine.scene().CreateObject("child", &parent);
    GameObject& stranger = other.scene().CreateObject("stranger");
    el::log::Capture log;
    // Three refused moves: under its own child, which would close a loop, under itself, and into
    // another scene. Each must leave both links of the family untouched.
    for (GameObject* under : {&child, &parent, &stranger}) {
        parent.SetParent(under);
        EXPECT_EQ(parent.parent(), nullptr) << under->name;
        EXPECT_EQ(child.parent(), &parent);
    }
    // One line for each refusal, in loop order, so the last one is about the stranger.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[2].text,
              "Object \"parent\" cannot be moved under an object of another scene");

    // Asked of the wrong scene, destruction is carried out by the object's own.
    el::Handle<GameObject> handle(parent);
    other.scene().Destroy(parent);
    // The other scene's frame runs as well, and its stranger must come through untouched; the
    // expectations follow after both frames.
    other.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(engine.scene().roots().empty());
    EXPECT_EQ(other.scene().roots().size(), 1u);
}

TEST(Scene, EulerAnglesAreNormalisedAndAxesFollowYaw) {
    struct Case {
        float yaw;
        float normalised;
        el::Vec3 forward;
        el::Vec3 right;
    };
    // Yaw is brought into the range from 0 up to 360: -90 gains a turn and gives 270, 540 loses
    // one and gives 180. At yaw 90 forward points along +x.
    const Case cases[] = {
        {0, 0, {0, 0, 1}, {1, 0, 0}},
        {90, 90, {1, 0, 0}, {0, 0, -1}},
        {-90, 270, {-1, 0, 0}, {0, 0, 1}},
        {540, 180, {0, 0, -1}, {-1, 0, 0}},
    };
    Engine engine;
    GameObject& go = engine.scene().CreateObject("a");
    for (const Case& c : cases) {
        go.transform().SetLocalEulerAngles({0, c.yaw, 0});
        EXPECT_EQ(go.transform().localEulerAngles().y, c.normalised) << c.yaw;
        el::Vec3 f = go.transform().forward(), r = go.transform().right();
        // The axes are compared with a small tolerance because they are computed from the
        // rotation, while the angle above must be exact.
        EXPECT_NEAR(f.x, c.forward.x, 1e-6f) << c.yaw;
        EXPECT_NEAR(f.z, c.forward.z, 1e-6f) << c.yaw;
        EXPECT_NEAR(r.x, c.right.x, 1e-6f) << c.yaw;
        EXPECT_NEAR(r.z, c.right.z, 1e-6f) << c.yaw;
    }
}

TEST(Scene, LookupsSeeActiveObjectsInHierarchyOrder) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it
    Engine engine;
    el::Scene& scene = engine.scene();
    GameObject& a = scene.CreateObject("a");
    GameObject& a1 = scene.CreateObject("a1", &a);
    GameObject& b = scene.CreateObject("b");
    GameObject& hidden = scene.CreateObject("hidden");
    // Recorders are added in an order unlike the hierarchy, so an answer in order of addition
    // would fail the checks below.
    for (GameObject* o : {&b, &a1, &a, &hidden}) {
        o->SetTag("Car");
        o->AddComponent<Recorder>(journal, o->name);
    }
    hidden.SetActive(false);

    std::vector<GameObject*> tagged = scene.FindObjectsWithTag("Car");
    // A parent comes before its children, and those before the next root: a, a1, b. The inactive
    // object is left out although it has the tag.
    EXPECT_EQ(tagged, (std::vector<GameObject*>{&a, &a1, &b}));
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), a.GetComponent<Recorder>());
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 3u);
    EXPECT_EQ(scene.FindObjectWithTag("Wall"), nullptr);
}

/// Counts what it can see of its level when it is created.
class LevelProbe : public Component {
public:
    // -1 means that Awake has not run, which differs from having run and seen nothing.
    int siblingsSeen = -1;

protected:
    void Awake() override {
        // Counts the children of the topmost object, the probe's own object among them.
        siblingsSeen = static_cast<int>(gameObject().root().children().size());
    }
};

// The scene keeps the answers of its searches between changes: each kind of change must show in
// the next answer, asked for the same type and tag as before it.
TEST(Scene, LookupsFollowEveryChangeOfTheScene) {
    std::vector<std::string> journal;
    Engine engine;
    el::Scene& scene = engine.scene();
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    using Found = std::tuple<std::string, std::string, size_t>;
    // The first recorder's object, every recorder's object in order, and how many are tagged.
    auto found = [&] {
        // Asks all three kinds of search every time, so the answers from before a change are there
        // to go stale if the change were missed.
        Recorder* recorder = scene.FindObjectOfType<Recorder>();
        std::string all;
        for (Recorder* r : scene.FindObjectsOfType<Recorder>())
            all += r->gameObject().name;
        return Found{recorder ? recorder->gameObject().name : "-", all,
                     scene.FindObjectsWithTag("Car").size()};
    };
    EXPECT_EQ(found(), (Found{"-", "", 0}));
    b.AddComponent<Recorder>(journal);
    b.SetTag("Car");
    EXPECT_EQ(found(), (Found{"b", "b", 1}));
    a.AddComponent<Recorder>(journal);
    a.SetTag("Car");
    // a was created first, so it leads the list although its recorder was added second.
    EXPECT_EQ(found(), (Found{"a", "ab", 2}));
    a.SetActive(false);
    EXPECT_EQ(found(), (Found{"b", "b", 1}));
    a.SetActive(true);
    a.SetParent(&b);  // now after b's own recorder, in hierarchy order
    EXPECT_EQ(found(), (Found{"b", "ba", 2}));
    // Only the tag changes here: the count falls to 1 while both recorders are still found.
    b.SetTag("Untagged");
    EXPECT_EQ(found(), (Found{"b", "ba", 1}));
    scene.Destroy(*b.GetComponent<Recorder>());
    EXPECT_EQ(found(), (Found{"b", "ba", 1}));  // until the end of the frame
    engine.Frame(kFrame);
    // With b's recorder gone, the one on its child a is now the first. The tagged object is a as
    // well.
    EXPECT_EQ(found(), (Found{"a", "a", 1}));
    // Takes a along as its child, which empties all three answers.
    scene.Destroy(b);
    engine.Frame(kFrame);
    EXPECT_EQ(found(), (Found{"-", "", 0}));
}

TEST(Scene, TemplatesAreBuiltWholeBeforeTheirCreationSteps) {
    Engine engine;
    el::ObjectTemplate level = [](GameObject& root) {
        // The probe is added before its siblings exist. Were Awake to run at this point, it would
        // count one child instead of three.
        root.scene().CreateObject("first", &root).AddComponent<LevelProbe>();
        root.scene().CreateObject("second", &root);
        root.scene().CreateObject("third", &root);
    };
    GameObject& one = engine.scene().Instantiate(level, "level");
    GameObject& two = engine.scene().Instantiate(level, "level");
    EXPECT_NE(&one, &two);
    // Awake waited until the template had finished, so the first child already sees all three.
    EXPECT_EQ(one.children()[0]->GetComponent<LevelProbe>()->siblingsSeen, 3);
    EXPECT_TRUE(two.activeInHierarchy());
}

TEST(Scene, LoadingReassemblesTheSceneAndKeepsSurvivors) {
    Engine engine;
    el::Scene& scene = engine.scene();
    int builds = 0;
    // Registers how scene 0 is assembled. The counter shows when the builder runs, and that it
    // runs once.
    scene.SetSceneBuilder(0, [&](el::Scene& s) {
        ++builds;
        s.CreateObject("fresh");
    });
    el::Handle<GameObject> plain(scene.CreateObject("plain"));
    GameObject& keeper = scene.CreateObject("keeper");
    // The child's parent is the keeper, so it is the root object that is marked to survive the
    // load.
    scene.DontDestroyOnLoad(*scene.CreateObject("child", &keeper).parent());

    scene.LoadScene(0);
    EXPECT_EQ(builds, 0) << "the load waits for the end of the frame";
    engine.Frame(kFrame);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(plain);
    // The very same object is found, at the same address, not a copy built again.
    EXPECT_EQ(scene.FindObject("keeper"), &keeper);
    EXPECT_NE(scene.FindObject("fresh"), nullptr);
}

}  // namespace
