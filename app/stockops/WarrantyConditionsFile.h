#pragma once

#include <QString>

// The warranty conditions text written to a file of its own.
namespace WarrantyConditionsFile {

// The path the text is written to: the chosen one, with ".txt" appended unless it already ends
// with that extension in any letter case.
QString PathFor(const QString& chosen);
// Writes the text as UTF-8 after a byte-order mark, the whole file or nothing (WholeFile: an
// earlier file of that name is replaced only when every byte reached the disk). False when the
// file cannot be written, with the operator's words for the failure in *failure.
bool Write(const QString& path, const QString& text, QString* failure = nullptr);

} // namespace WarrantyConditionsFile
