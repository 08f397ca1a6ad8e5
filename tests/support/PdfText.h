#pragma once

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

class PrintableView;

// Print layouts are checked through the text of the PDF they print: the job goes to a PDF file
// and poppler's pdftotext reads each page back with its layout kept (-layout).
class PdfText {
public:
    // Prints the view to a PDF file at `pdfPath` (A4, PrintJob::PrintToPdf) and answers each
    // page's text; empty when printing or reading failed (the test is told why).
    static QStringList PrintAndRead(PrintableView& view, const QString& pdfPath,
                                    QPageLayout::Orientation orientation = QPageLayout::Portrait);
    // Each page's text of the PDF file, page 1 first; empty when it cannot be read.
    static QStringList Pages(const QString& pdfPath);
    // The text of page `page` (1 for the first) alone; a test failure when there is no such page.
    static QString Page(const QString& pdfPath, int page);
    // A page's lines that hold text, each with its runs of spaces made one.
    static QStringList Lines(const QString& page);
    // The height in millimetres of the box of the first word `word` on page `page` (1 the first),
    // as pdftotext -bbox gives it (about the font's character cell); 0 when there is none.
    static double WordHeight(const QString& pdfPath, int page, const QString& word);
    // The box of that word in millimetres from the page's top left corner; empty when there is none.
    static QRectF WordBox(const QString& pdfPath, int page, const QString& word);
};
