// A long random soak over every screen in the scene table: taps (mostly aimed at whatever can be pressed),
// drags, the back key, the focus keys (a keyboard's or a gamepad's), typing, waits and clock moves, from a
// seed, so any failure replays exactly. No crash and no leak (the sanitizers watch), no screen without a way
// out, and the memory the game holds at the end within 10% of what it held after the first minute of play.
// Under AddressSanitizer resident memory mostly measures the sanitizer (its shadow and its quarantine of freed
// blocks), so the figure is the heap in use, from the sanitizer's allocator or from malloc's; resident memory
// is kept beside it in the test's properties.
//   LINKLIGHT_SOAK_SEED=N LINKLIGHT_SOAK_EVENTS=N   a longer or another soak by hand.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>
// gcc says it builds for AddressSanitizer with __SANITIZE_ADDRESS__, clang 14 only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define LINKLIGHT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINKLIGHT_ASAN 1
#endif
#endif
#if defined(LINKLIGHT_ASAN)
// From the sanitizer runtime's allocator interface (gcc ships the runtime but not its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "Headless.h"
#include "PngPicture.h"
#include "TestFolder.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "platform/SdlRenderer.h"
#include "scenes/SceneTable.h"

namespace {

// Random play that stays this long on one screen has found no way out of it.
constexpr long kStuckEvents = 4000;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    char* end = nullptr;
    const long value = text ? std::strtol(text, &end, 10) : 0;
    return text && *text && end && *end == '\0' && value > 0 ? value : fallback;
}

// The bytes the game has allocated and not freed.
long heapInUseKiB() {
#if defined(LINKLIGHT_ASAN)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class Soak {
public:
    Soak(Headless& h, std::uint32_t seed) : h_(h), random_(seed) {}

    // One random event and the frames it takes.
    void event() {
        const int kind = pick(100);
        if (kind < 36) tap(aimedPoint());
        else if (kind < 50) tap(anyPoint());
        else if (kind < 63) drag();
        else if (kind < 68) post(engine::InputEvent::back());
        else if (kind < 78) post(engine::InputEvent::navigate(kFocusKeys[pick(std::size(kFocusKeys))]));
        else if (kind < 80) typing();
        else if (kind < 95) h_.frames(1 + pick(20));
        else h_.e().device().moveClock(pick(900));
    }

private:
    // The focus keys: the arrows, Tab, Shift+Tab and Enter, which a gamepad's d-pad, shoulders and A send
    // alike; the press twice as often, so the ring's controls get pressed as well as visited.
    static constexpr engine::NavKey kFocusKeys[] = {engine::NavKey::Up,   engine::NavKey::Down,     engine::NavKey::Left,
                                                    engine::NavKey::Right, engine::NavKey::Next,    engine::NavKey::Previous,
                                                    engine::NavKey::Press, engine::NavKey::Press};

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    int pick(std::size_t n) { return pick(static_cast<int>(n)); }

    engine::Vec2 anyPoint() {
        const engine::Rect v = h_.e().view().viewport;
        return {v.x + static_cast<float>(pick(static_cast<int>(v.w))), v.y + static_cast<float>(pick(static_cast<int>(v.h)))};
    }
    // The centre of a button or a collider on screen, as a player aims at what looks pressable.
    engine::Vec2 aimedPoint() {
        std::vector<const engine::GameObject*> pressable;
        for (const auto* b : h_.e().findComponents<engine::Button>()) pressable.push_back(&b->gameObject());
        for (const auto* c : h_.e().findComponents<engine::Collider>()) pressable.push_back(&c->gameObject());
        if (pressable.empty()) return anyPoint();
        const auto p = engine::screenPointOf(h_.e(), *pressable[static_cast<std::size_t>(pick(static_cast<int>(pressable.size())))]);
        return p ? *p : anyPoint();
    }
    void tap(engine::Vec2 p) { h_.tap(p); }
    void post(const engine::InputEvent& e) {
        h_.e().post(e);
        h_.frames(1);
    }
    // What a keyboard does to a text: a character, a code's piece, a stray control byte; erase, Enter, Ctrl+V.
    void typing() {
        static const char* const kTyped[] = {"2", "85K", " ", "\xC3\xA9", "\x1b[", "FE3Z-UDEJ"};
        switch (pick(4)) {
            case 0: post(engine::InputEvent::typed(kTyped[pick(std::size(kTyped))])); break;
            case 1: post(engine::InputEvent::textEdit(engine::TextEdit::Erase)); break;
            case 2: post(engine::InputEvent::textEdit(engine::TextEdit::Submit)); break;
            default: post(engine::InputEvent::textEdit(engine::TextEdit::Paste)); break;
        }
    }
    void drag() {
        engine::Vec2 at = aimedPoint();
        h_.e().post(engine::InputEvent::pointer(engine::PointerPhase::Down, at.x, at.y));
        h_.frames(1);
        for (int leg = 1 + pick(4); leg > 0; --leg) {
            const engine::Vec2 to = pick(2) ? aimedPoint() : anyPoint();
            for (int s = 1; s <= 4; ++s) {
                const engine::Vec2 p = at + (to - at) * (static_cast<float>(s) / 4);
                h_.e().post(engine::InputEvent::pointer(engine::PointerPhase::Move, p.x, p.y));
                h_.frames(1);
            }
            at = to;
        }
        h_.e().post(engine::InputEvent::pointer(engine::PointerPhase::Up, at.x, at.y));
        h_.frames(1);
    }

    Headless& h_;
    std::mt19937 random_;
};

