#include "Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "Wav.h"

namespace soundgen {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTau = 2 * kPi;

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Fixed white noise, so every build writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ / 4294967295.0) * 2.0 - 1.0;
    }

private:
    uint32_t s_;
};

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Fades the end to silence so a one-shot never stops on a cut.
void fadeTail(std::vector<float>& s, double seconds) {
    const int n = std::min<int>(samplesFor(seconds), static_cast<int>(s.size()));
    for (int i = 0; i < n; ++i) {
        double k = static_cast<double>(i) / n;  // 0 at the very end
        s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * k));
    }
}

void normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top <= 0) return;
    for (float& v : s) v *= peak / top;
}

// A struck bell: inharmonic partials, each dying away at its own rate, the high ones first.
void addBell(std::vector<float>& out, double start, int note, float velocity, double ring) {
    static constexpr std::array<double, 5> ratio{1.0, 2.0, 2.76, 5.40, 8.93};
    static constexpr std::array<double, 5> amp{1.0, 0.45, 0.30, 0.14, 0.06};
    static constexpr std::array<double, 5> tau{0.55, 0.32, 0.22, 0.12, 0.07};
    const double f = midiHz(note);
    for (int i = samplesFor(start); i < static_cast<int>(out.size()); ++i) {
        double t = static_cast<double>(i) / kRate - start;
        double v = 0;
        for (size_t p = 0; p < ratio.size(); ++p) {
            if (f * ratio[p] > 16000) continue;  // keep the top end sweet
            v += amp[p] * std::exp(-t / (tau[p] * ring)) * std::sin(kTau * f * ratio[p] * t);
        }
        out[i] += static_cast<float>(velocity * v * (1 - std::exp(-t / 0.0015)));
    }
}

}  // namespace

std::vector<float> click() {
    std::vector<float> out(samplesFor(0.06));
    Noise noise(0x636C6963u);
    double touch = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = (1 - std::exp(-t / 0.0006)) * std::exp(-t / 0.011);
        double tone = 0.65 * std::sin(kTau * 1500 * t) + 0.35 * std::sin(kTau * 760 * t);
        touch += (noise.next() - touch) * 0.25;  // low-passed, so the tap is soft rather than a tick
        double touchEnv = (1 - std::exp(-t / 0.0003)) * std::exp(-t / 0.002);
        out[i] = static_cast<float>(env * tone + 0.3 * touch * touchEnv);
    }
    fadeTail(out, 0.012);
    normalise(out, 0.45f);
    return out;
}

std::vector<float> push() {
    std::vector<float> out(samplesFor(0.25));
    Noise noise(0x70757368u);
    double low = 0, band = 0;
    const double damping = 0.7;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / out.size();
        // Band-passed noise rising from a low rush to an airy hiss: a page sweeping past.
        double fc = 450 * std::pow(10.0, t);
        double f = 2 * std::sin(kPi * fc / kRate);
        low += f * band;
        double high = noise.next() - low - damping * band;
        band += f * high;
        double env = std::pow(std::sin(kPi * std::pow(t, 0.6)), 2);
        out[i] = static_cast<float>(band * env);
    }
    fadeTail(out, 0.02);
    normalise(out, 0.5f);
    return out;
}

std::vector<float> win() {
    std::vector<float> out(samplesFor(1.2));
    // C major arpeggio up to the octave; the last note rings longest.
    addBell(out, 0.000, 84, 0.75f, 1.0);
    addBell(out, 0.085, 88, 0.80f, 1.0);
    addBell(out, 0.170, 91, 0.85f, 1.0);
    addBell(out, 0.255, 96, 1.00f, 1.5);
    for (int i = samplesFor(0.255); i < static_cast<int>(out.size()); ++i) {
        double t = static_cast<double>(i) / kRate - 0.255;
        out[i] += static_cast<float>(0.3 * std::exp(-t / 0.5) * std::sin(kTau * midiHz(72) * t) * (1 - std::exp(-t / 0.004)));
    }
    fadeTail(out, 0.25);
    normalise(out, 0.7f);
    return out;
}

