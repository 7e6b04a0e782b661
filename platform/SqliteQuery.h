#pragma once
// Small helpers for the store's fixed statements (never built from keys or values).
#include <sqlite3.h>

#include <string>

namespace platform {

// Runs `sql` and hands each row to `row`; the SQLite result code of the first failure, or SQLITE_OK.
// `bind` binds the statement's parameters before it runs.
template <typename RowFn, typename BindFn>
int query(sqlite3* db, const char* sql, BindFn bind, RowFn row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) bind(stmt);
    while (rc == SQLITE_OK) {
        const int step = sqlite3_step(stmt);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) rc = step;
        else row(stmt);
    }
    sqlite3_finalize(stmt);
    return rc;
}

template <typename RowFn>
int query(sqlite3* db, const char* sql, RowFn row) {
    return query(db, sql, [](sqlite3_stmt*) {}, row);
}

inline std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

inline bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

}  // namespace platform