TEST(Soak, TheHeapMeterSeesWhatIsAllocated) {
    const long before = heapInUseKiB();
    std::vector<char> held(8 << 20, 1);
    const long during = heapInUseKiB();
    EXPECT_GE(during - before, 7 * 1024) << "before " << before << " KiB, holding 8 MiB " << during << " KiB; first byte "
                                         << static_cast<int>(held[0]);
}

TEST(Soak, RandomPlayOverEveryScreenNeverCrashesLeaksOrGetsStuck) {
    const auto seed = static_cast<std::uint32_t>(envNumber("LINKLIGHT_SOAK_SEED", 20261223));
    const long events = envNumber("LINKLIGHT_SOAK_EVENTS", 20000);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(events) + " events");
    engine::log::setQuiet(true);
    GameData::getInstance() = GameData();
    Headless h;
    scenes::registerAll(h.e());
    h.load(scenes::kStartScene);
    std::set<std::string> reached{scenes::kStartScene};
    for (int frame = 0; frame < 10; ++frame, h.frames(1)) reached.insert(h.e().currentSceneName());

    // Play from the start; then each screen of the table that play never reached (one no button leads to)
    // is opened as a request from the screen before and gets its share of the rest.
    Soak soak(h, seed);
    long heapAfterAMinute = 0, residentAfterAMinute = 0;
    std::string stayingIn = h.e().currentSceneName();
    long stayedFor = 0, longestStay = 0;
    std::string longestStayIn;
    bool left = false;  // play has left the screen it was put on
    auto play = [&](long count) {
        for (long i = 0; i < count; ++i) {
            soak.event();
            const std::string& now = h.e().currentSceneName();
            reached.insert(now);
            left = left || now != stayingIn;
            stayedFor = now == stayingIn ? stayedFor + 1 : 0;
            stayingIn = now;
            if (stayedFor > longestStay) longestStay = stayedFor, longestStayIn = now;
            if (!heapAfterAMinute && h.e().time().unscaledTime() >= 60) {
                heapAfterAMinute = heapInUseKiB();
                residentAfterAMinute = residentKiB();
            }
        }
    };
    play(events / 2);
    std::vector<std::string> unreached;
    for (const std::string& screen : h.e().sceneNames())
        if (!reached.count(screen)) unreached.push_back(screen);
    for (const std::string& screen : unreached) {
        h.e().loadScene(screen);
        h.frames(2);
        stayingIn = screen;
        stayedFor = 0;
        reached.insert(screen);
        left = false;
        play((events - events / 2) / static_cast<long>(unreached.size()));
        EXPECT_TRUE(left)
            << "screen \"" << screen << "\" was never left: no way out found";
    }
    if (unreached.empty()) play(events - events / 2);
    EXPECT_LT(longestStay, kStuckEvents) << "stuck in \"" << longestStayIn << "\" for " << longestStay << " events";
    std::string seen;
    for (const std::string& screen : reached) seen += " " + screen;
    RecordProperty("screens_reached_by_play", seen);
    ASSERT_GT(heapAfterAMinute, 0);
    const long heapAtEnd = heapInUseKiB();
    RecordProperty("heap_kib_after_a_minute", std::to_string(heapAfterAMinute));
    RecordProperty("heap_kib_at_end", std::to_string(heapAtEnd));
    RecordProperty("resident_kib_after_a_minute", std::to_string(residentAfterAMinute));
    RecordProperty("resident_kib_at_end", std::to_string(residentKiB()));
    RecordProperty("game_seconds", std::to_string(static_cast<long>(h.e().time().unscaledTime())));
    EXPECT_LE(heapAtEnd, heapAfterAMinute + heapAfterAMinute / 10)
        << "the heap grew from " << heapAfterAMinute << " KiB after a minute to " << heapAtEnd << " KiB";
}

