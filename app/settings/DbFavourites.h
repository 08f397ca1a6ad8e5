#pragma once

#include <QString>

// The database folders the database manager remembers besides the active one: the values
// "FavDB1" to "FavDB19" of "SessionData", one folder (with its trailing "/") per slot, an empty
// value for a free slot. Every change is written at once.
namespace DbFavourites {

inline constexpr int FirstSlot = 1;
inline constexpr int LastSlot = 19;

// The folder of the slot; empty for a free slot or a number outside 1 to 19.
QString Folder(int slot);
// Writes the slot's folder (empty frees it); nothing for a number outside 1 to 19.
void SetFolder(int slot, const QString& folder);
// The first slot holding exactly this folder, 0 when none does.
int FindSlot(const QString& folder);
// Where a folder may be added: -1 when a slot already holds it (exact comparison), else the first
// free slot, else 0 (every slot taken).
int FindFreeSlot(const QString& folder);

} // namespace DbFavourites