namespace {

// 80 beats a minute in 4/4: a bar is exactly 3 s. The loop is three sections, 32 bars, 96 s of whole samples:
// the theme (12 bars), a bridge on other chords (8 bars), and the theme again with other figures in the plucks,
// so nothing comes back note for note within a minute, and the whole only after a minute and a half.
constexpr int kBeat = kRate * 3 / 4;
constexpr int kBar = 4 * kBeat;
constexpr int kBars = 32;
constexpr int kLoop = kBars * kBar;

struct Chord {
    int bass;
    std::array<int, 4> pad;
};

// Two bars each; the suspended G leads back into the C at the top of the theme.
constexpr std::array<Chord, 6> kTheme{{
    {36, {52, 55, 59, 64}},  // Cmaj7
    {45, {52, 55, 60, 64}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {40, {52, 55, 59, 62}},  // Em7
    {38, {53, 57, 60, 62}},  // Dm7
    {43, {53, 55, 60, 62}},  // G7sus4
}};
// The bridge, two bars each: away to the subdominant side and back by the dominant.
constexpr std::array<Chord, 4> kBridge{{
    {41, {53, 57, 60, 65}},  // Fmaj
    {38, {50, 57, 60, 65}},  // Dm7
    {45, {52, 57, 60, 64}},  // Am7
    {43, {50, 55, 59, 62}},  // G
}};

// Arpeggios over the chord's tones an octave up, in eighths; -1 is a rest. Each chord's two bars take two of
// them, chosen by the chord's place and the section, so the bars change figure as well as harmony.
constexpr std::array<std::array<int, 8>, 6> kPattern{{
    {0, 2, 1, 3, 2, -1, 1, -1},
    {3, 1, 2, 0, -1, 2, -1, -1},
    {0, -1, 1, 2, 3, -1, 2, 1},
    {2, 3, -1, 1, 0, -1, -1, 1},
    {1, -1, 2, -1, 3, 2, 0, -1},
    {3, -1, -1, 2, 1, -1, 0, -1},
}};
// The bridge plucks in quarters, thinner, so the theme sounds fresh when it comes back.
constexpr std::array<int, 8> kQuarters{0, -1, 2, -1, 1, -1, 3, -1};

// Every note is written round the loop: a tail that runs past the end lands at the start, which is
// what makes the last sample lead smoothly into the first.
class LoopBus {
public:
    LoopBus() : s_(kLoop, 0.0) {}
    void add(long i, double v) { s_[static_cast<size_t>(((i % kLoop) + kLoop) % kLoop)] += v; }
    double at(long i) const { return s_[static_cast<size_t>(((i % kLoop) + kLoop) % kLoop)]; }

private:
    std::vector<double> s_;
};

// One cycle of the pad's tone: soft harmonics falling away quickly, read back at any pitch.
class PadWave {
public:
    PadWave() : table_(kSize + 1) {
        for (int i = 0; i <= kSize; ++i) {
            double ph = kTau * i / kSize, v = 0;
            for (int h = 1; h <= 8; ++h) v += std::sin(h * ph) / std::pow(h, 1.6);
            table_[i] = v;
        }
        double top = *std::max_element(table_.begin(), table_.end());
        for (double& v : table_) v /= top;
    }
    double at(double phase) const {  // phase in cycles
        double p = (phase - std::floor(phase)) * kSize;
        int i = static_cast<int>(p);
        return table_[i] + (table_[i + 1] - table_[i]) * (p - i);
    }

private:
    static constexpr int kSize = 4096;
    std::vector<double> table_;
};

void addPadNote(LoopBus& bus, const PadWave& wave, long start, long length, int note, double level) {
    const double attack = 1.5 * kRate, release = 2.0 * kRate;
    const double f = midiHz(note);
    for (int copy = 0; copy < 2; ++copy) {
        // Two copies a few cents apart give the pad its slow shimmer.
        const double fc = f * (copy == 0 ? 0.9983 : 1.0017), phase0 = copy * 0.37;
        for (long i = 0; i < length + static_cast<long>(release); ++i) {
            double env = i < attack ? std::pow(std::sin(0.5 * kPi * i / attack), 2) : 1.0;
            if (i >= length) env *= 0.5 + 0.5 * std::cos(kPi * (i - length) / release);
            bus.add(start + i, level * env * wave.at(phase0 + fc * i / kRate));
        }
    }
}

void addPluck(LoopBus& bus, long start, int note, double level) {
    static constexpr std::array<double, 4> amp{1.0, 0.35, 0.12, 0.05};
    static constexpr std::array<double, 4> tau{0.9, 0.45, 0.25, 0.15};
    const double f = midiHz(note);
    const long length = 3 * kRate;
    for (long i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kRate, v = 0;
        for (size_t h = 0; h < amp.size(); ++h) v += amp[h] * std::exp(-t / tau[h]) * std::sin(kTau * f * (h + 1) * t);
        double fadeOut = i > length - kRate / 10 ? static_cast<double>(length - i) / (kRate / 10) : 1.0;
        bus.add(start + i, level * v * (1 - std::exp(-t / 0.004)) * fadeOut);
    }
}

void addBass(LoopBus& bus, long start, int note, double level) {
    const double f = midiHz(note);
    const long length = static_cast<long>(1.6 * kRate);
    for (long i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t);
        double fadeOut = i > length - kRate / 5 ? static_cast<double>(length - i) / (kRate / 5) : 1.0;
        bus.add(start + i, level * v * (1 - std::exp(-t / 0.015)) * std::exp(-t / 1.1) * fadeOut);
    }
}

// Humanises velocities the same way on every build.
double wobble(int step) {
    uint32_t h = static_cast<uint32_t>(step) * 2654435761u;
    h ^= h >> 15;
    return (h % 1000) / 1000.0;
}

}  // namespace

