#pragma once
// Where the player's own figures are kept: each one a row with a number of its own and its text (the game writes
// a figure's share code there; the book does not read it). Every change is durable when the call says so.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct KeptFigure {
    std::int64_t id = 0;  // 1 and up, never reused while the book lasts
    std::string text;
};

class FigureBook {
public:
    virtual ~FigureBook() = default;
    // Writes the figure: a new row when id is 0, else over the row of that id (made again if it has gone). The
    // row's id, or 0 when nothing was written (the book logs why).
    virtual std::int64_t put(std::int64_t id, const std::string& text) = 0;
    // True when the row is gone (or never was).
    virtual bool remove(std::int64_t id) = 0;
    // Every row, oldest first. A row whose text cannot be read as text is logged and left out.
    virtual std::vector<KeptFigure> all() const = 0;
};

// Figures for this run only: tests, and a game without a folder for its data.
class MemoryFigureBook : public FigureBook {
public:
    std::int64_t put(std::int64_t id, const std::string& text) override;
    bool remove(std::int64_t id) override;
    std::vector<KeptFigure> all() const override;

private:
    std::map<std::int64_t, std::string> rows_;
    std::int64_t last_ = 0;
};

}  // namespace engine
