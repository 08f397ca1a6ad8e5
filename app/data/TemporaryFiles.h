#pragma once

#include <QString>
#include <QStringList>
#include <map>

// The temporary files and folders of a job: removed when the job's scope ends, unless kept.
//
// Each one is held (an flock on it) while the job that made it runs, so that a file without a
// holder is known to belong to a job that ended without cleaning up (a crash, a kill): the next
// start or job removes such leftovers (RemoveStale), and never a file a running job still uses,
// in this process or another.
class TemporaryFiles {
public:
    TemporaryFiles() = default;
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    // Takes the file (or folder) into care and holds it; answers its path, which is empty when it
    // could not be made or held.
    QString File(const QString& path);
    QString Folder(const QString& path);
    // Removes the file now.
    void Remove(const QString& file);
    // Leaves the file where it is when the scope ends, no longer held.
    void Keep(const QString& file);
    // Leaves the file where it is, still held: the hold (a descriptor) goes to the caller, who
    // closes it when the file has been used. -1 when the file is not in care.
    int KeepHeld(const QString& file);
    // The held file changed its name (a rename by the job itself).
    void Renamed(const QString& from, const QString& to);

    // Holds an existing file or folder: a descriptor to close when done, -1 when it cannot be
    // opened or someone else holds it.
    static int Hold(const QString& path);
    // Removes every entry of the folder whose name matches one of the wildcard patterns and that
    // nobody holds; symbolic links are left alone. Answers the names removed.
    static QStringList RemoveStale(const QString& folder, const QStringList& patterns);

private:
    // path -> the descriptor of its hold
    std::map<QString, int> m_files;
    std::map<QString, int> m_folders;
};
