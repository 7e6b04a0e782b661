#pragma once
// The player's figures in the preference store's own file, in a table of their own:
//   CREATE TABLE figures(id INTEGER PRIMARY KEY, code TEXT)
// Each change is one committed statement, so a kill keeps every edit that returned. A write that fails is
// logged and told as the store's own are, and the editor's next change writes the whole figure again. When
// the store keeps its values in memory only, so do the figures.
#include "engine/FigureBook.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferences;

class SqliteFigures : public engine::FigureBook {
public:
    // Lives no longer than `prefs`.
    explicit SqliteFigures(SqlitePreferences& prefs);
    ~SqliteFigures() override;
    SqliteFigures(const SqliteFigures&) = delete;
    SqliteFigures& operator=(const SqliteFigures&) = delete;

    std::int64_t put(std::int64_t id, const std::string& text) override;
    bool remove(std::int64_t id) override;
    std::vector<engine::KeptFigure> all() const override;

private:
    bool follow() const;
    // The fate of one write, told to the store; true when it worked.
    bool wrote(int rc, const std::string& what);

    SqlitePreferences& prefs_;
    mutable sqlite3* db_ = nullptr;
    mutable sqlite3_stmt* put_ = nullptr;
    mutable sqlite3_stmt* remove_ = nullptr;
    engine::MemoryFigureBook memory_;
};

}  // namespace platform
