#pragma once

struct sqlite;

// The two long statements of the database check and optimisation, on the user-interface thread's
// connection with the windows kept painting (operator input dropped) while they run.
namespace DatabaseCheck {

// The ids the check's task dialog answers with for its command links.
enum Choice : int { CheckAndOptimise = 23, Optimise = 24, CheckOnly = 25 };

enum class Structure { Sound, Damaged, Failed };

// The engine's integrity check under the busy rule: Sound only on the single answer "ok"; Damaged
// when the engine calls the file damaged or lists problems; Failed when the check could not run.
Structure CheckStructure(sqlite* db);
// Compacts the database file (VACUUM) under the busy rule: true when it was done.
bool Compact(sqlite* db);

} // namespace DatabaseCheck
