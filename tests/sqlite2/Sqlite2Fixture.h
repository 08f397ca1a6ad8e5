#pragma once

#include "sqlite2/sqlite.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// One cell of a table query; empty for NULL.
using Cell = std::optional<std::string>;
using Rows = std::vector<std::vector<Cell>>;

// A temporary folder per test; connections on real database files in it, closed after the test.
class Sqlite2Fixture : public ::testing::Test {
protected:
    void TearDown() override;

    // The full path of a file in the test's folder.
    std::string Path(const std::string& name) const;
    // Opens (creating) a database file of the test's folder; fails the test when it cannot.
    sqlite* Open(const std::string& name = "test.db");
    // Two connections on one database file of the test's folder, the first having run
    // `setupSql`; both null (and the test failed) when either cannot be opened.
    std::pair<sqlite*, sqlite*> OpenTwo(const std::string& name, const std::string& setupSql);
    // Closes a connection of Open before the end of the test.
    void Close(sqlite* db);
    // Runs sql and fails the test with the engine's text when it does not succeed.
    void Exec(sqlite* db, const std::string& sql);
    // The data rows of a query (without the names row); fails the test when it does not succeed.
    Rows Query(sqlite* db, const std::string& sql);
    // The first cell of a query that must answer exactly one row.
    Cell Value(sqlite* db, const std::string& sql);

private:
    QTemporaryDir m_dir;
    std::vector<sqlite*> m_connections;
};
