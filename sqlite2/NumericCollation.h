#pragma once

struct sqlite3;

namespace sqlite2compat {

// Registers the collation NUMERIC: texts that are numbers come first, in numeric order; other
// texts follow in byte order; texts equal as numbers ("2.5", "2.50") fall back to byte order, so
// the order is total. Answers an SQLite result code.
int RegisterNumericCollation(sqlite3* db);

} // namespace sqlite2compat
