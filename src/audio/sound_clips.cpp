#include "audio/sound_clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace exitlane {

namespace {

constexpr double kRate = el::AudioClip::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

std::size_t ToFrames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

/// White noise in [-1, 1] from a fixed seed, so every run makes the same clips.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed) {}

    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t _state;
};

/// A sine oscillator turned by a fixed rotation each sample: no sine call per sample, which keeps
/// the start-up synthesis fast.
class Oscillator {
public:
    explicit Oscillator(double frequency)
        : _stepCos(std::cos(kTwoPi * frequency / kRate)),
          _stepSin(std::sin(kTwoPi * frequency / kRate)) {}

    double cos() const { return _cos; }
    void Step() {
        double c = _cos * _stepCos - _sin * _stepSin;
        _sin = _sin * _stepCos + _cos * _stepSin;
        _cos = c;
    }
    /// The sine of this sample, then on to the next.
    double Next() {
        double out = _sin;
        Step();
        return out;
    }

private:
    double _cos = 1, _sin = 0;
    double _stepCos, _stepSin;
};

/// One note: a few harmonics under an attack, an exponential decay and a release that ends at
/// `duration`.
struct Tone {
    double start = 0;
    double frequency = 440;
    double duration = 0.5;
    float amplitude = 0.5f;
    /// Seconds for the level to fall to 1/e after the attack; 0 holds it.
    double decay = 0.3;
    double attack = 0.005;
    double release = 0.03;
    /// Weights of the fundamental and the next harmonics.
    std::array<float, 4> partials{1, 0, 0, 0};
};

/// Adds `tone` to `out`; with `wrap`, whatever runs past the end continues at the start.
void AddTone(std::vector<float>& out, const Tone& tone, bool wrap = false) {
    // The harmonics advance side by side, so their oscillators' chains of arithmetic overlap.
    std::array<Oscillator, 4> oscillators{Oscillator(0), Oscillator(0), Oscillator(0),
                                          Oscillator(0)};
    std::array<double, 4> weights{};
    std::size_t partials = 0;
    for (std::size_t k = 0; k < tone.partials.size(); ++k) {
        double frequency = tone.frequency * static_cast<double>(k + 1);
        if (tone.partials[k] != 0 && frequency < 16000) {
            oscillators[partials] = Oscillator(frequency);
            weights[partials++] = tone.partials[k];
        }
    }
    std::size_t count = ToFrames(tone.duration);
    std::size_t attack = std::max<std::size_t>(1, ToFrames(tone.attack));
    std::size_t release = std::max<std::size_t>(1, ToFrames(tone.release));
    double decayStep = tone.decay > 0 ? std::exp(-1.0 / (tone.decay * kRate)) : 1.0;
    double level = tone.amplitude;
    std::size_t index = ToFrames(tone.start);
    for (std::size_t i = 0; i < count; ++i, ++index) {
        if (index >= out.size()) {
            if (!wrap)
                break;
            index -= out.size();
        }
        double value = 0;
        for (std::size_t k = 0; k < partials; ++k)
            value += weights[k] * oscillators[k].Next();
        double envelope = level;
        if (i < attack)
            envelope *= static_cast<double>(i) / static_cast<double>(attack);
        else
            level *= decayStep;
        if (count - i < release)
            envelope *= static_cast<double>(count - i) / static_cast<double>(release);
        out[index] += static_cast<float>(envelope * value);
    }
}

/// Removes the clip's offset with a Hann-shaped correction, which leaves both ends untouched.
void RemoveOffset(std::vector<float>& samples) {
    std::size_t n = samples.size();
    if (n < 3)
        return;
    double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(n);
    double scale = mean * 2.0;                            // a Hann window averages one half
    Oscillator turn(kRate / static_cast<double>(n - 1));  // one turn over the clip
    for (std::size_t i = 0; i < n; ++i, turn.Step())
        samples[i] -= static_cast<float>(scale * (0.5 - 0.5 * turn.cos()));
}

/// Short linear fades so the clip starts and ends in silence without a click.
void FadeEdges(std::vector<float>& samples, double attack, double release) {
    std::size_t n = samples.size();
    std::size_t in = std::min(n, ToFrames(attack)), out = std::min(n, ToFrames(release));
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

/// Scales the clip so that its loudest sample is `peak`.
void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
}

/// The synthesised samples as a mono clip keeps them.
el::AudioClip Kept(const char* name, const std::vector<float>& samples) {
    el::AudioClip clip{name, el::AudioClip::kSampleRate, 1, {}};
    clip.samples.resize(samples.size());
    std::transform(samples.begin(), samples.end(), clip.samples.begin(), el::AudioClip::ToSample);
    return clip;
}

