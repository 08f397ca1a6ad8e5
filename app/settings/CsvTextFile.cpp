#include "app/settings/CsvTextFile.h"

#include "helperfunc/TextConversion.h"

#include <QFile>
#include <QStringDecoder>

namespace CsvTextFile {

namespace {

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark) {
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype at = 0;
    for (unsigned char byte : mark) {
        if (static_cast<unsigned char>(bytes[at++]) != byte)
            return false;
    }
    return true;
}

QString DecodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString Decode(const QByteArray& bytes, int codePage) {
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return DecodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return DecodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    // A file that says it is UTF-8 is read as UTF-8 whatever was chosen: its mark would otherwise
    // become three letters at the start of the first value.
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return DecodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (codePage == Cp1251)
        return FromAnsi(bytes);
    return DecodeWith(QStringConverter::Utf8, bytes);
}

QStringList NonEmptyLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        qsizetype length = end - start;
        if (length > 0 && text[end - 1] == u'\r')
            --length;
        if (length > 0)
            lines.append(text.mid(start, length));
        start = end + 1;
    }
    return lines;
}

bool ReadLines(const QString& path, int codePage, QStringList* lines, const std::function<void()>& pump) {
    lines->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    const QString text = Decode(bytes, codePage);
    if (pump)
        pump();
    *lines = NonEmptyLines(text);
    if (pump)
        pump();
    return true;
}

} // namespace CsvTextFile
