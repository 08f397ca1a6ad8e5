/*
 * Reads and writes remembered folders as SessionData values named by the prefix and slot number,
 * ignoring slots outside 1 to 19; searches read the slots one by one in order.
 */
#include "app/settings/DbFavourites.h"

#include "app/data/OptionKeys.h"
#include "platform/Profile.h"

namespace {

bool IsFavouriteSlot(int slot) {
    return slot >= DbFavourites::FirstSlot && slot <= DbFavourites::LastSlot;
}

QString FavouriteKey(int slot) {
    return OptionKeys::kFavDBPrefix + QString::number(slot);
}

} // namespace

namespace DbFavourites {

QString Folder(int slot) {
    return IsFavouriteSlot(slot) ? Profile::GetString(Profile::SessionData, FavouriteKey(slot)) : QString();
}

void SetFolder(int slot, const QString& folder) {
    if (IsFavouriteSlot(slot))
        Profile::WriteString(Profile::SessionData, FavouriteKey(slot), folder);
}

int FindSlot(const QString& folder) {
    // Without this an empty folder would match the first free slot.
    if (folder.isEmpty())
        return 0;
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        if (Folder(slot) == folder)
            return slot;
    }
    return 0;
}

int FindFreeSlot(const QString& folder) {
    // Checked first, so a folder already remembered never takes a second slot.
    if (FindSlot(folder) != 0)
        return -1;
    for (int slot = FirstSlot; slot <= LastSlot; ++slot) {
        if (Folder(slot).isEmpty())
            return slot;
    }
    return 0;
}

} // namespace DbFavourites
