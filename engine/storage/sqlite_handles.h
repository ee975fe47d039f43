// Owning handles for SQLite objects: each frees its object with the matching SQLite call.
#pragma once
#include <sqlite3.h>

#include <memory>

namespace engine {

// sqlite3_close_v2 rather than sqlite3_close: a connection whose statements are still alive is
// closed once they are finalised instead of failing with SQLITE_BUSY.
struct SqliteDbDeleter { void operator()(sqlite3* db) const { sqlite3_close_v2(db); } };
struct SqliteStatementDeleter { void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); } };

using SqliteDb = std::unique_ptr<sqlite3, SqliteDbDeleter>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter>;

}  // namespace engine
