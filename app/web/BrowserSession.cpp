#include "app/web/BrowserSession.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "app/FrameLoop.h"
#include "app/ScriptRunner.h"
#include "engine/Log.h"

namespace app::web {

namespace {

struct Session {
    std::unique_ptr<platform::SdlHost> host;
    std::unique_ptr<engine::Engine> engine;
    std::optional<FrameLoop> loop;
    std::unique_ptr<ScriptRunner> script;
};

// The one running game of the page; it stays for the page's life.
Session& session() {
    static Session s;
    return s;
}

// The page waits for the copy of the saves to finish, then says so on the console.
void ended(int status) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.linklightEnded($0); }, status);
}

void frame() {
    Session& s = session();
    if (s.script) {
        // The player's own input is not mixed into a script.
        s.host->input().pump([](const engine::InputEvent&) {});
        if (!s.script->next()) ended(s.script->status());
        return;
    }
    if (!s.loop->pass()) ended(0);
}

}  // namespace

void handOff(std::unique_ptr<platform::SdlHost> host, std::unique_ptr<engine::Engine> engine, const Options& o) {
    Session& s = session();
    s.host = std::move(host);
    s.engine = std::move(engine);
    engine::Engine& e = *s.engine;
    if (o.script.empty()) {
        s.loop.emplace(e, *s.host, o.headless);
    } else {
        const ParsedScript parsed = readScript(o.script);
        if (!parsed.ok()) {
            engine::log::write(parsed.error);
            ended(2);
            return;
        }
        s.script = std::make_unique<ScriptRunner>(e, [&e](const std::string& file) { return e.screenshot(file); });
        s.script->afterFrame = [&e] { e.render(); };
        s.script->onDump = [](const std::string& file, const nlohmann::json& objects) {
            engine::log::write("dump " + file + " " + objects.dump());
        };
        s.script->start(parsed, o.script);
    }
    // One pass per browser frame (requestAnimationFrame); the browser rests a hidden tab by itself.
    emscripten_set_main_loop(frame, 0, false);
}

}  // namespace app::web
