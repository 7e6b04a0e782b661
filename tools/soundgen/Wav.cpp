/*
 * Builds the whole WAV image in one string, header first and then the samples, and hands it to the
 * stream in a single write. The put helpers append the low byte first, the order RIFF requires,
 * whatever the host's own byte order is.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace soundgen {

namespace {

void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::string& file, const std::vector<float>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // RIFF counts what follows its own 8 bytes: the 44-byte header less 8, plus the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);  // bytes per second
    put16(out, 2);          // bytes per frame
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamped before scaling, since a louder sample would wrap to the opposite sign in 16
        // bits; 1.0 becomes 32767 and -1.0 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }

    std::ofstream f(file, std::ios::binary);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // An open that failed has already set the stream's fail state, so it is reported here too.
    if (!f) {
        std::fprintf(stderr, "soundgen: %s: cannot write the file\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace soundgen
