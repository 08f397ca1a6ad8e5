#pragma once

struct sqlite3;

namespace sqlite2compat {

// Replaces like (with and without ESCAPE), upper, lower and length on the connection by forms
// that treat text as single bytes (code page 1251): like and upper/lower fold ASCII letters
// only, length counts bytes. Answers an SQLite result code.
int RegisterByteTextFunctions(sqlite3* db);

} // namespace sqlite2compat
