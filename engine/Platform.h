#pragma once
// The seam between the engine and the machine it runs on. The SDL2 layer implements these interfaces for the
// game; the tests use the quiet ones in engine/NullPlatform.h. Nothing here names SDL.
#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The resource name it was loaded by ("sound/click"); two sources play the same sound when their clips' names
    // match. Set by the resource cache; empty for a clip loaded straight from a backend.
    std::string name;
};

// The longest text drawn, in bytes: a longer one is drawn cut to it. A label or a few sentences is far
// shorter, and the time to lay a text out grows steeply with its length (a megabyte took minutes).
inline constexpr std::size_t kMaxTextBytes = 1024;

// The first `bytes` bytes of UTF-8 text or fewer, ending on a whole character.
inline std::string_view cutText(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    // Back over continuation bytes to the start of the character the cut falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One textured (or, without texture, solid) rectangle on screen. Screen pixels: origin top-left, y down.
struct Quad {
    Rect dst;             // the unrotated rectangle
    Vec2 pivot;           // the point it turns about, relative to dst's top-left corner
    float angle = 0;      // degrees, clockwise on screen
    float border = 0;     // nine-slice border in texture pixels (0: stretch the whole picture); unrotated quads only
    float borderScale = 1;  // screen pixels per texture pixel for the nine-slice border

    bool turned() const { return std::fmod(angle, 360.0f) != 0.0f; }
    // The rectangle around dst once turned about the pivot.
    Rect turnedBounds() const {
        if (!turned()) return dst;
        const float rad = angle / kRadToDeg, c = std::cos(rad), s = std::sin(rad);
        const Vec2 about{dst.x + pivot.x, dst.y + pivot.y};
        float x0 = about.x, y0 = about.y, x1 = about.x, y1 = about.y;
        for (const Vec2 corner : {Vec2{dst.x, dst.y}, Vec2{dst.x + dst.w, dst.y}, Vec2{dst.x, dst.y + dst.h},
                                  Vec2{dst.x + dst.w, dst.y + dst.h}}) {
            const float dx = corner.x - about.x, dy = corner.y - about.y;
            const float x = about.x + dx * c - dy * s, y = about.y + dx * s + dy * c;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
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
    // Moves a quad and its tint to the values this renderer draws it with (a renderer that places pictures on
    // whole pixels and tints in steps of 1/255 draws a picture moved by a fraction of a pixel as it stood), so
    // frames that differ by less than that compare equal and nothing is drawn again for them. Drawn after
    // settling, a quad gives exactly the pixels it gave before.
    virtual void settle(const Texture* texture, Quad& quad, Color& tint) const { (void)texture, (void)quad, (void)tint; }
    // The part of a picture, in its own pixels, where every pixel is opaque, so that drawn straight at full
    // alpha it hides whatever lies under that part; empty where that is not known (not decoded yet).
    virtual Rect opaqueCore(const Texture* texture) const {
        (void)texture;
        return {};
    }
    // Draws text inside box (wrapped at its width), aligned as asked; past kMaxTextBytes, cut.
    virtual void drawText(const Font* font, std::string_view utf8, float pixelSize, Rect box, TextAlign align, Color color) = 0;
    // Shows the frame.
    virtual void endFrame() = 0;
    // Whether the last frame stays in place until the next is drawn, so a frame that changed only in spots may
    // repaint just those (beginArea) instead of starting whole.
    virtual bool keepsFrame() const { return false; }
    // Repaints `area` (screen pixels) of the kept frame: fills it with `clear` and cuts what is drawn until the
    // next beginArea or endFrame to it, within any cut setClip asks for. One frame may repaint several areas.
    virtual void beginArea(Color clear, Rect area) { (void)clear, (void)area; }
    // A renderer that keeps its frame may also keep a copy of a frame part-way through its drawing (keepUnder,
    // after the commands the coming frames share), and start a later frame from that copy instead of from its
    // clear colour (beginFromKept), so only what lies over it is drawn again: a fade's mask, a sliding panel.
    // False when it cannot (and for a copy made at another size).
    virtual bool keepUnder() { return false; }
    virtual bool beginFromKept() { return false; }
    // The rectangle drawText would cover with this text.
    virtual Rect textBounds(const Font* font, std::string_view utf8, float pixelSize, Rect box, TextAlign align) {
        (void)font, (void)utf8, (void)pixelSize, (void)align;
        return box;
    }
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

// The system the game runs on, for the few things that differ by system (the store links).
enum class PlatformId { Desktop, Android, IPhone, WindowsPhone8 };

// What the device can tell or do beyond drawing and sound.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual PlatformId platformId() const { return PlatformId::Desktop; }
    // The player's preferred language as a lower-case code ("fr", "en", ...), "" when unknown.
    virtual std::string preferredLanguage() const = 0;
    virtual bool networkReachable() const = 0;
    virtual bool openUrl(const std::string& url) = 0;
    // Seconds since the epoch, local time.
    virtual std::int64_t localClockSeconds() const = 0;
    // Where a link opens the game: the page it is played in, without its query ("https://host/linklight/");
    // empty for a game installed on the machine, which no link reaches.
    virtual std::string pageAddress() const { return {}; }
    // Tells the player's screen reader, where the machine gives the game one (the browser's page), what the
    // screen now shows, in `language` (a code as above); elsewhere nothing.
    virtual void announce(const std::string& text, const std::string& language) { (void)text, (void)language; }
};

// The system's clipboard, for text the player copies out of the game (a figure's code) or pastes into it.
class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    // Hands text to the clipboard; false when the system would not take it.
    virtual bool setText(const std::string& text) = 0;
    // The text the clipboard holds; empty when it holds none or the system will not say.
    virtual std::string text() const = 0;
};

class MainThreadQueue;

// The platform's leaderboard and achievement service. Every result handler runs on the engine's main thread,
// posted to the queue given to attach: never inside the call that asked, at the earliest on the next frame step.
class SocialService {
public:
    virtual ~SocialService() = default;
    // The engine attaches the services it is given when it is made, and detaches them when it goes; a result that
    // arrives with no queue attached is dropped.
    virtual void attach(MainThreadQueue& queue) = 0;
    virtual void detach() = 0;

    // Signs the local player in; true when signed in.
    virtual void authenticate(std::function<void(bool)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void loadFriends(std::function<void(bool)> done) = 0;
    // The friend list of the last successful loadFriends.
    virtual std::vector<std::string> friends() const = 0;
    // Achievement ids, and their descriptions.
    virtual void loadAchievements(std::function<void(std::vector<std::string>)> done) = 0;
    virtual void loadAchievementDescriptions(std::function<void(std::vector<std::string>)> done) = 0;
    virtual void reportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) = 0;
    virtual void reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) = 0;
    // The platform's own pages, shown over the game.
    virtual void showLeaderboard() = 0;
    virtual void showAchievements() = 0;
};

// Advertising. A request carries no targeting and no extras; the standard banner size is the only one the game uses.
struct AdRequest {};
enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };
struct AdError {
    std::string message;
};

// A banner at an edge of the screen. The service shows it when an ad has loaded into it. Events arrive through the
// slots, on the main thread like every result; an empty slot is skipped.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Removes it from the screen for good; no event follows.
    virtual void destroy() = 0;
    // What the service says about the ad it holds; empty when none has loaded.
    virtual std::string responseInfo() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void(std::int64_t value, const std::string& currency)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;  // full-screen content opened from the banner
    std::function<void()> onClosed;
};

// A full-screen ad, loaded ahead and shown once.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual bool canShow() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;

    std::function<void(std::int64_t value, const std::string& currency)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToOpen;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void attach(MainThreadQueue& queue) = 0;
    virtual void detach() = 0;

    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    // The completion gets the ad, or none and the error.
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)> done) = 0;
};

}  // namespace engine
