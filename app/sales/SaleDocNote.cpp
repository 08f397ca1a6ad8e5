/*
 * Keeps the sale note settings in the profile: the remember and print flags under Settings, the
 * last note under SessionData. GetLastSellNote checks the remember flag first, so turning it off
 * hides a stored note without erasing it.
 */
#include "app/sales/SaleDocNote.h"

#include "app/data/OptionKeys.h"
#include "platform/Profile.h"

using namespace OptionKeys;

int IsRememberLastSellNote() {
    return Profile::GetInt(Profile::Settings, kRememberLastSellNote.key, kRememberLastSellNote.fallback);
}

QString GetLastSellNote() {
    if (IsRememberLastSellNote() != 1)
        return {};
    return Profile::GetString(Profile::SessionData, kLastSellNote.key, kLastSellNote.fallback);
}

void SetLastSellNote(const QString& note) {
    // Skipping empty notes means a document saved without a note leaves the previous note on
    // offer.
    if (!note.isEmpty())
        Profile::WriteString(Profile::SessionData, kLastSellNote.key, note);
}

int GetPrintSellNotes() {
    return Profile::GetInt(Profile::Settings, kPrintSellNotes.key, kPrintSellNotes.fallback);
}

void SetPrintSellNotes(int value) {
    Profile::WriteInt(Profile::Settings, kPrintSellNotes.key, value);
}
