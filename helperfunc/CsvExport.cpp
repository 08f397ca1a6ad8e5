/*
 * Gathers lines in memory and writes them all at once. Add fills the list, SelectOutputPathname
 * sets the path that Save needs (Save returns 0 before that), and Save writes through WholeFile,
 * keeping any failure reason for GetWriteFailure to turn into a message.
 */
#include "helperfunc/CsvExport.h"

#include "helperfunc/TextConversion.h"
#include "platform/FileDialog.h"
#include "platform/WholeFile.h"

using namespace Qt::StringLiterals;

CCsvExport::CCsvExport(QString defaultPath, int ansiMode)
    : m_defaultPath(std::move(defaultPath)), m_ansiMode(ansiMode) {}

CCsvExport::~CCsvExport() = default;

void CCsvExport::Add(QString line) {
    // The swap happens when the line is added, so GetData already shows "X".
    if (m_ansiMode)
        line.replace(QChar(0x2714), u'X');
    m_lines.append(line);
}

const QStringList* CCsvExport::GetData() const {
    return &m_lines;
}

QString CCsvExport::GetOutputPathname() const {
    return m_outputPath;
}

int CCsvExport::SelectOutputPathname() {
    const QString path = FileDialog::GetSaveFileName(
        u"Експорт в CSV"_s, m_defaultPath, u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s,
        u".csv"_s, {u".txt"_s});
    if (path.isEmpty())
        return 0;
    m_outputPath = path;
    return 1;
}

int CCsvExport::Save() {
    // Cleared first, so a Save with no file chosen leaves no earlier failure behind.
    m_writeFailure.clear();
    if (m_outputPath.isEmpty())
        return 0;
    WholeFile file(m_outputPath);
    if (file.Open()) {
        if (!m_ansiMode)
            file.Write("\xEF\xBB\xBF", 3);
        for (const QString& line : std::as_const(m_lines))
            file.Write(m_ansiMode ? ToAnsi(line) : Utf16ToUtf8(line));
        if (file.Commit())
            return 1;
    }
    // Reached when Open or Commit fails.
    m_writeFailure = file.FailureReason();
    return 0;
}

QString CCsvExport::GetWriteFailure(const QString& lead) const {
    return m_writeFailure.isEmpty() ? QString() : WholeFile::MessageFor(m_outputPath, m_writeFailure, lead);
}
