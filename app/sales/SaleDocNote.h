#pragma once

#include <QString>

// The remembered note of sale documents: the note of the last saved document, offered to the
// next new one while the operator has asked for it, and whether notes are printed.

// 1 when a new document's note starts with the last saved note ("RememberLastSellNote").
int IsRememberLastSellNote();
// The last saved note while IsRememberLastSellNote answers 1, else the empty text.
QString GetLastSellNote();
// Remembers the note of a saved document; an empty note leaves the remembered one as it is.
void SetLastSellNote(const QString& note);
// 1 when the note is printed on sale documents ("PrintSellNotes").
int GetPrintSellNotes();
void SetPrintSellNotes(int value);