/// Edges faded, offset removed, normalised: the finishing steps of every effect.
el::AudioClip FinishEffect(const char* name, std::vector<float> samples, float peak, double attack,
                           double release) {
    FadeEdges(samples, attack, release);
    RemoveOffset(samples);
    Normalize(samples, peak);
    return Kept(name, samples);
}

el::AudioClip Crash() {
    std::vector<float> out(ToFrames(0.5));
    Noise noise(0x1234abcd);
    double phase = 0;
    float lowpassed = 0, darker = 0, grain = 1, smoothGrain = 1;
    std::size_t nextGrain = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The thump: a sine whose pitch falls quickly, like a body hitting a panel.
        phase += kTwoPi * (45.0 + 85.0 * std::exp(-t / 0.05)) / kRate;
        double thump = std::sin(phase) * std::exp(-t / 0.09);
        // The crunch: darkened noise broken into grains of a few milliseconds.
        if (i >= nextGrain) {
            grain = 0.3f + 0.7f * (0.5f + 0.5f * noise.Next());
            nextGrain = i + ToFrames(0.004 + 0.008 * (0.5 + 0.5 * noise.Next()));
        }
        lowpassed += 0.3f * (noise.Next() - lowpassed);
        darker += 0.3f * (lowpassed - darker);
        smoothGrain += 0.02f * (grain - smoothGrain);  // no click where one grain meets the next
        double crunch = 1.8 * darker * smoothGrain * std::exp(-t / 0.11);
        // A soft limiter keeps the two together from ever sounding clipped.
        out[i] = static_cast<float>(std::tanh(1.6 * (0.9 * thump + 0.8 * crunch)));
    }
    return FinishEffect("crash", std::move(out), 0.85f, 0.002, 0.05);
}

el::AudioClip CarRides() {
    std::vector<float> out(ToFrames(0.7));
    Noise noise(0x5eed0042);
    double phase = 0;
    double engineTone = 0;
    float whooshTone = 0, softWhoosh = 0;
    double length = static_cast<double>(out.size()) / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The engine revs from a low idle up, a band-limited buzz of six harmonics.
        phase += kTwoPi * (80.0 + 110.0 * (1.0 - std::exp(-t / 0.25))) / kRate;
        double buzz = 0;
        double twoCos = 2 * std::cos(phase), previous = 0, current = std::sin(phase);
        for (int k = 1; k <= 6; ++k) {  // sin(k x) from sin((k-1) x) and sin((k-2) x)
            buzz += current / k;
            double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        engineTone += 0.25 * (buzz - engineTone);  // rounds off the edge of the buzz
        double engine = engineTone * (1.0 - std::exp(-t / 0.04)) * std::exp(-t / 0.35);
        // The whoosh: noise that brightens and swells as the car gets going.
        float brightness = static_cast<float>(0.05 + 0.25 * t / length);
        whooshTone += brightness * (noise.Next() - whooshTone);
        softWhoosh += brightness * (whooshTone - softWhoosh);  // a second pole: no hiss
        double swell = std::sin(kTwoPi * 0.5 * t / length);
        double whoosh = 1.6 * softWhoosh * swell * swell;
        out[i] = static_cast<float>(0.8 * engine + 0.9 * whoosh);
    }
    return FinishEffect("carRides", std::move(out), 0.7f, 0.005, 0.08);
}

el::AudioClip Win() {
    std::vector<float> out(ToFrames(1.5));
    const std::array<float, 4> bright{1, 0.35f, 0.12f, 0.05f};
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        double start = 0.11 * i;
        AddTone(out, {.start = start,
                      .frequency = MidiToHz(notes[i]),
                      .duration = 1.5 - start,
                      .amplitude = 0.5f,
                      .decay = i == 3 ? 0.6 : 0.35,
                      .release = 0.2,
                      .partials = bright});
    }
    AddTone(out, {.start = 0.45,
                  .frequency = MidiToHz(91),
                  .duration = 1.0,
                  .amplitude = 0.15f,
                  .decay = 0.3,
                  .release = 0.2});  // a sparkle on top, G6
    return FinishEffect("win", std::move(out), 0.8f, 0.002, 0.05);
}

