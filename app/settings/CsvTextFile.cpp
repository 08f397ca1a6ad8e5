#include "app/settings/CsvTextFile.h"

#include "app/settings/CsvFieldScanner.h"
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

// Decodes the file's bytes piece by piece and splits the text into records as it goes.
class LineReader {
public:
    LineReader(int codePage, std::optional<QChar> separator, CsvLines* lines)
        : m_codePage(codePage), m_lines(lines), m_scanner(separator) {
        m_lines->Clear();
    }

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
            FinishRecords();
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

    // Records end at a line feed or a carriage return outside quotes; a record may go on in the
    // next piece.
    void Split(QStringView piece) {
        if (m_pending.isEmpty()) {
            Scan(piece, 0, 0);
            return;
        }
        // The pending part was scanned already.
        QString joined;
        joined.reserve(m_pending.size() + piece.size());
        joined.append(m_pending).append(piece);
        Scan(joined, m_pending.size(), 0);
    }

    // Scans text from `at`, the record under way starting at `start`; what is left of it waits.
    void Scan(QStringView text, qsizetype at, qsizetype start) {
        for (; at < text.size(); ++at) {
            const char16_t c = text[at].unicode();
            switch (m_scanner.Next(c)) {
            case CsvFieldScanner::Step::Text:
                if ((c == u'\n' || c == u'\r') && m_quotedBreak < 0)
                    m_quotedBreak = at - start;
                break;
            case CsvFieldScanner::Step::RecordEnd:
                m_lines->Append(text.sliced(start, at - start));
                start = at + 1;
                m_quotedBreak = -1;
                break;
            case CsvFieldScanner::Step::Misquoted:
                if (m_quotedBreak >= 0)
                    at = CutAtQuotedBreak(text, &start) - 1;
                break;
            default:
                break;
            }
        }
        m_pending = text.sliced(start).toString();
    }

    // The record under way went on over a line break inside quotes and then proved misquoted (or
    // the file ended inside the quotes): a quotation mark was left open. Its first line becomes a
    // record of its own, which the import refuses, and the reading starts again after that line,
    // so that an open quotation mark costs one line, never the lines after it. Answers where the
    // reading goes on.
    qsizetype CutAtQuotedBreak(QStringView text, qsizetype* start) {
        const qsizetype lineEnd = *start + m_quotedBreak;
        m_lines->Append(text.sliced(*start, lineEnd - *start));
        m_scanner.Restart();
        m_quotedBreak = -1;
        *start = lineEnd + 1;
        return *start;
    }

    // The last record, at the end of the file.
    void FinishRecords() {
        while (m_scanner.InQuotes() && m_quotedBreak >= 0) {
            const QString text = std::move(m_pending);
            qsizetype start = 0;
            const qsizetype at = CutAtQuotedBreak(text, &start);
            Scan(text, at, start);
        }
        m_lines->Append(m_pending);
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
    CsvFieldScanner m_scanner;
    // Where in the record under way its first line break inside quotes is; -1 when none.
    qsizetype m_quotedBreak = -1;
};

} // namespace

Reading ReadLines(const QString& path, int codePage, std::optional<QChar> separator, CsvLines* lines,
                  const std::function<void()>& pump) {
    LineReader reader(codePage, separator, lines);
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

Reading ReadLines(const QByteArray& bytes, int codePage, std::optional<QChar> separator, CsvLines* lines) {
    LineReader reader(codePage, separator, lines);
    if (!reader.Feed(bytes) || !reader.Finish()) {
        lines->Clear();
        return Reading::NotInEncoding;
    }
    return Reading::Read;
}

} // namespace CsvTextFile
