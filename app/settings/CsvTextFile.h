#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The lines of a CSV text file as the import reads them: in UTF-8 or in code page 1251 as chosen,
// a file that begins with a byte-order mark read in the encoding the mark names (the mark is not
// part of the first line), each line without its line end, empty lines left out.
namespace CsvTextFile {

// The encodings the operator chooses from.
enum CodePage : int { Utf8 = 65001, Cp1251 = 1251 };

// The text of the file's bytes in the code page (or in the encoding of a leading byte-order mark).
QString Decode(const QByteArray& bytes, int codePage);
// The non-empty lines of a text, in order.
QStringList NonEmptyLines(const QString& text);
// Reads the file; false (and no lines) when it cannot be opened or read. `pump` runs between the
// steps, so that the windows keep painting.
bool ReadLines(const QString& path, int codePage, QStringList* lines, const std::function<void()>& pump = {});

} // namespace CsvTextFile