el::AudioClip Fail() {
    std::vector<float> out(ToFrames(0.95));
    const std::array<float, 4> soft{1, 0.2f, 0.08f, 0};
    AddTone(out, {.start = 0,
                  .frequency = MidiToHz(67),
                  .duration = 0.36,
                  .amplitude = 0.5f,
                  .decay = 0.4,
                  .attack = 0.015,
                  .release = 0.06,
                  .partials = soft});  // G4
    AddTone(out, {.start = 0.3,
                  .frequency = MidiToHz(63),
                  .duration = 0.65,
                  .amplitude = 0.5f,
                  .decay = 0.5,
                  .attack = 0.015,
                  .release = 0.2,
                  .partials = soft});  // E-flat 4
    return FinishEffect("fail", std::move(out), 0.6f, 0.002, 0.05);
}

el::AudioClip Button() {
    std::vector<float> out(ToFrames(0.06));
    AddTone(out, {.frequency = 1500,
                  .duration = 0.06,
                  .amplitude = 0.6f,
                  .decay = 0.012,
                  .attack = 0.001,
                  .release = 0.01,
                  .partials = {1, 0, 0.15f, 0}});
    Noise noise(0xc11c4);
    float previous = 0;
    for (std::size_t i = 0; i < ToFrames(0.005); ++i) {
        float n = noise.Next();
        out[i] += 0.15f * (n - previous) * (1.0f - static_cast<float>(i) / ToFrames(0.005));
        previous = n;
    }
    return FinishEffect("button", std::move(out), 0.5f, 0.001, 0.005);
}

el::AudioClip Coin() {
    std::vector<float> out(ToFrames(0.5));
    const std::array<float, 4> bell{1, 0.25f, 0, 0.06f};
    AddTone(out, {.frequency = MidiToHz(83),
                  .duration = 0.09,
                  .amplitude = 0.5f,
                  .decay = 0.2,
                  .attack = 0.002,
                  .release = 0.02,
                  .partials = bell});  // B5
    AddTone(out, {.start = 0.08,
                  .frequency = MidiToHz(88),
                  .duration = 0.42,
                  .amplitude = 0.5f,
                  .decay = 0.18,
                  .attack = 0.002,
                  .release = 0.1,
                  .partials = bell});  // E6
    return FinishEffect("coin", std::move(out), 0.7f, 0.001, 0.03);
}

// The tune: eight bars at 120 beats a minute over C, A minor, F and G, twice; bass, an arpeggio,
// a melody, a soft kick and a shaker. Every note lies on the beat grid of the loop and anything
// that would ring past its end continues at its start, so the loop has no seam. It is made in
// parts (MusicChords, AddMelody, AddBeat, FinishMusic) so that a start can spread them out.
constexpr double kBeat = 0.5;
constexpr int kBars = 8;

/// The tune's bass and arpeggio: the whole loop's samples, with its chords.
std::vector<float> MusicChords() {
    std::vector<float> out(ToFrames(kBars * 4 * kBeat));

    const std::array<std::array<int, 4>, 4> chords{{
        {60, 64, 67, 72},  // C
        {57, 60, 64, 69},  // A minor
        {53, 57, 60, 65},  // F
        {55, 59, 62, 67},  // G
    }};
    const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& chord = chords[bar % 4];
        double barStart = bar * 4 * kBeat;
        for (int half = 0; half < 2; ++half)
            AddTone(out,
                    {.start = barStart + half * 2 * kBeat,
                     .frequency = MidiToHz(chord[0] - 12),
                     .duration = 1.9 * kBeat,
                     .amplitude = 0.3f,
                     .decay = 0.6,
                     .attack = 0.008,
                     .release = 0.06,
                     .partials = {1, 0.3f, 0.1f, 0}},
                    true);
        for (int step = 0; step < 8; ++step)
            AddTone(out,
                    {.start = barStart + step * kBeat / 2,
                     .frequency = MidiToHz(chord[arpeggio[step]]),
                     .duration = kBeat / 2,
                     .amplitude = 0.12f,
                     .decay = 0.22,
                     .attack = 0.004,
                     .release = 0.05,
                     .partials = {1, 0.15f, 0.05f, 0}},
                    true);
    }
    return out;
}

