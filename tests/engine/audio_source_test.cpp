// Audio sources on the engine's clock, heard through the silent device.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio_device.h"
#include "engine/engine.h"
#include "platform/audio.h"

namespace {

using el::AudioClip;
using el::AudioSource;
using el::Vec3;

// Fills the clip with one constant quiet level, since the tests care about a clip's name and
// length and not its sound. The length is the sample count over the sample rate, so 0.5 s gives
// half of kSampleRate samples.
AudioClip MakeClip(const char* name, double seconds) {
    AudioClip clip;
    clip.name = name;
    clip.samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate),
                        AudioClip::ToSample(0.1f));
    return clip;
}

// Gives each test a fresh engine whose audio goes to a silent device. The engine owns that device,
// and the fixture keeps a plain pointer to it so that tests can look at the voices it was told to
// play.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto silent = std::make_unique<el::SilentAudioDevice>();
        // Taken before the move below, because the unique_ptr is null once ownership has gone to
        // the engine.
        device = silent.get();
        engine.audio().SetDevice(std::move(silent));
    }

    /// Runs frames of 1/60 s for `seconds`.
    void Run(double seconds) {
        // Rounded, not truncated: seconds * 60 may land just under a whole number in floating
        // point, and truncating would then lose a frame. 0.45 s makes 27 frames and 0.55 s makes
        // 33.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i)
            engine.Frame(1.0 / 60);
    }

    AudioSource& MakeSource(const char* name = "speaker") {
        return engine.scene().CreateObject(name).AddComponent<AudioSource>();
    }

    el::Engine engine;
    el::SilentAudioDevice* device = nullptr;
    // Sources are given the addresses of these clips, so the clips are members, which stay alive
    // for the whole test body.
    AudioClip half = MakeClip("half", 0.5);
    AudioClip blip = MakeClip("blip", 0.2);
    AudioClip music = MakeClip("music", 1.0);
};

