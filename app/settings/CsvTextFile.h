#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// The non-empty lines (records) of a CSV file, held in one UTF-8 text with the end of each line: a file of a
// million lines costs about its own bytes and one offset a line, whatever encoding it came in.
class CsvLines {
public:
    qsizetype Count() const { return m_ends.size(); }
    bool IsEmpty() const { return m_ends.isEmpty(); }
    QString Line(qsizetype index) const { return QString::fromUtf8(Utf8Line(index)); }
    // The line as UTF-8 bytes, valid while the lines are.
    QByteArrayView Utf8Line(qsizetype index) const;
    // Appends the line unless it is empty.
    void Append(QStringView line);
    void Clear();
    // Room for lines of about that many bytes in all, so that a large file's lines grow in place
    // instead of being copied to ever larger blocks while it is read.
    void Reserve(qsizetype bytes);

private:
    QByteArray m_text;
    QList<qsizetype> m_ends;
};

// The lines of a CSV text file as the import reads them: in UTF-8 or in code page 1251 as chosen,
// a file that begins with a byte-order mark read in the encoding the mark names (the mark is not
// part of the first line). A line ends at a line feed, a carriage return or both outside quotes
// (CsvFieldScanner, with the separator the file is read with): a line break inside a quoted field
// is part of the line, as written. A quotation mark left open ends its line at its first line
// break. Empty lines are left out. The file is read in pieces, never whole.
namespace CsvTextFile {

// The encodings the operator chooses from.
enum CodePage : int { Utf8 = 65001, Cp1251 = 1251 };

enum class Reading {
    Read,
    // The file could not be opened or read.
    Unreadable,
    // The bytes are not text in the chosen encoding: not UTF-8 where UTF-8 was chosen, or UTF-8
    // with letters beyond ASCII where code page 1251 was chosen.
    NotInEncoding,
};

// Reads the file's lines, between fields separated by `separator` (none: one field a line);
// anything but Read leaves no lines. `pump` runs between the pieces, so that the windows keep
// painting.
Reading ReadLines(const QString& path, int codePage, std::optional<QChar> separator, CsvLines* lines,
                  const std::function<void()>& pump = {});
// The same reading of bytes already in memory.
Reading ReadLines(const QByteArray& bytes, int codePage, std::optional<QChar> separator, CsvLines* lines);

} // namespace CsvTextFile
