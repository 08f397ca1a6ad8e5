#pragma once

#include <QString>

struct st_restore_job;
namespace DatabaseFileCheck {
struct Finding;
}

// The rules of the restore dialog and the end of a restore, apart from any widget.
namespace RestoreRules {

// The archive kind the file's extension names, whatever its case: "BZ2" 1, "Z" 0, else -1.
int ArchiveTypeOfPath(const QString& path);

// What the dialog's controls show in a state.
struct Controls {
    bool archiveButton = false; // "Избор на архив..."
    bool verifyBox = false;     // "извърши проверка на архива"
    bool run = false;           // "Изпълни" / "Прекъсни"
    QString runCaption;
};
// The controls while running, or idle with the chosen archive's file name and the target folder.
Controls ControlsFor(bool running, const QString& archiveFileName, const QString& targetFolder);

// 1 when the operator has to restart the program after the restore: the logged-in user could not
// be loaded again, the schema version changed, accounts came into use, or the user's password or
// rights text changed.
int IsRestartNeeded(const st_restore_job& job, bool userLoaded);

// The message that ends a successful restore: whether to restart, and where the replaced database
// was kept.
QString CompletionText(const st_restore_job& job);

// What the operator is told when the archive's database was refused: a newer schema version, a file
// without the program's tables, a damaged database, or none at all (empty for a usable one).
QString RefusalText(const DatabaseFileCheck::Finding& finding, const QString& archive);

// What the operator is told when the restored database could not be written into the folder: the
// errno value of the failed call (0 when not known) and, where known, the bytes it needs (else -1).
// A full disk is told as such; the database was not changed.
QString WriteFailureText(const QString& folder, int error, qint64 needed);

// What the operator is told when the archive could not be unpacked: it cannot be read, or it is no
// whole archive of the program's.
QString ArchiveFailureText(const QString& archive, bool unreadable);

} // namespace RestoreRules
