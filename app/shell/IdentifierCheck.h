#pragma once

#include <QString>

// The identifier as the check tool tests it: every blank removed, and a leading "BG" (any case)
// dropped when the text is longer than one character.
QString NormaliseIdentifier(const QString& typed);
// 1 when the typed company code or personal number is valid after NormaliseIdentifier, else 0.
int CheckTypedIdentifier(const QString& typed);
