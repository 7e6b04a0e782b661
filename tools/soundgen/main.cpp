// soundgen: synthesises every sound of the game into a folder of WAV files.
// Usage: soundgen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Sounds.h"
#include "StrokeSounds.h"
#include "Wav.h"

// Exits with 2 on wrong usage and 1 when the folder or a sound could not be written, so a build
// script can stop on either.
int main(int argc, char** argv) {
    using namespace soundgen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: %s: cannot make the folder: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    // Holds the functions, not their samples: each sound is synthesised when its turn comes and
    // its buffer freed before the next.
    const std::vector<std::pair<const char*, std::function<std::vector<float>()>>> sounds{
        {"click", click}, {"push", push}, {"win", win}, {"bgmusic", bgmusic}};
    int failures = 0;
    for (const auto& [name, make] : sounds)
        if (!writeWav((out / (std::string(name) + ".wav")).string(), make())) ++failures;
    // The strokes count as one failure however many of their files fail.
    if (!writeStrokeSounds(out)) ++failures;
    return failures == 0 ? 0 : 1;
}
