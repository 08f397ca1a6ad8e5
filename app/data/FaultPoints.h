#pragma once

#include <functional>

// Named moments in the file work of the backup, the restore and the upgrade at which a test makes a
// fault happen: it ends the process there (a crash at that very moment) or looks at the files.
// Without an installed hook reaching a point does nothing.
namespace FaultPoints {

using Hook = std::function<void(const char* point)>;

// Installs the hook (an empty one removes it). Called before any job starts.
void SetHook(Hook hook);
// Calls the hook, on whatever thread reaches the point.
void Reach(const char* point);

} // namespace FaultPoints
