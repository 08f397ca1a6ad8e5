#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

// The journal of the one writer of whole files (WholeFile), kept in the program's data folder: a
// record for each file a writer makes beside a chosen name, and for each file it writes into in
// place, the copy of that file's earlier content. A record is held (an flock) while its writer
// runs; the next start acts on the records of writers that died: it removes their new files and
// puts back the earlier content of a file whose writing in place did not finish.
namespace WholeFileJournal {

// A new name beside `target` for a file of the writer's own: hidden, with the chosen name in it so
// that the operator can tell what it was (".<name>-XXXXXX.part"), within the file system's limit
// on the length of a name.
QByteArray NewFileName(const QByteArray& target);
// Six letters and digits drawn at random.
QString RandomLetters();

// A file being written in place, as its writer found it and what it keeps beside it: the file
// (its name, the folder it is in and the file itself by device and inode), the copy of its earlier
// content and the new content's own file (each the writer's own, by inode), and both sizes. The
// next start puts the earlier content back only into that very file, only from that very copy, and
// only while the file holds nothing but what the writer left (earlier and new content).
struct InPlace {
    QByteArray target;
    QByteArray kept;
    QByteArray fresh;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    dev_t targetDevice = 0;
    ino_t targetInode = 0;
    ino_t keptInode = 0;
    ino_t freshInode = 0;
    qint64 earlierSize = 0;
    qint64 newSize = 0;
};

// Opens a folder by its full path, one part at a time, following no link on the way (a folder's
// real path has none): an O_PATH descriptor, or -1 with errno set (ELOOP where a part is a link).
int OpenFolder(const QByteArray& folder);

class Record {
public:
    Record() = default;
    ~Record() { Drop(); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // The writer's new file, to be removed should the writer die. Best effort: a data folder that
    // takes no record does not stop the write (the file is then only a hidden file left over).
    void MakeLeftover(const QByteArray& newFile);
    // `file.target` is being written in place; `file.kept`, beside it, holds its earlier content
    // whole, `file.fresh` the new content. Should the writer die, the next start puts the earlier
    // content back into the file, while it is still as the writer left it, and removes both copies.
    // Written whole and synced before it answers true; false (with the errno value in Error())
    // when it cannot be, and then the file must not be touched.
    bool MakeRestore(const InPlace& file);
    // The writer finished (or undid) what the record covers.
    void Drop();
    // The writer leaves what the record covers to the next start: the record stays.
    void Release();
    int Error() const { return m_error; }

private:
    bool Make(const QByteArray& content, bool synced);

    int m_fd = -1;
    int m_error = 0;
    QByteArray m_path;
};

// Copies the first `size` bytes of one open file over the start of another, then cuts the other at
// `size`; `afterFirstPart` runs once the first part was written. False with errno set on a failure.
bool CopyBytes(int from, int to, qint64 size, const std::function<void()>& afterFirstPart = {});

// Acts on the records of writers that died (each held by no running writer): puts back the earlier
// content of the files being written in place, removes the new files. Answers the paths removed.
// A file that someone changed after its writer died keeps what it holds; its earlier content stays
// in its copy, and the operator is told where. A record whose file cannot be reached now (its disk
// is not there) stays for a later start. `afterFirstPartBack` runs once the first part of a file's
// earlier content is back in it.
QStringList ActOnLeftovers(const std::function<void()>& afterFirstPartBack = {});

} // namespace WholeFileJournal
