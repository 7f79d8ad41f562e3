#pragma once
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace kw::sqlite {

// One prepared statement, finalised when it goes. Step() returns SQLITE_ROW,
// SQLITE_DONE or an error code; Reset() readies it for the next run.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, int value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& BindNull(int index);
    int Step();
    void Reset();

    int Int(int column) const { return sqlite3_column_int(stmt_, column); }
    long Long(int column) const { return static_cast<long>(sqlite3_column_int64(stmt_, column)); }
    double Double(int column) const { return sqlite3_column_double(stmt_, column); }
    std::string Text(int column) const;
    // The column's text without a copy, valid until the next Step() or Reset().
    std::string_view View(int column) const;
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs statements that return nothing; the SQLite result code.
int Exec(sqlite3* db, const char* sql);

}  // namespace kw::sqlite
