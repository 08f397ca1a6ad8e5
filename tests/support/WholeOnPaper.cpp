/*
 * Reads back one page of a PDF to check that texts print whole. pdftotext -bbox gives the page's
 * words with their boxes in points, and pdftoppm draws the page in gray without antialiasing.
 * Figure and Text look words up by their exact text and test each against the image through
 * EdgeRunsThrough and against a right-hand limit. When either tool fails, the constructor adds a
 * test failure and leaves the words empty or the image null, so later checks report missing text.
 */
#include "tests/support/WholeOnPaper.h"

#include "tests/support/Waiting.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sets m_scale to 150 / 72 pixels per point; for example, a word at 72 pt lies at pixel column
// 150.
constexpr int DotsPerInch = 150;

// Waits no longer than the hang guard. A timeout, crash or non-zero exit adds a test failure
// showing the tool's stderr and returns false, leaving `output` untouched.
bool Run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(Waiting::HangGuardMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString()
                      << " failed: " << QString::fromUtf8(process.readAllStandardError()).toStdString();
        return false;
    }
    if (output != nullptr)
        *output = process.readAllStandardOutput();
    return true;
}

// `&amp;` is replaced last so that an escaped `&amp;lt;` becomes the literal `&lt;` and not `<`.
QString Unescaped(QString text) {
    return text.replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&apos;"_s, u"'"_s)
        .replace(u"&amp;"_s, u"&"_s);
}

} // namespace

WholeOnPaper::WholeOnPaper(const QString& pdfPath, int page) {
    const QString number = QString::number(page);
    QByteArray boxes;
    // The same number for -f and -l limits the output to the one page, and "-" sends the XML to
    // stdout.
    if (Run(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, number, u"-l"_s, number, pdfPath, u"-"_s}, &boxes)) {
        // The word's text cannot hold a `<` because pdftotext escapes it, so `[^<]*` takes the
        // whole text.
        static const QRegularExpression word(
            u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
            u"yMax=\"([0-9.]+)\">([^<]*)</word>"_s);
        for (auto match = word.globalMatch(QString::fromUtf8(boxes)); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            m_words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                            Unescaped(m.captured(5))});
        }
    }
    QTemporaryDir folder;
    const QString stem = folder.filePath(u"page"_s);
    // -singlefile names the output stem.pgm, with no page suffix. The file is read before `folder`
    // removes it at the end of the constructor.
    if (Run(u"pdftoppm"_s,
            {u"-r"_s, QString::number(DotsPerInch), u"-gray"_s, u"-aa"_s, u"no"_s, u"-aaVector"_s, u"no"_s,
             u"-f"_s, number, u"-l"_s, number, u"-singlefile"_s, pdfPath, stem}))
        m_image = QImage(stem + u".pgm"_s);
    if (m_image.isNull())
        ADD_FAILURE() << "page " << page << " of " << pdfPath.toStdString() << " could not be drawn";
    m_scale = DotsPerInch / 72.0;
}

bool WholeOnPaper::EdgeRunsThrough(const QRectF& box) const {
    // Digits stand between the baseline and their height, never in the box's top and bottom
    // bands (the font's ascent above them and its descent below): a line dark in both bands at
    // one place is a cell's edge, not a character.
    const double band = box.height() * 0.12;
    // True only when the range from `from` to `to`, converted to pixel rows and clamped, is not
    // empty and every pixel in column x is darker than gray 128.
    const auto dark = [this](int x, double from, double to) {
        const int first = std::max(int(std::ceil(from * m_scale)), 0);
        const int last = std::min(int(std::floor(to * m_scale)), m_image.height() - 1);
        for (int y = first; y <= last; ++y)
            if (qGray(m_image.pixel(x, y)) >= 128)
                return false;
        return first <= last;
    };
    // The box's outermost pixel column on each side is skipped. At scale 2.083, a box from 10 to
    // 20 pt scans columns 22 to 40.
    const int left = std::max(int(std::ceil(box.left() * m_scale)) + 1, 0);
    const int right = std::min(int(std::floor(box.right() * m_scale)) - 1, m_image.width() - 1);
    for (int x = left; x <= right; ++x)
        if (dark(x, box.top(), box.top() + band) && dark(x, box.bottom() - band, box.bottom()))
            return true;
    return false;
}

QString WholeOnPaper::Where(const Word& word) const {
    return u"\"%1\" at %2..%3 pt"_s.arg(word.text)
        .arg(word.box.left(), 0, 'f', 1)
        .arg(word.box.right(), 0, 'f', 1);
}

std::string WholeOnPaper::Figure(const QString& figure) const {
    int copies = 0;
    // With a null image this is 0, so any word with a positive right edge counts as running off
    // the page.
    const double pageWidth = m_image.width() / m_scale;
    for (const Word& word : m_words) {
        if (word.text == figure) {
            ++copies;
            if (EdgeRunsThrough(word.box))
                return (u"a cell edge runs through %1"_s.arg(Where(word))).toStdString();
            if (word.box.left() < 0 || word.box.right() > pageWidth)
                return (u"%1 runs off the page"_s.arg(Where(word))).toStdString();
        }
    }
    return copies > 0 ? std::string() : u"%1 is not on the page"_s.arg(figure).toStdString();
}

std::string WholeOnPaper::Text(const QString& text, const QString& beforeWord) const {
    // Without `beforeWord`, the limit is the page's right edge in points.
    double limit = m_image.width() / m_scale;
    if (!beforeWord.isEmpty()) {
        const auto found = std::find_if(m_words.begin(), m_words.end(),
                                        [&](const Word& word) { return word.text == beforeWord; });
        if (found == m_words.end())
            return (u"%1 is not on the page"_s.arg(beforeWord)).toStdString();
        limit = found->box.left();
    }
    // Parts are matched greedily in reading order, and words between them are skipped. A part that
    // never matches leaves `next` on it for the message.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    qsizetype next = 0;
    for (const Word& word : m_words) {
        if (next == parts.size())
            break;
        if (word.text != parts[next])
            continue;
        if (EdgeRunsThrough(word.box))
            return (u"a cell edge runs through %1"_s.arg(Where(word))).toStdString();
        if (word.box.right() > limit)
            return (u"%1 runs past %2 pt"_s.arg(Where(word)).arg(limit, 0, 'f', 1)).toStdString();
        ++next;
    }
    return next == parts.size()
               ? std::string()
               : u"\"%1\" of \"%2\" is not on the page"_s.arg(parts[next], text).toStdString();
}

// For example, "Ab" with length 6 gives "Ab Ab Ab", which is cut to "Ab Ab " and trimmed to "Ab
// Ab", so a cut that lands on a space loses it.
QString WholeOnPaper::LongName(const QString& word, int length) {
    QString name = word;
    while (name.size() < length)
        name += u' ' + word;
    return name.left(length).trimmed();
}
