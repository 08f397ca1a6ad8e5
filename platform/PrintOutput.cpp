/*
 * Decides where a printout goes when no printer can take it, and tells the operator when a job
 * fails. HasNoDevice spots a printer that reaches nothing. AskForPdfFile then offers a free PDF
 * path, built by ProposedPdfPath and FileNameOf, in the file dialog and points the printer at the
 * chosen file. PdfFileOf later gives that file, so ReportFailure or ReportFullDisk can name it in
 * their message.
 */
#include "platform/PrintOutput.h"

#include "platform/DiskSpace.h"

#include "platform/FileDialog.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

// The document's name as a file name: no folder separators or characters other systems refuse,
// no leading dot that would hide the file.
QString FileNameOf(const QString& documentName) {
    QString name;
    for (const QChar c : documentName.simplified())
        name += c.unicode() < 0x20 || u"/\\:*?\"<>|"_s.contains(c) ? u'_' : c;
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // A name made only of dots or blanks ends up empty here and falls back to the fixed default
    // name.
    return name.trimmed().isEmpty() ? u"Документ"_s : name.trimmed();
}

} // namespace

QString PrintOutput::ProposedPdfPath(const QString& documentName) {
    // A desk without a documents folder yet gets the file in the home folder.
    QString folder = Folders::Documents();
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath() + u'/';
    const QString stem = folder + FileNameOf(documentName);
    QString path = stem + u".pdf"_s;
    // Tries "name (2).pdf", "name (3).pdf" and so on, stopping at the first number with no
    // existing file.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = u"%1 (%2).pdf"_s.arg(stem).arg(copy);
    return path;
}

bool PrintOutput::HasNoDevice(const QPrinter& printer) {
    // A PDF output without a file name counts as no device, because the job would have nowhere to
    // write.
    return !printer.isValid() ||
           (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty());
}

bool PrintOutput::AskForPdfFile(QPrinter& printer, const QString& fileTitle) {
    const QString path =
        FileDialog::GetSaveFileName(u"Няма принтер: запис на документа във файл PDF"_s,
                                    ProposedPdfPath(fileTitle.isEmpty() ? printer.docName() : fileTitle),
                                    u"PDF файлове (*.pdf)|*.pdf||"_s);
    // An empty path means the operator cancelled; the printer is left as it was.
    if (path.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
}

QString PrintOutput::PdfFileOf(const QPrinter& printer) {
    // Empty for printer output, which makes ReportFailure pick its printer message.
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

void PrintOutput::ReportFailure(const QString& pdfPath, const QString& reason) {
    if (pdfPath.isEmpty()) {
        ShowMessageBox(u"Документът не можа да бъде отпечатан. Проверете принтера и опитайте отново."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    ShowMessageBox(u"Документът не можа да бъде записан във файла\n%1\n\n%2"_s.arg(
                       QDir::toNativeSeparators(pdfPath),
                       reason.isEmpty() ? u"Проверете дали папката съществува и дали имате права за запис в "
                                          u"нея, и опитайте отново."_s
                                        : reason),
                   mb::Ok | mb::IconError);
}

void PrintOutput::ReportFullDisk(const QString& pdfPath, qint64 neededBytes) {
    // The free room is measured for the folder that would hold the file.
    const QString folder = QDir::toNativeSeparators(QFileInfo(pdfPath).absolutePath());
    ShowMessageBox(u"Документът не можа да бъде записан във файла\n%1\n\n%2 Освободете място или изберете "
                   u"друга папка и опитайте отново."_s.arg(
                       QDir::toNativeSeparators(pdfPath),
                       DiskSpace::NoRoomText(folder, neededBytes > 0 ? neededBytes : -1)),
                   mb::Ok | mb::IconError);
}
