#pragma once

#include <QString>

// The warranty conditions text written to a file of its own.
namespace WarrantyConditionsFile {

// Writes the text as UTF-8 after a byte-order mark, the whole file or nothing (WholeFile: an
// earlier file of that name is replaced only when every byte reached the disk). False when the
// file cannot be written, with the operator's words for the failure in *failure.
bool Write(const QString& path, const QString& text, QString* failure = nullptr);

} // namespace WarrantyConditionsFile
