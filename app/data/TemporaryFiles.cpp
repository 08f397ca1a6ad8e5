#include "app/data/TemporaryFiles.h"

#include <QDir>
#include <QFile>

TemporaryFiles::~TemporaryFiles() {
    for (const QString& file : std::as_const(m_files))
        QFile::remove(file);
    for (const QString& folder : std::as_const(m_folders))
        QDir(folder).removeRecursively();
}

QString TemporaryFiles::File(const QString& path) {
    if (!path.isEmpty())
        m_files.append(path);
    return path;
}

QString TemporaryFiles::Folder(const QString& path) {
    if (!path.isEmpty())
        m_folders.append(path);
    return path;
}

void TemporaryFiles::Remove(const QString& file) {
    QFile::remove(file);
    m_files.removeAll(file);
}

void TemporaryFiles::Keep(const QString& file) {
    m_files.removeAll(file);
}
