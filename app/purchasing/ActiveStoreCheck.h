#pragma once

class CBrinvastelDoc;

// The check of the document commands bound to a store: true when a store is active; otherwise the
// operator is told to choose one and the answer is false.
bool RequireActiveStore(CBrinvastelDoc& doc);
