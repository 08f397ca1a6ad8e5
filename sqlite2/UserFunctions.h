#pragma once

#include "sqlite2/sqlite.h"

struct sqlite3;

namespace sqlite2compat {

// Registers a function of the version-2 form on the connection: its body receives the arguments
// as texts in the old engine's form (a REAL as "%.15g", NULL as a null pointer) and answers through
// sqlite_set_result_error, or with NULL.
int CreateFunction(sqlite3* db, const char* name, int argumentCount,
                   void (*body)(sqlite_func* context, int argumentCount, const char** arguments),
                   void* userData);

} // namespace sqlite2compat
