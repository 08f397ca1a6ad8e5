#pragma once

#include <QString>
#include <QStringList>

// The temporary files and folders of a job: removed when the job's scope ends, unless kept.
class TemporaryFiles {
public:
    TemporaryFiles() = default;
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    // Takes the file (or folder) into care; answers its path, which is empty when it could not be
    // made.
    QString File(const QString& path);
    QString Folder(const QString& path);
    // Removes the file now.
    void Remove(const QString& file);
    // Leaves the file where it is when the scope ends.
    void Keep(const QString& file);

private:
    QStringList m_files;
    QStringList m_folders;
};
