#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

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

class Record {
public:
    Record() = default;
    ~Record() { Drop(); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // The writer's new file, to be removed should the writer die. Best effort: a data folder that
    // takes no record does not stop the write (the file is then only a hidden file left over).
    void MakeLeftover(const QByteArray& newFile);
    // `target` is being written in place; `kept`, beside it, holds its earlier content whole. Should
    // the writer die, the next start puts that content back into `target` and removes `kept`.
    // Written whole and synced before it answers true; false (with the errno value in Error())
    // when it cannot be, and then `target` must not be touched.
    bool MakeRestore(const QByteArray& target, const QByteArray& kept);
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
QStringList ActOnLeftovers();

} // namespace WholeFileJournal
