#include "StrokeSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "Wav.h"

namespace soundgen {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTau = 2 * kPi;

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// A smooth attack (no click at the start) and a raised-cosine tail (none at the end).
void shape(std::vector<float>& s, double attack, double tail) {
    const int a = std::min<int>(samplesFor(attack), static_cast<int>(s.size()));
    for (int i = 0; i < a; ++i) s[i] *= static_cast<float>(std::pow(std::sin(0.5 * kPi * i / a), 2));
    const int n = std::min<int>(samplesFor(tail), static_cast<int>(s.size()));
    for (int i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / n));
}

void toPeak(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

// A glassy mallet: the fundamental with a quieter octave and twelfth, the upper partials dying first.
void addMallet(std::vector<float>& out, double start, double note, double level, double decay) {
    const double f = midiHz(note);
    for (int i = samplesFor(start); i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        const double v = std::exp(-t / decay) * std::sin(kTau * f * t) + 0.25 * std::exp(-t / (0.5 * decay)) * std::sin(kTau * 2 * f * t) +
                         0.08 * std::exp(-t / (0.3 * decay)) * std::sin(kTau * 3 * f * t);
        out[i] += static_cast<float>(level * v * (1 - std::exp(-t / 0.002)));
    }
}

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

}  // namespace

std::vector<float> strokeStart() {
    // A soft, high tap: shorter and quieter than the button click, so it reads as touching the board.
    std::vector<float> out(samplesFor(0.05));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(std::exp(-t / 0.008) * (std::sin(kTau * 2200 * t) + 0.4 * std::sin(kTau * 3300 * t)));
    }
    shape(out, 0.001, 0.012);
    toPeak(out, 0.2f);
    return out;
}

std::vector<float> strokeLink(int degree) {
    degree = std::clamp(degree, 0, kStrokeScaleNotes - 1);
    const int note = 72 + 12 * (degree / 7) + kMajor[static_cast<size_t>(degree % 7)];
    std::vector<float> out(samplesFor(0.32));
    addMallet(out, 0, note, 1.0, 0.07);
    shape(out, 0.002, 0.08);
    toPeak(out, 0.18f);
    return out;
}

std::vector<float> strokeFail() {
    // A low, dull thud sliding down a fourth: unlike any note of the climbing scale.
    std::vector<float> out(samplesFor(0.45));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = midiHz(45 - 5 * std::min(1.0, t / 0.25));
        phase += kTau * f / kRate;
        const double body = std::sin(phase) + 0.35 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
        out[i] = static_cast<float>(std::exp(-t / 0.16) * body);
    }
    shape(out, 0.004, 0.1);
    toPeak(out, 0.42f);
    return out;
}

std::vector<float> strokeDone() {
    // C major with an added ninth, strummed upwards, two octaves above the scale's start.
    std::vector<float> out(samplesFor(0.9));
    constexpr std::array<int, 4> chord{84, 88, 91, 98};
    for (size_t k = 0; k < chord.size(); ++k) addMallet(out, 0.018 * k, chord[k], 1.0, 0.22);
    shape(out, 0.002, 0.2);
    toPeak(out, 0.2f);
    return out;
}

bool writeStrokeSounds(const std::filesystem::path& folder) {
    const auto write = [&folder](const std::string& name, const std::vector<float>& samples) {
        return writeWav((folder / (name + ".wav")).string(), samples);
    };
    bool ok = write("stroke_start", strokeStart()) && write("stroke_fail", strokeFail()) && write("stroke_done", strokeDone());
    for (int degree = 0; degree < kStrokeScaleNotes; ++degree)
        ok = write("stroke_link_" + std::to_string(degree + 1), strokeLink(degree)) && ok;
    return ok;
}

}  // namespace soundgen
