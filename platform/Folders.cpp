/*
 * Each folder getter returns the test override when one is set and otherwise works out the real
 * folder, always ending in "/" through WithSlash. The three overrides share one mutex, held only
 * while an override is read or replaced. An empty override means none is set.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

std::mutex g_mutex;
QString g_programFolder;
QString g_commonAppData;
QString g_documents;

QString WithSlash(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Copies the override under the lock, so a getter never reads a string that SetOverride is
// replacing at the same moment.
QString Overridden(const QString& override) {
    std::lock_guard lock(g_mutex);
    return override;
}

// An empty folder clears the override; any other folder is stored with its slash already added, so
// the getters return it as it is.
void SetOverride(QString* override, const QString& folder) {
    std::lock_guard lock(g_mutex);
    *override = folder.isEmpty() ? QString() : WithSlash(folder);
}

} // namespace

QString Folders::ProgramFolder() {
    if (const QString folder = Overridden(g_programFolder); !folder.isEmpty())
        return folder;
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    // Before the application object exists (early start-up, tools) the kernel still knows.
    return WithSlash(QFileInfo(QFile::symLinkTarget(u"/proc/self/exe"_s)).absolutePath());
}

QString Folders::CommonAppData() {
    if (const QString folder = Overridden(g_commonAppData); !folder.isEmpty())
        return folder;
    // The XDG rules ignore a relative $XDG_DATA_HOME.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value such as "data" is ignored, and the home fallback is used instead.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return WithSlash(xdg);
    return WithSlash(QDir::homePath() + u"/.local/share"_s);
}

QString Folders::Documents() {
    if (const QString folder = Overridden(g_documents); !folder.isEmpty())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may find no documents location and give an empty path; the home folder then stands in.
    return WithSlash(documents.isEmpty() ? QDir::homePath() : documents);
}

void Folders::OverrideProgramFolder(const QString& folder) {
    SetOverride(&g_programFolder, folder);
}

void Folders::OverrideCommonAppData(const QString& folder) {
    SetOverride(&g_commonAppData, folder);
}

void Folders::OverrideDocuments(const QString& folder) {
    SetOverride(&g_documents, folder);
}
