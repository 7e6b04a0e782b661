#include "app/web/BrowserSession.h"

#include <emscripten.h>

#include <string>

#include "app/FrameLoop.h"
#include "engine/Log.h"

namespace app::web {

namespace {

struct Page {
    std::unique_ptr<Session> session;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<ScriptRunner> script;
    ParsedScript parsed;
};

// The page's one game; it stays for the page's life (the browser never runs main's return path's cleanup).
Page& page() {
    static Page p;
    return p;
}

// The page waits for the copy of the saves to finish, then writes the end line on the console.
void ended(int status) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.linklightEnded($0); }, status);
}

void frame() {
    Page& p = page();
    if (p.script) {
        // The player's own input is not mixed into a script.
        p.session->host->input().pump([](const engine::InputEvent&) {});
        if (!p.script->next()) ended(p.script->status());
        return;
    }
    if (!p.loop->pass()) {
        p.loop->report();
        ended(0);
    }
}

}  // namespace

void handOff(std::unique_ptr<Session> session, const Options& o, std::optional<ParsedScript> script) {
    Page& p = page();
    p.session = std::move(session);
    engine::Engine& e = *p.session->engine;
    if (!script) {
        p.loop = std::make_unique<FrameLoop>(e, *p.session->host, o.headless);
    } else if (!script->ok()) {
        engine::log::write(script->error);
        EM_ASM({ Module.linklightEnded(2); });
        return;
    } else {
        p.parsed = std::move(*script);
        p.script = std::make_unique<ScriptRunner>(e, [&e](const std::string& file) { return e.screenshot(file); });
        p.script->afterFrame = [&e] { e.render(); };
        // A dump is one console line: "dump FILE" and the objects as compact JSON.
        p.script->onDump = [](const std::string& file, const nlohmann::json& objects) {
            engine::log::write("dump " + file + " " + objects.dump());
        };
        p.script->start(p.parsed, o.script);
    }
    // One pass per browser frame (requestAnimationFrame), which the browser stops for a hidden tab.
    emscripten_set_main_loop(frame, 0, false);
}

}  // namespace app::web
