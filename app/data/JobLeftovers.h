#pragma once

#include <QString>
#include <QStringList>

// What backup, restore and upgrade jobs leave behind when the process dies in the middle (a crash,
// a kill, a power cut): their temporary files and folders, held by no running job, are removed by
// the next start or job, and so is a second name a restore gave the live database. The firm's data
// are never among them: a kept replaced database ("tormex.db-<date and time>") stays, and the
// operator is told of it once; a whole restored database stays while "tormex.db" is missing, so
// that the operator can be told of both.
namespace JobLeftovers {

// Removes the leftovers of dead jobs from the jobs' temporary folder, the database folder and the
// backup folder (an empty folder is skipped), and the kept names in the database folder that are
// second names of "tormex.db" (a restore that died before it exchanged the files), and the new
// files that killed writers of whole files left beside their chosen names (WholeFile). Answers the
// paths removed. Called only by the holder of the database folder's session lock.
QStringList RemoveStale(const QString& databaseFolder, const QString& backupFolder);

// Tells the operator of the replaced databases kept beside "tormex.db" (where each is, that it is
// the database from before a restore), each once: a kept database told of before is not told of
// again. Answers true when something was told.
bool ReportKeptDatabases(const QString& databaseFolder);
// Notes that the operator was told of the kept database elsewhere (the restore's own message).
void NoteKeptDatabaseTold(const QString& keptDatabase);

// The files of the database folder that hold the firm's data when "tormex.db" is missing: kept
// replaced databases and whole restored databases that never took the database's name.
QStringList DatabaseCandidates(const QString& databaseFolder);

// When "tormex.db" is missing from the folder but candidates are there, tells the operator their
// names (before anything offers a new database) and answers true.
bool ReportMissingDatabase(const QString& databaseFolder);

// Acts on what killed writers of whole files left (WholeFile::RemoveLeftovers): the start does it
// first, before it reads any file (the profile among them), and RemoveStale again.
QStringList ActOnUnfinishedFiles();

// What the program's start does with them, before it opens the database: names the candidates of a
// missing database, removes what dead jobs left (RemoveStale), then tells of the kept databases not
// told of before (ReportKeptDatabases).
void TidyAtStart(const QString& databaseFolder, const QString& backupFolder);

} // namespace JobLeftovers
