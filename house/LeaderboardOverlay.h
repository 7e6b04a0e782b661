#pragma once
// The local leaderboard page: a panel over the current screen listing the best totals with their dates, in
// the game's language, closed by its button or the back key.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ScoreBook.h"

class LeaderboardOverlay : public engine::ComponentOf<LeaderboardOverlay> {
public:
    static constexpr int kRows = 10;
    // Opens the page over the current screen (a page already open is replaced).
    static void open(engine::Engine& e, const std::vector<engine::ScoreEntry>& best);
    void close();
};

// "YYYY-MM-DD ..." written with the language's "dateFormat" ("{d}/{m}/{y}"); other texts as they are.
std::string localizedDate(const std::string& at);
