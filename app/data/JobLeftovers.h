#pragma once

#include <QString>
#include <QStringList>

// What backup, restore and upgrade jobs leave behind when the process dies in the middle (a crash,
// a kill, a power cut): their temporary files and folders, held by no running job, are removed by
// the next start or job. The firm's data are never among them: a kept replaced database
// ("tormex.db-<date and time>") stays, and a whole restored database stays while "tormex.db" is
// missing, so that the operator can be told of both.
namespace JobLeftovers {

// Removes the leftovers of dead jobs from the jobs' temporary folder, the database folder and the
// backup folder (an empty folder is skipped). Answers the paths removed.
QStringList RemoveStale(const QString& databaseFolder, const QString& backupFolder);

// The files of the database folder that hold the firm's data when "tormex.db" is missing: kept
// replaced databases and whole restored databases that never took the database's name.
QStringList DatabaseCandidates(const QString& databaseFolder);

// When "tormex.db" is missing from the folder but candidates are there, tells the operator their
// names (before anything offers a new database) and answers true.
bool ReportMissingDatabase(const QString& databaseFolder);

} // namespace JobLeftovers
