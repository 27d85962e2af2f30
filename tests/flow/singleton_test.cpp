// One-instance managers: registration, duplicate removal and survival across scene loads.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "flow/singleton.h"
#include "platform/game_object.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The class passes itself as the template argument, so the instance is kept for this type.
class Manager : public exitlane::Singleton<Manager> {};
// Has no behaviour of its own. It shares an object with a Manager to show whether the whole object
// goes or just the one component.
class Helper : public el::Component {};

TEST(Singleton, FirstCopyRegistersAndDuplicatesRemoveTheirWholeObject) {
    el::Engine engine;
    el::Scene& scene = engine.scene();
    auto& first = scene.CreateObject("first").AddComponent<Manager>();
    el::GameObject& second = scene.CreateObject("second");
    // A handle can still be asked after its component is destroyed, where a reference could not.
    el::Handle<el::Component> helper(second.AddComponent<Helper>());
    second.AddComponent<Manager>();
    // The later copy must not take over the registration, even before the frame that removes it.
    EXPECT_EQ(Manager::Instance(), &first);
    engine.Frame(kFrame);
    EXPECT_FALSE(helper) << "the duplicate's other components go too";
    EXPECT_EQ(scene.FindObjectsOfType<Manager>().size(), 1u);
}

/// The manager object as a scene would make it: settings applied before its creation step.
el::GameObject& MakeManager(el::Scene& scene, bool survive) {
    // The flag is set inside the callback because the creation step runs once the callback is
    // done. Set on the finished object, it would come too late for that step.
    return scene.Instantiate(
        [survive](el::GameObject& go) {
            go.AddComponent<Helper>();
            go.AddComponent<Manager>().dontDestroyOnLoad = survive;
        },
        "manager");
}

TEST(Singleton, SurvivingInstanceStaysRegisteredAcrossReloads) {
    el::Engine engine;
    el::Scene& scene = engine.scene();
    // Each load makes one more surviving manager, so the original always meets a rival that has to
    // give way.
    scene.SetSceneBuilder(0, [](el::Scene& s) { MakeManager(s, true); });
    MakeManager(scene, true);
    Manager* original = Manager::Instance();
    ASSERT_NE(original, nullptr);

    // The second round shows that removing the first rival left the original's registration
    // intact.
    for (int reload = 0; reload < 2; ++reload) {
        scene.LoadScene(0);
        engine.Frame(kFrame);  // the load, then the fresh copy removes itself at the next end
        engine.Frame(kFrame);
        EXPECT_EQ(Manager::Instance(), original);
        EXPECT_EQ(scene.FindObjectsOfType<Manager>().size(), 1u);
    }
}

TEST(Singleton, WithoutTheMarkTheFreshCopyRegisters) {
    el::Engine engine;
    el::Scene& scene = engine.scene();
    scene.SetSceneBuilder(0, [](el::Scene& s) { MakeManager(s, false); });
    MakeManager(scene, false);
    // Held as a handle because the load destroys this manager. The copy made by the builder then
    // finds the place free and registers.
    el::Handle<Manager> before(Manager::Instance());
    scene.LoadScene(0);
    engine.Frame(kFrame);
    EXPECT_FALSE(before);
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_NE(Manager::Instance(), before.Get());
}

// A level rebuilt while the old one stands: the old level is marked for destruction first, then
// the new one made in the same frame. The new copy must not take itself for a duplicate.
TEST(Singleton, AnInstanceOnItsWayOutGivesWayToTheCopyThatReplacesIt) {
    el::Engine engine;
    el::Scene& scene = engine.scene();
    el::GameObject& old = MakeManager(scene, false);
    ASSERT_EQ(Manager::Instance(), old.GetComponent<Manager>());
    scene.Destroy(old);
    el::GameObject& fresh = MakeManager(scene, false);
    el::Handle<el::Component> helper(fresh.GetComponent<Helper>());
    EXPECT_EQ(Manager::Instance(), fresh.GetComponent<Manager>());
    engine.Frame(kFrame);
    EXPECT_TRUE(helper) << "the new copy keeps its object";
    EXPECT_EQ(Manager::Instance(), fresh.GetComponent<Manager>());
    EXPECT_EQ(scene.FindObjectsOfType<Manager>().size(), 1u);
}

/// Asks for the manager in its creation step, before the manager's own has run.
class EarlyCaller : public el::Component {
public:
    Manager* found = nullptr;

protected:
    void Awake() override { found = Manager::Instance(); }
};

// The early call finds the manager by its object and registers it. When the manager's own creation
// step runs afterwards, the survive mark is not applied, so the next load destroys it despite its
// flag.
TEST(Singleton, AccessBeforeTheCreationStepFindsTheObjectButSkipsTheMark) {
    el::Engine engine;
    el::Scene& scene = engine.scene();
    el::GameObject& root = scene.Instantiate(
        [](el::GameObject& go) {
            go.AddComponent<EarlyCaller>();
            // The manager is a child of the root, so its creation step comes after that of the
            // root's EarlyCaller.
            go.scene().CreateObject("manager", &go).AddComponent<Manager>().dontDestroyOnLoad =
                true;
        },
        "root");
    Manager* manager = root.children()[0]->GetComponent<Manager>();
    EXPECT_EQ(root.GetComponent<EarlyCaller>()->found, manager);
    EXPECT_EQ(Manager::Instance(), manager);

    // The new scene is empty, so a null instance after the load means that the old manager went
    // and nothing replaced it.
    scene.SetSceneBuilder(0, [](el::Scene&) {});
    scene.LoadScene(0);
    engine.Frame(kFrame);
    EXPECT_EQ(Manager::Instance(), nullptr) << "no survive mark was applied";
}

}  // namespace
