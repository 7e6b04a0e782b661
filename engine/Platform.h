#pragma once
// The seam between the engine and the machine it runs on. The SDL2 layer implements these interfaces for the
// game; the tests use the quiet ones in engine/NullPlatform.h. Nothing here names SDL.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// A decoded picture, owned by the renderer that made it.
struct Texture {
    virtual ~Texture() = default;
    int width = 0;
    int height = 0;
};

// A loaded typeface; the renderer draws text with it at any pixel size.
struct Font {
    virtual ~Font() = default;
};

// A decoded sound, owned by the audio backend that made it.
struct AudioClip {
    virtual ~AudioClip() = default;
    float lengthSeconds = 0;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One textured (or, without texture, solid) rectangle on screen. Screen pixels: origin top-left, y down.
struct Quad {
    Rect dst;             // the unrotated rectangle
    Vec2 pivot;           // the point it turns about, relative to dst's top-left corner
    float angle = 0;      // degrees, clockwise on screen
    float border = 0;     // nine-slice border in texture pixels (0: stretch the whole picture); unrotated quads only
    float borderScale = 1;  // screen pixels per texture pixel for the nine-slice border
    friend bool operator==(const Quad&, const Quad&) = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Loading gives none (and writes a log line) when the file cannot be read or decoded.
    virtual std::shared_ptr<Texture> loadTexture(const std::string& file) = 0;
    virtual std::shared_ptr<Font> loadFont(const std::string& file) = 0;
    // Starts a frame filled with `clear`, uncut.
    virtual void beginFrame(Color clear) = 0;
    // Cuts what is drawn next to `clip` (screen pixels); none draws over the whole output again.
    virtual void setClip(std::optional<Rect> clip) = 0;
    virtual void drawQuad(const Texture* texture, const Quad& quad, Color tint) = 0;
    // Draws text inside box (wrapped at its width), aligned as asked.
    virtual void drawText(const Font* font, std::string_view utf8, float pixelSize, Rect box, TextAlign align, Color color) = 0;
    // Shows the frame.
    virtual void endFrame() = 0;
    // Writes the frame drawn so far as a PNG; false (and a log line) on failure. In a window, call it before
    // endFrame: once shown, the frame may be gone.
    virtual bool savePng(const std::string& file) = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::shared_ptr<AudioClip> loadClip(const std::string& file) = 0;
    // Starts a voice and returns its id, or -1 when nothing could be played.
    virtual int play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
};

// Integer and text values by key. Every write is durable when the call returns; reads come from memory.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // A key holding the other kind of value reads as the default.
    virtual int getInt(const std::string& key, int fallback) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
};

// What the device can tell or do beyond drawing and sound.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    // The player's preferred language as a lower-case code ("fr", "en", ...), "" when unknown.
    virtual std::string preferredLanguage() const = 0;
    virtual bool networkReachable() const = 0;
    virtual bool openUrl(const std::string& url) = 0;
    // Seconds since the epoch, local time.
    virtual std::int64_t localClockSeconds() const = 0;
};

}  // namespace engine
