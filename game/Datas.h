#pragma once
// The level file, loaded afresh for every board build and cut into lines.
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Singleton.h"

class Datas : public Singleton<Datas> {
public:
    std::optional<engine::TextResource> datas;

    // The level lines of the pack being played ("datas/datas" for the campaign; see levelLines). A missing file gives no lines (the loader has logged it).
    std::vector<std::string> getData();
};

// Splits at every line feed; a text ending with one gives an empty last line.
std::vector<std::string> splitLines(const std::string& text);
// A level file's lines: split at every line feed, nothing trimmed and empty lines kept, except the empty piece
// after a final line feed, which is no level.
std::vector<std::string> levelLines(const std::string& text);