// The clip lasts 30 frames. The first two cases stop 3 frames short of its end and 3 frames past
// it; the looping one runs 120 frames, four times the length.
TEST_F(AudioSourceTest, MainClipPlaysForItsLengthOrUntilStoppedWhenLooping) {
    struct Case {
        const char* what;
        bool loop;
        double after;
        bool playing;
    };
    const Case cases[] = {
        {"just before the end", false, 0.45, true},
        {"just after the end", false, 0.55, false},
        {"looping, four lengths on", true, 2.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& source = MakeSource();
        source.clip = &half;
        source.loop = c.loop;
        source.Play();
        Run(c.after);
        EXPECT_EQ(source.isPlaying(), c.playing);
        // The device is told to stop exactly the voices that have ended.
        EXPECT_EQ(device->voices().size(), c.playing ? 1u : 0u);
        // Also clears the device for the next case: the sources of earlier cases stay in the
        // scene, and a voice left over would upset the count of one.
        source.Stop();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(device->voices().empty());
    }
}

// Follows a looping clip and two one-shots of different scales on one source, to show that they
// share its volume and its Stop but not its restart.
TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndEachOther) {
    AudioSource& source = MakeSource();
    source.clip = &music;
    source.loop = true;
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(blip, 0.5f);
    Run(0.1);
    source.PlayOneShot(half);
    ASSERT_EQ(device->voices().size(), 3u);

    // Volumes: the source's, times the one-shot's scale.
    auto volumeOf = [&](const char* clip) {
        // Finds a voice by its clip's name. A clip that isn't playing gives -1, which no expected
        // volume can equal.
        for (auto& [id, voice] : device->voices())
            if (voice.clip == clip)
                return voice.mix.volume;
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(volumeOf("music"), 0.5f);
    // 0.5 of the source times the scale 0.5. The other one-shot was given no scale and comes out
    // at the source's own 0.5, so the default scale is 1.
    EXPECT_FLOAT_EQ(volumeOf("blip"), 0.25f);
    EXPECT_FLOAT_EQ(volumeOf("half"), 0.5f);
    source.SetVolume(2.0f);  // clamped, and applied to what is playing
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    // The one-shot's scale survives the change: the clamped 1.0 times 0.5.
    EXPECT_FLOAT_EQ(volumeOf("blip"), 0.5f);

    // Restarting the main clip leaves the one-shots alone.
    source.Play();
    // The new main voice replaces the old one; if it were added beside it there would be four.
    EXPECT_EQ(device->voices().size(), 3u);
    Run(0.2);  // the blip has ended
    EXPECT_EQ(volumeOf("blip"), -1.0f);
    // The blip is 0.3 s in and past its 0.2 s; the half-second clip, started at 0.1 s, is 0.2 s
    // in; the music loops.
    EXPECT_EQ(device->voices().size(), 2u);

    source.Stop();
    EXPECT_TRUE(device->voices().empty());
    EXPECT_FALSE(source.isPlaying());
}

// Ends a source in three ways while a looping clip and a one-shot both sound. The loop matters: it
// would never end by itself, so an empty device proves that the source's end silenced it.
TEST_F(AudioSourceTest, NothingPlaysOnWithoutItsSource) {
    struct Case {
        const char* what;
        void (*end)(AudioSource&);
    };
    const Case cases[] = {
        {"object deactivated", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"source disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"object destroyed", [](AudioSource& s) { s.scene().Destroy(s.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& source = MakeSource();
        source.clip = &music;
        source.loop = true;
        source.Play();
        source.PlayOneShot(half);
        // The source may be destroyed by this call, so the reference is not used after it.
        c.end(source);
        // The check comes after a full frame, which gives the engine the chance to finish a
        // destruction and pass the stops on to the device.
        Run(1.0 / 60);
        EXPECT_TRUE(device->voices().empty());
        EXPECT_EQ(engine.audio().playingCount(), 0);
    }

    // An inactive source or one without a clip does not start anything.
    AudioSource& idle = MakeSource();
    // No clip is set yet at this call; the calls further down have a clip but an inactive object.
    idle.Play();
    idle.gameObject().SetActive(false);
    idle.clip = &half;
    idle.Play();
    idle.PlayOneShot(blip);
    EXPECT_EQ(device->startCount(), 6);  // the two of each case above, nothing more
}

TEST_F(AudioSourceTest, PlayClipAtPointFreesItsObjectWhenTheClipHasEnded) {
    el::GameObject& temporary = AudioSource::PlayClipAtPoint(engine.scene(), half, {3, 0, 4}, 0.8f);
    // The handle turns false when the object is destroyed, whereas the reference would dangle and
    // could not be tested.
    el::Handle<el::GameObject> handle(temporary);
    EXPECT_EQ(temporary.transform().position(), (Vec3{3, 0, 4}));
    EXPECT_EQ(device->lastClip(), "half");

    Run(0.45);
    ASSERT_TRUE(handle);
    EXPECT_NE(engine.scene().FindObject("One shot audio"), nullptr);
    // Brings the total to 33 frames, past the clip's 30, so both the object and its voice must be
    // gone.
    Run(0.1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.scene().FindObject("One shot audio"), nullptr);
    EXPECT_TRUE(device->voices().empty());

    // Several at once, and the clip may go away as soon as the call returns.
    for (int i = 0; i < 3; ++i) {
        // Destroyed at the end of each pass while its voice still sounds, so playback must not
        // depend on the caller's clip.
        AudioClip shortLived = MakeClip("brief", 0.1);
        AudioSource::PlayClipAtPoint(engine.scene(), shortLived, {}, 1.0f);
    }
    EXPECT_EQ(device->voices().size(), 3u);
    Run(0.2);
    // This test made no other objects, so an empty scene means that all the temporary ones were
    // freed.
    EXPECT_TRUE(engine.scene().roots().empty());
}

TEST_F(AudioSourceTest, SpatialSoundIsPannedAndAttenuatedFromTheListener) {
    // The level's camera: above and behind the lot, looking at its centre.
    el::GameObject& camera = engine.scene().CreateObject("camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 32, -14});
    camera.transform().LookAt({0, 0, 0});
    // The object carries the tag but no camera component, so the tag and the transform are enough
    // to make it the listener.
    const el::Transform* listener = el::Audio::Listener(engine.scene());
    ASSERT_EQ(listener, &camera.transform());

    struct Case {
        const char* what;
        Vec3 position;
        float minPan, maxPan;
        float minVolume, maxVolume;
    };
    const Case cases[] = {
        {"centre of the lot", {0, 0, 0}, -0.01f, 0.01f, 1.0f, 1.0f},
        {"left edge of the lot", {-12, 0, 0}, -0.5f, -0.2f, 1.0f, 1.0f},
        {"right edge of the lot", {12, 0, 0}, 0.2f, 0.5f, 1.0f, 1.0f},
        {"far to the right", {80, 0, 0}, 0.9f, 1.0f, 0.2f, 0.6f},
        {"out of earshot", {0, 0, 200}, -0.01f, 0.01f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With 40 and 120 the cases cover full volume, fading and silence. The camera is about
        // 34.9 from the centre and 36.9 from either edge, both under 40; about 87 from the far
        // right point, in between; and about 216 from the last point, beyond 120.
        el::VoiceMix mix = el::Audio::Spatialize(listener, c.position, 1.0f, 40, 120);
        EXPECT_GE(mix.pan, c.minPan);
        EXPECT_LE(mix.pan, c.maxPan);
        EXPECT_GE(mix.volume, c.minVolume);
        EXPECT_LE(mix.volume, c.maxVolume);
    }

    // The same through a temporary source, and a spatial source follows its object.
    el::GameObject& temporary =
        AudioSource::PlayClipAtPoint(engine.scene(), music, {-12, 0, 0}, 0.5f);
    // The temporary source's voice is the sole one here, so begin() finds it. The reference must
    // not be used once the object is destroyed below.
    const auto& voice = device->voices().begin()->second;
    EXPECT_LT(voice.mix.pan, -0.2f);
    EXPECT_FLOAT_EQ(voice.mix.volume, 0.5f);
    engine.scene().Destroy(temporary);
    Run(1.0 / 60);

    AudioSource& moving = MakeSource("moving");
    moving.spatial = true;
    moving.clip = &music;
    moving.Play();
    // Moved after Play, so the pan can reach the right side only if the mix is worked out again as
    // frames run.
    moving.transform().SetPosition({12, 0, 0});
    Run(1.0 / 60);
    EXPECT_GT(device->voices().begin()->second.mix.pan, 0.2f);
}

TEST_F(AudioSourceTest, PausingHoldsTheClockAndTheDevice) {
    AudioSource& source = MakeSource();
    source.clip = &half;
    source.Play();
    Run(0.3);
    engine.SetPaused(true);
    EXPECT_TRUE(device->paused());
    // Twice the clip's length. Were these frames counted, the source would have ended here; as
    // they are not, it ends in the last run, at 36 frames of its own time.
    Run(1.0);  // frames may still run while the application is in the background
    EXPECT_TRUE(source.isPlaying());
    engine.SetPaused(false);
    EXPECT_FALSE(device->paused());
    Run(0.3);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
