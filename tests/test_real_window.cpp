// The game in a real X window, played as a person would: its own Xvfb server (never the player's display),
// the renderer the game picks there (software, repainting what changes: Xvfb has no graphics card), and
// xdotool for the mouse. Plain clicks on the main menu's start and on level 1, then the first level's stroke
// as a mouse drag across its nodes; the level must be won, by the stored progress in prefs.db and by the
// picture. Every position, and the picture expected at each stage, comes from a
// headless run of the same steps at the window's size (the inspector's dump and the script's shots).
#include <gtest/gtest.h>

#include "PngPicture.h"
#include "TestFolder.h"
#include "engine/ScreenFade.h"  // before X11's headers, whose macros (None) would rename its names
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// A child process started with its own environment changes; stopped (and reaped) when it goes.
class Child {
public:
    Child(std::vector<std::string> argv, const std::function<void()>& inChild = nullptr) {
        pid_ = fork();
        if (pid_ == 0) {
            if (inChild) inChild();
            std::vector<char*> args;
            for (auto& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ <= 0 || exited_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return pid_; }
    // The exit status once it has ended within `limit`; none if it is still running.
    std::optional<int> waitExit(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

bool onPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

struct Mean {
    double r = 0, g = 0, b = 0;
};

// The mean colour of a box of a picture.
Mean meanOf(const Picture& pic, Box box) {
    Mean sum;
    int n = 0;
    for (int y = std::max(0, box.y); y < std::min(pic.h, box.y + box.h); ++y)
        for (int x = std::max(0, box.x); x < std::min(pic.w, box.x + box.w); ++x) {
            const Rgb c = pic.at(x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

bool alike(Mean a, Mean b, double tolerance) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

// Two pictures show the same in a box: every cell of a 4 x 4 grid over it has about the same colour (the
// window draws with OpenGL, the headless run in software, so pixels differ a little).
bool sameIn(const Picture& a, const Picture& b, Box box, double tolerance = 20) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const Box cell{box.x + box.w * col / 4, box.y + box.h * row / 4, std::max(1, box.w / 4), std::max(1, box.h / 4)};
            if (!alike(meanOf(a, cell), meanOf(b, cell), tolerance)) return false;
        }
    return true;
}

class RealWindow : public ::testing::Test {
protected:
    TestFolder folder{"window"};
    const fs::path dir = folder.path;
    std::unique_ptr<Child> xvfb;
    std::string display;
    Display* x = nullptr;

    void SetUp() override {
        if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb cannot run here: it is not installed (scripts/setup installs it)";
        ASSERT_TRUE(onPath("xdotool")) << "xdotool is missing (scripts/setup installs it)";
        // Xvfb picks a free display itself and writes its number to the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::string fd = std::to_string(fds[1]);
        xvfb = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                                       [&] {
                                           close(fds[0]);
                                           freopen("/dev/null", "w", stderr);
                                       });
        close(fds[1]);
        std::string number;
        char c = 0;
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(fds[0], &ready);
        timeval wait{10, 0};
        if (select(fds[0] + 1, &ready, nullptr, nullptr, &wait) > 0)
            while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) GTEST_SKIP() << "Xvfb cannot run here: it did not start a display within 10 s";
        display = ":" + number;
        x = XOpenDisplay(display.c_str());
        if (!x) GTEST_SKIP() << "Xvfb cannot run here: its display " << display << " cannot be opened";
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
    }

    std::string xdotool(const std::string& args) { return output("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null"); }

    // The window's part of the screen, as the player sees it now.
    Picture grab(Box w) {
        Picture pic;
        XImage* im = XGetImage(x, DefaultRootWindow(x), w.x, w.y, static_cast<unsigned>(w.w), static_cast<unsigned>(w.h), AllPlanes, ZPixmap);
        if (!im) return pic;
        pic.w = w.w;
        pic.h = w.h;
        for (int yy = 0; yy < w.h; ++yy)
            for (int xx = 0; xx < w.w; ++xx) pic.argb.push_back(0xFF000000u | (XGetPixel(im, xx, yy) & 0xFFFFFFu));
        XDestroyImage(im);
        return pic;
    }
    // Waits until the window shows, in `box`, what the headless run showed there, and has stopped changing
    // (a screen fading in drops the clicks it gets).
    bool waitUntilLike(Box window, const Picture& expected, Box box, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        Picture before;
        while (std::chrono::steady_clock::now() < end) {
            Picture now = grab(window);
            if (sameIn(now, expected, box) && !before.argb.empty() && sameIn(now, before, {0, 0, window.w, window.h}, 1))
                return true;
            before = std::move(now);
            std::this_thread::sleep_for(250ms);
        }
        return false;
    }
};

// The screen box of the active object with that name in a dump.
std::optional<Box> boxOf(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump)
        if (o.value("name", "") == name && o.value("active", false) && o.contains("screen")) {
            const auto& s = o["screen"];
            Box b{static_cast<int>(std::lround(s[0].get<double>())), static_cast<int>(std::lround(s[1].get<double>())),
                  static_cast<int>(std::lround(s[2].get<double>())), static_cast<int>(std::lround(s[3].get<double>()))};
            // A world object's entry is its centre alone: look at a small square around it.
            if (b.w == 0 && b.h == 0) b = {b.x - 12, b.y - 12, 24, 24};
            return b;
        }
    return std::nullopt;
}

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

int storedInt(const fs::path& db, const std::string& key) {
    sqlite3* conn = nullptr;
    int value = -1;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(conn, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(conn);
    return value;
}

// The answer of level 1 as node numbers, from the shipped level file.
std::vector<int> firstLevelPath() {
    std::ifstream in(fs::path(LINKLIGHT_RESOURCE_DIR) / "datas" / "datas.txt");
    std::string line;
    std::getline(in, line);
    const auto level = nlohmann::json::parse(line, nullptr, false);
    std::vector<int> path;
    if (level.is_array() && level.size() == 3)
        for (const auto& n : level[2]) path.push_back(n.get<int>());
    return path;
}

}  // namespace

TEST_F(RealWindow, FromTheMainMenuToAWonFirstLevelWithTheMouse) {
    // The game, as the player starts it: no scene asked for, the start-up's splash first.
    Child game({LINKLIGHT_EXE, "--data-dir", (dir / "data").string(), "--log", (dir / "run.log").string()}, [&] {
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");  // the tests' dummy driver; this one is a real X window
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The GL driver's own allocations are unloaded before the leak check could name their library.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        freopen((dir / "stderr.txt").c_str(), "w", stderr);
    });
    const std::string id = xdotool("search --sync --onlyvisible --pid " + std::to_string(game.pid()));
    ASSERT_FALSE(id.empty()) << "no window appeared";
    const std::string window = id.substr(0, id.find('\n'));
    std::istringstream geometry(xdotool("getwindowgeometry --shell " + window));
    Box w;
    for (std::string line; std::getline(geometry, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int v = std::atoi(line.c_str() + eq + 1);
        if (key == "X") w.x = v;
        else if (key == "Y") w.y = v;
        else if (key == "WIDTH") w.w = v;
        else if (key == "HEIGHT") w.h = v;
    }
    ASSERT_GT(w.w, 0);
    EXPECT_GE(w.x, 0) << "the window opens whole on the screen";
    EXPECT_GE(w.y, 0);
    EXPECT_LE(w.x + w.w, 1280);
    EXPECT_LE(w.y + w.h, 1024);
    EXPECT_NEAR(w.h, 0.8 * 1024, 2) << "the first size is 80% of the usable height";

    // The same steps headless, at the window's size: where everything is, and what each stage looks like.
    const std::vector<int> path = firstLevelPath();
    ASSERT_GE(path.size(), 2u);
    std::string drag = "drag";
    for (int n : path) drag += " @node_" + std::to_string(n);
    std::ofstream(dir / "steps.txt") << "waitsec 4\ndump menu.json\nshot menu.png\n"
                                     << "tap @btnStart\nwaitsec 3\ndump levels.json\nshot levels.png\n"
                                     << "tap @level1\nwaitsec 3\ndump board.json\nshot board.png\n"
                                     << drag << "\nwaitsec 3\ndump won.json\nshot won.png\n";
    const std::string headless = "cd '" + dir.string() + "' && '" + LINKLIGHT_EXE + "' --headless --size " +
                                 std::to_string(w.w) + "x" + std::to_string(w.h) +
                                 " --data-dir ref --log ref.log --script steps.txt >ref.out 2>&1";
    ASSERT_EQ(std::system(headless.c_str()), 0) << "the headless run of the same steps failed; see ref.log";
    ASSERT_EQ(storedInt(dir / "ref" / "prefs.db", "levelPassed"), 1) << "the headless run did not win level 1";

    const auto click = [&](const std::string& dumpFile, const std::string& name) {
        const auto b = boxOf(readJson(dir / dumpFile), name);
        ASSERT_TRUE(b) << name << " is not in " << dumpFile;
        xdotool("mousemove --window " + window + " " + std::to_string(b->cx()) + " " + std::to_string(b->cy()) + " click 1");
    };
    const auto stage = [&](const char* shot, const std::string& dumpFile, const std::string& name) {
        const auto b = boxOf(readJson(dir / dumpFile), name);
        ASSERT_TRUE(b) << name << " is not in " << dumpFile;
        EXPECT_TRUE(waitUntilLike(w, readPng(dir / shot), *b, 15s)) << "the window never showed " << name << " as " << shot << " does";
        // A screen takes presses once its opening fade is over, and the fade's last moments already look like
        // the screen itself (a fast build gets there sooner): a player's press comes after them.
        std::this_thread::sleep_for(std::chrono::duration<float>(engine::ScreenFade::kSeconds));
    };

    stage("menu.png", "menu.json", "btnStart");
    click("menu.json", "btnStart");
    stage("levels.png", "levels.json", "level1");
    click("levels.json", "level1");
    stage("board.png", "board.json", "node_" + std::to_string(path[0]));

    // The stroke: pressed on the first node, moved in small steps through the others, released.
    const nlohmann::json board = readJson(dir / "board.json");
    std::string moves;
    std::optional<Box> last;
    for (int n : path) {
        const auto b = boxOf(board, "node_" + std::to_string(n));
        ASSERT_TRUE(b);
        if (!last) {
            moves += "mousemove --window " + window + " " + std::to_string(b->cx()) + " " + std::to_string(b->cy()) + " mousedown 1 sleep 0.1 ";
        } else {
            for (int i = 1; i <= 12; ++i) {
                const int px = last->cx() + (b->cx() - last->cx()) * i / 12, py = last->cy() + (b->cy() - last->cy()) * i / 12;
                moves += "mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py) + " sleep 0.03 ";
            }
        }
        last = b;
    }
    xdotool(moves + "mouseup 1");

    const auto panel = boxOf(readJson(dir / "won.json"), "PanelWin");
    ASSERT_TRUE(panel) << "the headless run shows no win panel";
    EXPECT_TRUE(waitUntilLike(w, readPng(dir / "won.png"), *panel, 15s)) << "the window never showed the win panel";
    EXPECT_EQ(storedInt(dir / "data" / "prefs.db", "levelPassed"), 1) << "winning level 1 unlocks level 2";
    EXPECT_GT(storedInt(dir / "data" / "prefs.db", "levelScore_0"), 0) << "the win's score is stored";

    xdotool("key --window " + window + " ctrl+q");
    EXPECT_EQ(game.waitExit(10s), std::optional<int>(0)) << "Ctrl+Q ends the game cleanly";
}
