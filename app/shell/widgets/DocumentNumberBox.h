#pragma once

#include <QString>

class QLineEdit;

// The most digits a document number box takes.
inline constexpr int DocumentNumberDigits = 10;

// Keeps the text of a document number box to its last DocumentNumberDigits characters: when more
// were typed, the error balloon shows on the box and the box takes the kept text without telling
// its own text signals. Answers the text as kept.
QString KeepDocumentNumberDigits(QLineEdit* box);
