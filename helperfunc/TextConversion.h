#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QByteArray>
#include <QString>

// Text in code page 1251 is the storage form of every text in the database. Code page 1251 is
// converted by our own table, whatever the machine's locale: byte 0x98, which the code page leaves
// undefined, is carried as U+0098 both ways so that no byte read from a database is lost.

// The text as code page 1251 bytes; a character the code page cannot hold becomes "?" (a
// surrogate pair becomes one "?").
BVHELPERFUNC_EXPORT QByteArray ToAnsi(QString text);
// Where the first character stands that code page 1251 cannot carry (ToAnsi would store it as
// "?"), or the NUL character (which would cut the text short); -1 when the text can be stored as
// it stands. A character made of a surrogate pair is found at its first unit.
BVHELPERFUNC_EXPORT qsizetype FindUnstorableChar(const QString& text);
// The operator's message about the character at `position` of the text (as FindUnstorableChar
// found it), naming it by its code and, when it can be shown and `showCharacter` is set, by itself.
BVHELPERFUNC_EXPORT QString UnstorableCharMessage(const QString& text, qsizetype position,
                                                  bool showCharacter = true);
// The code page 1251 bytes as text; every byte gives exactly one character.
BVHELPERFUNC_EXPORT QString FromAnsi(QByteArray text);
// FromAnsi of `length` bytes appended to *out, without a copy of the bytes.
BVHELPERFUNC_EXPORT void AppendFromAnsi(QString* out, const char* bytes, qsizetype length);
// A new zero-terminated copy in the system's 8-bit encoding (UTF-8), to be freed with delete[];
// null for null, a one-byte array holding 0 for an empty string.
BVHELPERFUNC_EXPORT char* UnicodeToAnsi(const char16_t* text);
// The text in UTF-8, without a byte-order mark.
BVHELPERFUNC_EXPORT QByteArray Utf16ToUtf8(const QString& text);
// The UTF-8 bytes as text; a byte-order mark is kept as the character U+FEFF, not dropped.
BVHELPERFUNC_EXPORT QString Utf8ToUtf16(const QByteArray& text);
// An upper-cased copy (Cyrillic as well as Latin letters).
BVHELPERFUNC_EXPORT QString MyMakeUpperW(QString text);
// A lower-cased copy (Cyrillic as well as Latin letters).
BVHELPERFUNC_EXPORT QString MyMakeLowerW(QString text);
// The program's string with that id, or an empty text when there is none.
BVHELPERFUNC_EXPORT QString LoadMyString(unsigned id);
// The program's string with that id; a missing id is a fatal fault of the program: it is told
// to the operator and the process ends at once with exit code -1.
BVHELPERFUNC_EXPORT QString GetString(unsigned id);
