// The sound controller: effects by type, the music, and the three switches with their keys.

#include <gtest/gtest.h>

#include "audio/sound_clips.h"
#include "audio/sound_controller.h"
#include "content/game_scene.h"
#include "engine/engine.h"
#include "persistence/data_manager.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "platform/vibration.h"
#include "support/recording_vibrator.h"

namespace exitlane {
namespace {

// Drives a real sound controller inside an engine and checks what plays, which scene objects
// appear and which preference keys are written. The session document and the preferences are
// shared state, so the fixture resets the former around each test and installs an in-memory store
// for the latter. A test that needs other starting switches must change the session before calling
// Make, because the controller takes them up there. After that, tests call the controller directly
// and run frames only where time must pass.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() { DataManager::Reset(); }
    ~SoundTest() override { DataManager::Reset(); }

    /// The controller as the game's scene configures it, after its first frame.
    SoundController& Make() {
        SoundController& sound = AddSoundController(engine.scene());
        engine.Frame(1.0 / 60);
        return sound;
    }

    // The plain overload's shared object and the object used by the overload with only a volume
    // both answer to this name.
    el::GameObject* SoundObject() { return engine.scene().FindObject("Sound"); }
    bool MusicPlaying(SoundController& sound) { return sound._bgMusicSource->isPlaying(); }