// Random play over the screens drawn offscreen in software, as a window without a graphics card draws: each
// frame repaints only what changed since the last, and now and then the picture must be the one a whole
// redraw gives, on whatever screen play has reached.
TEST(Soak, FramesRepaintedInPartsShowWhatWholeFramesShow) {
    const auto seed = static_cast<std::uint32_t>(envNumber("LINKLIGHT_SOAK_SEED", 20261224));
    // A tenth of the long soak: the walk also reaches the settings page, and a board with reduced motion
    // has no drifting lights repainted in parts, so it takes this long to gather enough such frames.
    const long events = envNumber("LINKLIGHT_SOAK_EVENTS", 20000) / 10;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(events) + " events");
    engine::log::setQuiet(true);
    GameData::getInstance() = GameData();
    const platform::PixelSize size{405, 731};
    auto renderer = platform::SdlRenderer::createOffscreen(size);
    ASSERT_TRUE(renderer);
    TestFolder folder("repaint-soak");
    Headless h(renderer.get());
    h.e().setScreenSize(size.w, size.h);
    scenes::registerAll(h.e());
    h.load(scenes::kStartScene);
    Soak soak(h, seed);
    const auto shot = [&](const char* name) {
        const auto file = folder.path / name;
        EXPECT_TRUE(renderer->savePng(file.string()));
        return readPng(file);
    };
    long compared = 0;
    for (long i = 0; i < events; ++i) {
        soak.event();
        h.e().render();
        // A frame drawn whole has nothing to compare.
        if (i % 3 != 2 || renderer->repaintedAreas() == 0) continue;
        const Picture repainted = shot("repainted.png");
        ASSERT_TRUE(h.e().render(true));
        const Picture whole = shot("whole.png");
        ASSERT_EQ(repainted.argb.size(), whole.argb.size());
        int differing = 0;
        for (std::size_t p = 0; p < whole.argb.size(); ++p) differing += repainted.argb[p] != whole.argb[p] ? 1 : 0;
        ASSERT_EQ(differing, 0) << "after event " << i << " on \"" << h.e().currentSceneName() << "\"";
        ++compared;
    }
    RecordProperty("frames_compared", std::to_string(compared));
    EXPECT_GE(compared, 20) << "too few frames repainted in parts to tell anything";
}

}  // namespace
