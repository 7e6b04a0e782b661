// Every shipped level can be won by keys alone: from where the ring starts, arrows reach the answer's first
// node, and from each node of the answer an arrow (pressed once or again) rings the next one. The board's
// own ways (board/NodeWays) over the levels as the reader gives them, the campaign's and the rules pack's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "board/NodeWays.h"
#include "game/LevelReader.h"
#include "game/Packs.h"

namespace {

using engine::NavKey;

constexpr NavKey kArrows[] = {NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right};

struct Level {
    nodeways::Board board;
    std::vector<std::size_t> answer;  // node indices
};

Level boardOf(const LevelData& data) {
    Level l;
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        l.board.nodes.push_back({data.nodes[i].x, data.nodes[i].y});
        byName.emplace(data.nodes[i].name, i);
    }
    l.board.joined = nodeways::joinedOf(data, data.nodes.size());
    for (const std::string& n : data.answer) l.answer.push_back(byName.at("node_" + n));
    return l;
}

// Whether some arrow, pressed once or again, rings `to` from `from`: before the stroke (no `current`) from
// where the ring starts, during it from the stroke's node.
bool arrowRings(const Level& l, std::optional<std::size_t> current, std::size_t from, std::size_t to) {
    for (NavKey k : kArrows) {
        std::size_t ringed = from;
        for (std::size_t press = 0; press <= l.board.nodes.size(); ++press) {
            const auto next = nodeways::next(l.board, current, from, ringed, k, press > 0);
            if (!next) break;
            ringed = *next;
            if (ringed == to) return true;
        }
    }
    return false;
}

std::vector<std::string> lines(const char* file) {
    std::ifstream in(std::string(LINKLIGHT_RESOURCE_DIR) + "/" + file + ".txt");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

class ShippedByKeys : public ::testing::TestWithParam<const LevelPack*> {};

TEST_P(ShippedByKeys, EveryLevelIsWonByKeysAlone) {
    const std::vector<std::string> file = lines(GetParam()->file);
    ASSERT_EQ(static_cast<int>(file.size()), GetParam()->total);
    for (std::size_t i = 0; i < file.size(); ++i) {
        const Level l = boardOf(readLevelLine(file[i], static_cast<int>(i)));
        ASSERT_GE(l.answer.size(), 2u) << "level " << i + 1;
        const std::size_t first = *nodeways::firstNode(l.board);
        EXPECT_TRUE(first == l.answer.front() || arrowRings(l, std::nullopt, first, l.answer.front()))
            << "level " << i + 1 << ": the arrows never ring the answer's first node";
        for (std::size_t s = 1; s < l.answer.size(); ++s)
            EXPECT_TRUE(arrowRings(l, l.answer[s - 1], l.answer[s - 1], l.answer[s])) << "level " << i + 1 << ": no arrow rings the answer's node "
                                                                      << s + 1 << " from the one before";
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedByKeys, ::testing::Values(&packs::campaign, &packs::rules),
                         [](const auto& info) { return info.param == &packs::campaign ? std::string("Campaign") : std::string("Rules"); });

}  // namespace
