#pragma once
// The level file, read and cut into lines on the play screen's first board build and kept while it lasts.
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Singleton.h"

class Datas : public Singleton<Datas> {
public:
    // The level lines of the pack being played ("datas/datas" for the campaign; see levelLines), read on the
    // first call for that pack and kept; a figure being played (a code, the daily) is its one line. A missing
    // file gives no lines (the loader has logged it).
    const std::vector<std::string>& getData();

private:
    std::string linesFrom_;  // the file lines_ came from
    std::optional<std::vector<std::string>> lines_;
    std::vector<std::string> figure_;  // a figure from a code or the daily, when one is played
};

// Splits at every line feed; a text ending with one gives an empty last line.
std::vector<std::string> splitLines(const std::string& text);
// A level file's lines: split at every line feed, nothing trimmed and empty lines kept, except the empty piece
// after a final line feed, which is no level.
std::vector<std::string> levelLines(const std::string& text);
