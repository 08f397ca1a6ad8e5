#pragma once

#include "legacy/LegacyExport.h"

#include <QString>

// The upgrade library's report of a failed statement, by the engine's result: 5 (still busy),
// 11 (damaged) and 14 (cannot be opened) have texts of their own, any other failure shows the
// engine's message (code page 1251) under the caption "Грешка в БД"; 0 shows nothing. result is 0
// afterwards. The message stays the caller's to free.
LEGACY_EXPORT void ShowDatabaseError(int& result, const char* engineMessage);

// Asks the operator a Yes/No question with the question icon; true when the answer is Yes.
LEGACY_EXPORT bool AskUpgradeQuestion(const QString& text);
