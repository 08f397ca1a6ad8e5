/*
 * Prints views to PDF and reads the text back through the external pdftotext program, run
 * synchronously with QProcess and the hang guard as timeout. Every reader builds an argument list
 * for RunPdfToText, which reports any failure to the test and returns an empty string, so callers
 * get empty pages, text or boxes rather than an error.
 */
#include "tests/support/PdfText.h"

#include "platform/PrintJob.h"
#include "tests/support/Waiting.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// pdftotext's output for the arguments, or an empty text (with a test failure) when it did not
// run to a clean end.
QString RunPdfToText(const QStringList& arguments) {
    QProcess process;
    process.start(u"pdftotext"_s, arguments);
    // A timeout, a crash and a non-zero exit are treated alike; the message adds stderr so
    // pdftotext's own reason shows.
    if (!process.waitForFinished(Waiting::HangGuardMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext " << arguments.join(u' ').toStdString()
                      << " failed: " << process.errorString().toStdString() << " "
                      << QString::fromUtf8(process.readAllStandardError()).toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList PdfText::PrintAndRead(PrintableView& view, const QString& pdfPath,
                                  QPageLayout::Orientation orientation) {
    PrintJob job(view);
    if (!job.PrintToPdf(pdfPath, orientation)) {
        ADD_FAILURE() << "cannot print to " << pdfPath.toStdString();
        return {};
    }
    return Pages(pdfPath);
}

QStringList PdfText::Pages(const QString& pdfPath) {
    // pdftotext ends every page with a form feed.
    QStringList pages = RunPdfToText({u"-layout"_s, pdfPath, u"-"_s}).split(u'\f');
    // The text after the final form feed is empty, so dropping it leaves one entry per page:
    // "A\fB\f" splits into A, B and an empty tail. When pdftotext failed, the empty string splits
    // into one empty entry, which this removes, giving an empty list.
    pages.removeLast();
    return pages;
}

QString PdfText::Page(const QString& pdfPath, int page) {
    const QString number = QString::number(page);
    // -f and -l name the same page so only that page is read; its trailing form feed is removed
    // rather than split on.
    return RunPdfToText({u"-layout"_s, u"-f"_s, number, u"-l"_s, number, pdfPath, u"-"_s}).remove(u'\f');
}

QStringList PdfText::Lines(const QString& page) {
    QStringList lines;
    for (const QString& line : page.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

double PdfText::WordHeight(const QString& pdfPath, int page, const QString& word) {
    return WordBox(pdfPath, page, word).height();
}

QRectF PdfText::WordBox(const QString& pdfPath, int page, const QString& word) {
    const QString number = QString::number(page);
    const QString boxes = RunPdfToText({u"-bbox"_s, u"-f"_s, number, u"-l"_s, number, pdfPath, u"-"_s});
    // Compiled once; it expects the attributes in xMin, yMin, xMax, yMax order and no markup
    // inside the word.
    static const QRegularExpression box(u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                        u"yMax=\"([0-9.]+)\">([^<]*)</word>"_s);
    // PDF points are 1/72 inch: 72 points gives 25.4 mm.
    const auto millimetres = [](const QString& points) { return points.toDouble() * 25.4 / 72.0; };
    for (auto match = box.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // The first exact match wins.
        if (m.captured(5) == word)
            return QRectF(QPointF(millimetres(m.captured(1)), millimetres(m.captured(2))),
                          QPointF(millimetres(m.captured(3)), millimetres(m.captured(4))));
    }
    // An empty QRectF makes WordHeight answer 0.
    return {};
}
