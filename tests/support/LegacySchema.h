#pragma once

#include "app/data/SchemaStatements.h"

#include <QByteArray>
#include <span>

struct sqlite;

// The tables of the older schema versions, as the upgrade steps found and left them: tests build
// a database of any covered version from these layouts to carry it forward.
namespace LegacySchema {

// The layout a table had from version `since` to version `until`; a null statement means the
// table did not exist in those versions. A table at a version no layout covers has the current
// schema's layout.
struct Layout {
    const char* table;
    int since;
    int until;
    // The statement's "%s" stands for the default unit "бр." and the text runs through printf.
    bool unitDefault;
    const char* statement;
};

// The oldest version whose every table the layouts describe.
constexpr int OldestCoveredVersion = 1;

std::span<const Layout> Layouts();

// The statement that made the table at that version (code page 1251); empty when the table did
// not exist then.
QByteArray CreateTableStatement(const SchemaStatements::Table& table, int version);

// Makes every table of that version on an empty database and records the version (up to 8 in the
// table `version`, later in `settings`); no index. False, with the engine's message in *error,
// when a statement failed.
bool CreateAll(sqlite* db, int version, QByteArray* error);

// The same in a test: the version must be covered, and a statement that fails fails the test.
void Create(sqlite* db, int version);

// Create, then `rows` rows in every table as the program of that version kept them: the VAT accounts
// that only the steps 2 to 3 and 9 to 10 make and remove are ordinary accounts, and from version 16
// every item has a quantity row in every store.
void CreateFilled(sqlite* db, int version, int rows);

} // namespace LegacySchema
