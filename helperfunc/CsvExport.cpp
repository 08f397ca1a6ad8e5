#include "helperfunc/CsvExport.h"

#include "helperfunc/TextConversion.h"
#include "platform/FileDialog.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

CCsvExport::CCsvExport(QString defaultPath, int ansiMode)
    : m_defaultPath(std::move(defaultPath)), m_ansiMode(ansiMode) {}

CCsvExport::~CCsvExport() = default;

void CCsvExport::Add(QString line) {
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
    QString path = FileDialog::GetSaveFileName(u"Експорт в CSV"_s, m_defaultPath,
                                               u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s);
    if (path.isEmpty())
        return 0;
    const QString extension = path.right(4).toLower();
    if (extension != u".csv"_s && extension != u".txt"_s)
        path += u".csv"_s;
    m_outputPath = path;
    return 1;
}

int CCsvExport::Save() {
    if (m_outputPath.isEmpty())
        return 0;
    // Written beside the target and put in its place only when whole: a failed write leaves an
    // earlier file of that name as it was.
    QSaveFile file(m_outputPath);
    if (!file.open(QIODevice::WriteOnly))
        return 0;

    bool written = true;
    if (!m_ansiMode)
        written = file.write("\xEF\xBB\xBF", 3) == 3;
    for (const QString& line : std::as_const(m_lines)) {
        if (!written)
            break;
        const QByteArray bytes = m_ansiMode ? ToAnsi(line) : Utf16ToUtf8(line);
        written = file.write(bytes) == bytes.size();
    }
    // A full disk shows only at the commit; such a file is not reported as saved.
    if (!written) {
        file.cancelWriting();
        return 0;
    }
    return file.commit() ? 1 : 0;
}