/// Adds the tune's melody.
void AddMelody(std::vector<float>& out) {
    struct Note {
        int bar;
        double beat, beats;
        int midi;
    };
    const Note melody[] = {
        {0, 0, 1, 76},     {0, 1, 1, 79},   {0, 2, 1.5, 84},   {0, 3.5, 0.5, 81}, {1, 0, 1, 79},
        {1, 1, 1, 76},     {1, 2, 2, 72},   {2, 0, 1, 81},     {2, 1, 1, 84},     {2, 2, 1, 81},
        {2, 3, 1, 79},     {3, 0, 1.5, 79}, {3, 1.5, 0.5, 76}, {3, 2, 2, 74},     {4, 0, 0.5, 76},
        {4, 0.5, 0.5, 79}, {4, 1, 1, 84},   {4, 2, 1, 86},     {4, 3, 1, 84},     {5, 0, 1.5, 81},
        {5, 1.5, 0.5, 79}, {5, 2, 2, 76},   {6, 0, 1, 77},     {6, 1, 1, 81},     {6, 2, 1, 84},
        {6, 3, 1, 81},     {7, 0, 1, 79},   {7, 1, 1, 74},     {7, 2, 1, 79},     {7, 3, 0.75, 74},
    };
    for (const Note& note : melody)
        AddTone(out,
                {.start = (note.bar * 4 + note.beat) * kBeat,
                 .frequency = MidiToHz(note.midi),
                 .duration = note.beats * kBeat * 0.95,
                 .amplitude = 0.2f,
                 .decay = 0.9,
                 .attack = 0.012,
                 .release = 0.08,
                 .partials = {1, 0.25f, 0.1f, 0.04f}},
                true);
}

/// Adds a soft kick on beats one and three and a quiet shaker between the beats.
void AddBeat(std::vector<float>& out) {
    std::vector<float> kick(ToFrames(0.3));
    double phase = 0;
    for (std::size_t i = 0; i < kick.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += kTwoPi * (50.0 + 60.0 * std::exp(-t / 0.03)) / kRate;
        double envelope = std::min(1.0, t / 0.003) * std::exp(-t / 0.08);
        kick[i] = static_cast<float>(0.35 * envelope * std::sin(phase));
    }
    std::vector<float> shakerEnvelope(ToFrames(0.08));
    for (std::size_t i = 0; i < shakerEnvelope.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        shakerEnvelope[i] =
            static_cast<float>(0.05 * std::min(1.0, t / 0.002) * std::exp(-t / 0.025));
    }
    Noise noise(0x7a11ab1e);
    for (int beat = 0; beat < kBars * 4; ++beat) {
        std::size_t begin = ToFrames(beat * kBeat);
        if (beat % 2 == 0)
            for (std::size_t i = 0; i < kick.size(); ++i)
                out[(begin + i) % out.size()] += kick[i];
        float previous = 0;
        std::size_t offbeat = begin + ToFrames(kBeat / 2);
        for (std::size_t i = 0; i < shakerEnvelope.size(); ++i) {
            float n = noise.Next();
            out[(offbeat + i) % out.size()] += shakerEnvelope[i] * (n - previous);
            previous = n;
        }
    }
}

/// The finished tune: its offset removed by a constant shift, which leaves the seam untouched,
/// and its level set.
el::AudioClip FinishMusic(std::vector<float>& out) {
    double mean = std::accumulate(out.begin(), out.end(), 0.0) / static_cast<double>(out.size());
    for (float& s : out)
        s -= static_cast<float>(mean);
    Normalize(out, 0.55f);
    return Kept("music", out);
}

/// The parts the clips are made in, each a few milliseconds' work in the browser.
constexpr int kParts = 4;

/// Makes part `part` of the clips into `clips`: the effects, then the tune, built up in `music`.
void MakePart(int part, SoundClips& clips, std::vector<float>& music) {
    switch (part) {
        case 0:
            clips.crash = Crash();
            clips.carRides = CarRides();
            clips.win = Win();
            clips.fail = Fail();
            clips.button = Button();
            clips.coin = Coin();
            break;
        case 1:
            music = MusicChords();
            break;
        case 2:
            AddMelody(music);
            break;
        default:
            AddBeat(music);
            clips.music = FinishMusic(music);
            music = {};
            break;
    }
}

/// The process's clips and how far they are made.
struct SharedClips {
    SoundClips clips;
    std::vector<float> music;
    int made = 0;
};

SharedClips& Process() {
    static SharedClips shared;
    return shared;
}

}  // namespace

SoundClips SoundClips::Synthesize() {
    SoundClips clips;
    std::vector<float> music;
    for (int part = 0; part < kParts; ++part)
        MakePart(part, clips, music);
    return clips;
}

bool SoundClips::MakeSharedPart() {
    SharedClips& shared = Process();
    if (shared.made < kParts)
        MakePart(shared.made++, shared.clips, shared.music);
    return shared.made == kParts;
}

const SoundClips& SoundClips::Shared() {
    while (!MakeSharedPart()) {
    }
    return Process().clips;
}

const el::AudioClip* SoundClips::Find(std::string_view name) const {
    for (const el::AudioClip* clip : {&crash, &carRides, &win, &fail, &button, &coin, &music})
        if (clip->name == name)
            return clip;
    return nullptr;
}

}  // namespace exitlane
