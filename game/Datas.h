#pragma once
// The level file, loaded afresh for every board build and cut into lines.
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "services/Singleton.h"

class Datas : public Singleton<Datas> {
public:
    std::optional<engine::TextResource> datas;

    // The whole text of "datas/datas" split at every line feed; nothing trimmed, empty lines kept.
    // A missing file gives no lines (the loader has logged it).
    std::vector<std::string> getData();
};

// Splits at every line feed; a text ending with one gives an empty last line.
std::vector<std::string> splitLines(const std::string& text);
