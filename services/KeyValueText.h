#pragma once
// The "key = text" files the game reads: the language files and the deployment settings. One pair a line;
// key and text trimmed; "\n" in a text is a line break; lines without "=" are skipped.
#include <map>
#include <string>

// Reads `text` into a map. `fileName` only names the file in log lines. Faults are logged once each, with
// the file, line and key, and the reading goes on: a key given twice keeps its first text; a line that is not
// valid UTF-8 is skipped (one line for the whole file); a line with words but no "=" is skipped; an empty
// text is kept. Blank lines and lines starting with "#" are skipped silently. Past the first five faults
// of a file the rest are counted in one closing line, and the words a line shows are cut short.
std::map<std::string, std::string> parseKeyValueText(const std::string& text, const std::string& fileName);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond U+10FFFF).
bool isValidUtf8(const std::string& text);