    // Declared before the engine and so destroyed after it: the scene's objects still have this
    // store while they are torn down.
    el::ScopedInstall<el::PreferenceStore> _prefs{el::PreferenceStore::OpenInMemory()};
    el::Engine engine;
};

TEST_F(SoundTest, EffectsShareOneSoundObjectAndOverlap) {
    SoundController& sound = Make();
    // The music may already count as playing, so effects are measured from this baseline.
    int music = engine.audio().playingCount();
    sound.PlayAudio(SoundType::WinSound);
    sound.PlayAudio(SoundType::CrashSound);
    EXPECT_EQ(engine.audio().playingCount(), music + 2);
    ASSERT_NE(SoundObject(), nullptr);
    EXPECT_EQ(sound.oneShotGameObject.Get(), SoundObject());
}

TEST_F(SoundTest, ATypeWithoutAClipPlaysNothing) {
    SoundController& sound = Make();
    int before = engine.audio().playingCount();
    sound.PlayAudio(SoundType::CoinSound);
    EXPECT_NE(SoundObject(), nullptr) << "the shared object is made all the same";
    EXPECT_EQ(engine.audio().playingCount(), before);
    sound.PlayAudio(SoundType::CoinSound, 1.0f);
    sound.PlayAudio(SoundType::CoinSound, {0, 0, 0}, 1.0f);
    EXPECT_EQ(engine.scene().roots().size(), 2u) << "the controller and the shared object only";
}

TEST_F(SoundTest, WithEffectsOffNothingIsPlayedOrMade) {
    SoundController& sound = Make();
    // The argument reports the switch's new value: effects start on, so the first toggle gives
    // false.
    bool state = true;
    sound.ToggleFX(state);
    EXPECT_FALSE(state);
    sound.PlayAudio(SoundType::WinSound);
    sound.PlayAudio(SoundType::WinSound, 1.0f);
    sound.PlayAudio(SoundType::WinSound, {0, 0, 0}, 1.0f);
    // The one root is the controller, so none of the three overloads left an object behind.
    EXPECT_EQ(engine.scene().roots().size(), 1u);
    EXPECT_TRUE(MusicPlaying(sound)) << "the music goes on";
}

TEST_F(SoundTest, VolumesAreScaledByTheEffectVolumeAndClamped) {
    SoundController& sound = Make();
    sound._fxVolume = 0.8f;
    sound.PlayAudio(SoundType::WinSound, {1, 0, 1}, 2.0f);
    el::GameObject* point = engine.scene().FindObject("One shot audio");
    ASSERT_NE(point, nullptr);
    // 0.8 times 2.0 would be 1.6; the source's volume is capped at 1.
    EXPECT_FLOAT_EQ(point->GetComponent<el::AudioSource>()->volume(), 1.0f);
    sound.PlayAudio(SoundType::WinSound, 2.0f);
    el::GameObject* own = SoundObject();
    ASSERT_NE(own, nullptr);
    // Without a position the same request of 2.0 ends at 0.8, the effect volume itself.
    EXPECT_FLOAT_EQ(own->GetComponent<el::AudioSource>()->volume(), 0.8f);
    // It goes when its clip has played.
    double length = SoundClips::Shared().win.length();
    // The cast drops a part frame and the three extra frames make up for it: a clip of 1.5 s would
    // get 93 frames.
    for (int i = 0; i < static_cast<int>(length * 60) + 3; ++i)
        engine.Frame(1.0 / 60);
    EXPECT_EQ(SoundObject(), nullptr);
}

TEST_F(SoundTest, SwitchesStartFromTheSessionAndStoreTheirKeys) {
    DataManager::Session().IsSoundOn = false;
    DataManager::Session().IsMusicOn = true;
    DataManager::Session().IsVibrationOn = false;
    SoundController& sound = Make();
    EXPECT_FALSE(sound._fxEnable);
    EXPECT_FALSE(sound._vibrationEnable);
    EXPECT_FALSE(MusicPlaying(sound)) << "music at launch needs the effects on too";

    bool state = true;
    sound.ToggleMusic(state);
    EXPECT_FALSE(state);
    // The stored keys run opposite to the switch: 1 means off and 0 means on.
    EXPECT_EQ(el::Prefs().GetInt("musicState", -1), 1);
    sound.ToggleMusic(state);
    EXPECT_TRUE(state);
    EXPECT_EQ(el::Prefs().GetInt("musicState", -1), 0);
    EXPECT_TRUE(MusicPlaying(sound));

    // The argument goes in as true and comes out as true, because the controller turns over its
    // own switch, which was off, and not the value passed in.
    sound.ToggleFX(state);
    EXPECT_TRUE(state);
    EXPECT_EQ(el::Prefs().GetInt("sfxState", -1), 0);
    sound.ToggleVibration(state);
    EXPECT_TRUE(state);
    EXPECT_EQ(el::Prefs().GetInt("vibrationState", -1), 0);
    sound.ToggleVibration(state);
    EXPECT_EQ(el::Prefs().GetInt("vibrationState", -1), 1);
    EXPECT_FALSE(DataManager::Session().IsVibrationOn) << "the switches leave the document alone";
}

TEST_F(SoundTest, MusicWithoutAClipStillSwitches) {
    SoundController& sound = Make();
    // Cleared only after Make, so the controller has already started up with its clip.
    sound._bgMusicClip = nullptr;
    bool state = true;
    sound.ToggleMusic(state);
    sound.ToggleMusic(state);
    EXPECT_TRUE(state);
    EXPECT_EQ(el::Prefs().GetInt("musicState", -1), 0);
    EXPECT_FALSE(MusicPlaying(sound));
}

TEST_F(SoundTest, VibrationFollowsItsSwitch) {
    auto vibrator = std::make_unique<testing::RecordingVibrator>();
    // The install takes over ownership, so the plain pointer is taken first; it is good for as
    // long as the install lasts.
    testing::RecordingVibrator* recorder = vibrator.get();
    el::ScopedInstall<el::Vibrator> recording(std::move(vibrator));
    SoundController& sound = Make();
    sound.StartVibration();
    bool state;
    sound.ToggleVibration(state);
    sound.StartVibration();
    // One request of 30 proves both halves: the first call got through, and the call after the
    // toggle sent nothing.
    EXPECT_EQ(recorder->requests, std::vector<std::int64_t>{30});
}

}  // namespace
}  // namespace exitlane
