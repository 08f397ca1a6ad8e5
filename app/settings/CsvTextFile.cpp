#include "app/settings/CsvTextFile.h"

#include "helperfunc/TextConversion.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

QByteArrayView CsvLines::Utf8Line(qsizetype index) const {
    if (index < 0 || index >= m_ends.size())
        return {};
    const qsizetype start = index == 0 ? 0 : m_ends[index - 1];
    return QByteArrayView(m_text).sliced(start, m_ends[index] - start);
}

void CsvLines::Append(QStringView line) {
    if (line.isEmpty())
        return;
    m_text.append(line.toUtf8());
    m_ends.append(m_text.size());
}

void CsvLines::Clear() {
    m_text = QByteArray();
    m_ends = QList<qsizetype>();
}

void CsvLines::Reserve(qsizetype bytes) {
    // Room that is never written costs no memory; a line of a CSV file rarely has fewer than
    // sixteen bytes.
    m_text.reserve(bytes);
    m_ends.reserve(bytes / 16 + 1);
}

namespace CsvTextFile {

namespace {

// Bytes read from the file at a time.
constexpr qint64 PieceSize = 1 << 20;

bool StartsWith(QByteArrayView bytes, std::initializer_list<unsigned char> mark) {
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype at = 0;
    for (unsigned char byte : mark) {
        if (static_cast<unsigned char>(bytes[at++]) != byte)
            return false;
    }
    return true;
}

// Decodes the file's bytes piece by piece and splits the text into lines as it goes.
class LineReader {
public:
    LineReader(int codePage, CsvLines* lines) : m_codePage(codePage), m_lines(lines) { m_lines->Clear(); }

    // False once the bytes are found not to be in the encoding.
    bool Feed(QByteArrayView bytes) {
        if (!m_started)
            Start(&bytes);
        if (m_decoder) {
            Split(QString(m_decoder->decode(bytes)));
            return !m_decoder->hasError();
        }
        // Code page 1251: every byte is a character, but bytes that read as UTF-8 with letters
        // beyond ASCII were written in UTF-8.
        if (!m_notUtf8) {
            // The decoder decodes when its result is read.
            (void)QString(m_utf8Check.decode(bytes));
            m_notUtf8 = m_utf8Check.hasError();
            for (qsizetype at = 0; !m_beyondAscii && at < bytes.size(); ++at)
                m_beyondAscii = static_cast<unsigned char>(bytes[at]) >= 0x80;
        }
        QString text;
        AppendFromAnsi(&text, bytes.data(), bytes.size());
        Split(text);
        return true;
    }

    // False when the bytes as a whole were not in the encoding.
    bool Finish() {
        bool inEncoding = true;
        if (m_decoder) {
            // A character cut short at the end of the file shows as an error once a line end
            // follows it.
            (void)QString(m_decoder->decode(m_lineEnd));
            inEncoding = !m_decoder->hasError();
        } else if (m_beyondAscii && !m_notUtf8) {
            (void)QString(m_utf8Check.decode(QByteArrayView("\n", 1)));
            inEncoding = m_utf8Check.hasError();
        }
        if (inEncoding)
            m_lines->Append(m_pending);
        m_pending.clear();
        return inEncoding;
    }

private:
    void Start(QByteArrayView* bytes) {
        m_started = true;
        if (StartsWith(*bytes, {0xFF, 0xFE})) {
            m_decoder.emplace(QStringConverter::Utf16LE);
            m_lineEnd = QByteArray("\n\0", 2);
            *bytes = bytes->sliced(2);
        } else if (StartsWith(*bytes, {0xFE, 0xFF})) {
            m_decoder.emplace(QStringConverter::Utf16BE);
            m_lineEnd = QByteArray("\0\n", 2);
            *bytes = bytes->sliced(2);
        } else if (StartsWith(*bytes, {0xEF, 0xBB, 0xBF})) {
            // A file that says it is UTF-8 is read as UTF-8 whatever was chosen: its mark would
            // otherwise become three letters at the start of the first value.
            m_decoder.emplace(QStringConverter::Utf8);
            *bytes = bytes->sliced(3);
        } else if (m_codePage != Cp1251) {
            m_decoder.emplace(QStringConverter::Utf8);
        }
    }

    // Lines end at a line feed or a carriage return; a line may go on in the next piece.
    void Split(QStringView text) {
        qsizetype start = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar c = text[at];
            if (c != u'\n' && c != u'\r')
                continue;
            if (m_pending.isEmpty()) {
                m_lines->Append(text.sliced(start, at - start));
            } else {
                m_pending.append(text.sliced(start, at - start));
                m_lines->Append(m_pending);
                m_pending.clear();
            }
            start = at + 1;
        }
        m_pending.append(text.sliced(start));
    }

    int m_codePage;
    CsvLines* m_lines;
    bool m_started = false;
    std::optional<QStringDecoder> m_decoder;
    // A line end in the decoder's encoding.
    QByteArray m_lineEnd{"\n", 1};
    QStringDecoder m_utf8Check{QStringConverter::Utf8};
    bool m_notUtf8 = false;
    bool m_beyondAscii = false;
    QString m_pending;
};

} // namespace

Reading ReadLines(const QString& path, int codePage, CsvLines* lines, const std::function<void()>& pump) {
    LineReader reader(codePage, lines);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Reading::Unreadable;
    // The lines take about the file's bytes (more for letters of code page 1251).
    lines->Reserve(file.size());
    QByteArray piece;
    for (;;) {
        piece.resize(PieceSize);
        const qint64 read = file.read(piece.data(), PieceSize);
        if (read < 0) {
            lines->Clear();
            return Reading::Unreadable;
        }
        if (read == 0)
            break;
        if (!reader.Feed(QByteArrayView(piece.constData(), read))) {
            lines->Clear();
            return Reading::NotInEncoding;
        }
        if (pump)
            pump();
    }
    if (!reader.Finish()) {
        lines->Clear();
        return Reading::NotInEncoding;
    }
    return Reading::Read;
}

Reading ReadLines(const QByteArray& bytes, int codePage, CsvLines* lines) {
    LineReader reader(codePage, lines);
    if (!reader.Feed(bytes) || !reader.Finish()) {
        lines->Clear();
        return Reading::NotInEncoding;
    }
    return Reading::Read;
}

} // namespace CsvTextFile
