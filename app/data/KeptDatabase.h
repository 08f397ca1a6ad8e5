#pragma once

#include <QString>

// The replaced database a restore keeps while it exchanges the files: "tormex.db-<date and time>"
// beside "tormex.db". It is first a second name of the live file (its side files go with it), and,
// once the restored file has taken the database's name, the old database's only name until the
// restore deletes it.
namespace KeptDatabase {

// Gives the live database the kept name as a second name, the first name staying; false when the
// kept name is taken or cannot be made.
bool AddSecondName(const QString& target, const QString& kept);
// Undoes AddSecondName while the live file still has its first name: the side files go back.
void ForgetSecondName(const QString& target, const QString& kept);
// Deletes the replaced database under its kept name, with the side files that went with it.
void Delete(const QString& kept);
// True when the kept name is a second name of the database: both name the very same file.
bool IsSecondNameOf(const QString& kept, const QString& target);

} // namespace KeptDatabase
