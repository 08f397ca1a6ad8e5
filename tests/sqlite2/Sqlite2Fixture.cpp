/*
 * Wraps the version-2 C interface for tests. Open records each connection it gets, so TearDown
 * closes any still open, and Close takes one out early so it is not closed twice. Exec, Query and
 * Value report engine failures as non-fatal test failures, with the SQL and the engine's message,
 * and then carry on. Query turns the engine's flat table into rows of optional strings, and Value
 * builds on Query. OpenTwo opens two connections on one file and runs the setup SQL on the first
 * only.
 */
#include "Sqlite2Fixture.h"

void Sqlite2Fixture::TearDown() {
    for (sqlite* db : m_connections)
        sqlite_close(db);
    m_connections.clear();
}

std::string Sqlite2Fixture::Path(const std::string& name) const {
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

sqlite* Sqlite2Fixture::Open(const std::string& name) {
    char* error = nullptr;
    sqlite* db = sqlite_open(Path(name).c_str(), 0, &error);
    // The engine's message, if any, is printed by these expectations before it is freed below.
    EXPECT_NE(db, nullptr) << (error != nullptr ? error : "");
    EXPECT_EQ(error, nullptr);
    sqlite_freemem(error);
    if (db != nullptr)
        m_connections.push_back(db);
    return db;
}

void Sqlite2Fixture::Close(sqlite* db) {
    // Removing the handle before closing it keeps TearDown from closing it a second time.
    std::erase(m_connections, db);
    sqlite_close(db);
}

void Sqlite2Fixture::Exec(sqlite* db, const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : "");
    sqlite_freemem(error);
}

Rows Sqlite2Fixture::Query(sqlite* db, const std::string& sql) {
    char** table = nullptr;
    int rowCount = -1;
    int columnCount = -1;
    char* error = nullptr;
    // The table holds columnCount names first, then rowCount rows of columnCount cells. Data row
    // r, column c is at r * columnCount + c: with 2 columns, row 1 column 0 is index 2. So the
    // loop starts at r = 1 to skip the names, and null cell pointers become empty Cells.
    const int rc = sqlite_get_table(db, sql.c_str(), &table, &rowCount, &columnCount, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : "");
    sqlite_freemem(error);
    Rows rows;
    // When the query failed, no cells are read at all.
    for (int r = 1; rc == SQLITE_OK && r <= rowCount; ++r) {
        std::vector<Cell> row;
        for (int c = 0; c < columnCount; ++c) {
            const char* cell = table[r * columnCount + c];
            row.push_back(cell != nullptr ? Cell(cell) : std::nullopt);
        }
        rows.push_back(row);
    }
    sqlite_free_table(table);
    return rows;
}

Cell Sqlite2Fixture::Value(sqlite* db, const std::string& sql) {
    const Rows rows = Query(db, sql);
    EXPECT_EQ(rows.size(), 1u) << sql;
    // An empty result or a row with no columns gives an empty Cell. With several rows, the first
    // is still returned after the test is failed.
    return rows.empty() || rows[0].empty() ? std::nullopt : rows[0][0];
}

std::pair<sqlite*, sqlite*> Sqlite2Fixture::OpenTwo(const std::string& name, const std::string& setupSql) {
    sqlite* first = Open(name);
    sqlite* second = Open(name);
    // Setup runs only when both opened. A connection that did open stays recorded and is closed by
    // TearDown.
    if (first == nullptr || second == nullptr)
        return {nullptr, nullptr};
    Exec(first, setupSql);
    return {first, second};
}
