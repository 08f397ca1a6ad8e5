#pragma once

class CBrinvastelDoc;

// Closes the open database in order: first the connection, then the session lock (also a lock
// held without an open connection).
void CloseDatabaseInOrder(CBrinvastelDoc& doc);

// Closes the database in order, asks the event loop to quit and ends the process (exit code 0).
// Returns only when a test hook took the requests.
void EndProgramAfterClosingDatabase(CBrinvastelDoc& doc);
