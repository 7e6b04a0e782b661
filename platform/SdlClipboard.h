#pragma once
// The system's clipboard through SDL, for a game in a window (a headless run keeps its own, and never
// touches the player's).
#include <string>

#include "engine/Platform.h"

namespace platform {

class SdlClipboard : public engine::ClipboardBackend {
public:
    bool setText(const std::string& text) override;
    std::string text() const override;
};

}  // namespace platform
