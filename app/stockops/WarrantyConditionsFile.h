#pragma once

#include <QString>

// The warranty conditions text written to a file of its own.
namespace WarrantyConditionsFile {

// The path the text is written to: the chosen one, with ".txt" appended unless it already ends
// with that extension in any letter case.
QString PathFor(const QString& chosen);
// Creates or empties the file and writes the text as UTF-8 after a byte-order mark. False when the
// file cannot be written.
bool Write(const QString& path, const QString& text);

} // namespace WarrantyConditionsFile