std::vector<float> bgmusic() {
    const PadWave wave;
    LoopBus pad, pluck, bass;
    struct Section {
        const Chord* chords;
        std::size_t count;
        int figure;  // which arpeggios the plucks take: 0 and 1 the theme's two, -1 the bridge's quarters
    };
    const std::array<Section, 3> sections{{{kTheme.data(), kTheme.size(), 0},
                                           {kBridge.data(), kBridge.size(), -1},
                                           {kTheme.data(), kTheme.size(), 1}}};
    long start = 0;
    int step = 0;
    for (const Section& section : sections)
        for (std::size_t c = 0; c < section.count; ++c, start += 2 * kBar) {
            const Chord& chord = section.chords[c];
            for (int note : chord.pad) addPadNote(pad, wave, start, 2 * kBar, note, 0.04);
            for (int bar = 0; bar < 2; ++bar)
                for (int half = 0; half < 2; ++half)
                    addBass(bass, start + bar * kBar + half * 2 * kBeat, chord.bass, section.figure < 0 && half ? 0.15 : 0.22);
            for (int bar = 0; bar < 2; ++bar) {
                const std::size_t figure = (2 * c + static_cast<std::size_t>(bar) + 3 * static_cast<std::size_t>(section.figure > 0)) % kPattern.size();
                const std::array<int, 8>& pattern = section.figure < 0 ? kQuarters : kPattern[figure];
                for (int e = 0; e < 8; ++e, ++step) {
                    const int tone = pattern[static_cast<std::size_t>(e)];
                    if (tone < 0) continue;
                    double level = (0.8 + 0.2 * wobble(step)) * (e % 4 == 0 ? 1.1 : 1.0);
                    // The theme's return climbs an octave on its last chord of each pair, a small lift.
                    const int lift = section.figure > 0 && bar == 1 && e >= 4 ? 12 : 0;
                    addPluck(pluck, start + bar * kBar + e * kBeat / 2, chord.pad[static_cast<std::size_t>(tone)] + 12 + lift,
                             0.24 * level * (lift ? 0.7 : 1.0));
                }
            }
        }

    // A few echoes of the plucks a dotted eighth apart, also round the loop.
    const long echo = kBeat * 3 / 4;
    std::vector<float> out(kLoop);
    double sum = 0;
    for (long i = 0; i < kLoop; ++i) {
        double p = pluck.at(i) + 0.30 * pluck.at(i - echo) + 0.14 * pluck.at(i - 2 * echo) + 0.06 * pluck.at(i - 3 * echo);
        double slowSwell = 1.0 + 0.12 * std::sin(kTau * 16.0 * i / kLoop);  // sixteen swells a loop, so it wraps too
        double v = pad.at(i) * slowSwell + 0.5 * p + 0.8 * bass.at(i);
        out[i] = static_cast<float>(v);
        sum += v;
    }
    // The file starts a sixteenth before the first bar, so its seam falls among decaying notes rather than on
    // the attack of the first pluck.
    std::rotate(out.begin(), out.end() - kBeat / 4, out.end());
    // No DC: a constant offset would make the level jump when the music starts and stops.
    const float mean = static_cast<float>(sum / kLoop);
    for (float& v : out) v -= mean;
    normalise(out, 0.6f);
    return out;
}

}  // namespace soundgen
