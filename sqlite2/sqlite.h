#pragma once

/*
 * The version-2 interface of the database engine, as the program calls it, running on
 * SQLite 3 underneath. Texts go in and come out as the bytes the caller stored (code page
 * 1251 in this program); every cell of a table query is text, NULL a null pointer.
 */

#ifdef __cplusplus
extern "C" {
#endif

#define SQLITE2COMPAT_EXPORT __attribute__((visibility("default")))

typedef struct sqlite sqlite;

/* Result codes of the version-2 engine. */
#define SQLITE_OK 0
#define SQLITE_ERROR 1
#define SQLITE_INTERNAL 2
#define SQLITE_PERM 3
#define SQLITE_ABORT 4
#define SQLITE_BUSY 5
#define SQLITE_LOCKED 6
#define SQLITE_NOMEM 7
#define SQLITE_READONLY 8
#define SQLITE_INTERRUPT 9
#define SQLITE_IOERR 10
#define SQLITE_CORRUPT 11
#define SQLITE_NOTFOUND 12
#define SQLITE_FULL 13
#define SQLITE_CANTOPEN 14
#define SQLITE_PROTOCOL 15
#define SQLITE_EMPTY 16
#define SQLITE_SCHEMA 17
#define SQLITE_TOOBIG 18
#define SQLITE_CONSTRAINT 19
#define SQLITE_MISMATCH 20
#define SQLITE_MISUSE 21
#define SQLITE_NOLFS 22
#define SQLITE_AUTH 23
#define SQLITE_FORMAT 24
#define SQLITE_RANGE 25
#define SQLITE_NOTADB 26
#define SQLITE_ROW 100
#define SQLITE_DONE 101

typedef int (*sqlite_callback)(void* arg, int columnCount, char** values, char** columnNames);

/* Opens (creating when missing) the database file. mode is ignored. On failure returns null
   and, when errmsg is given, an error text to free with sqlite_freemem. */
SQLITE2COMPAT_EXPORT sqlite* sqlite_open(const char* filename, int mode, char** errmsg);
SQLITE2COMPAT_EXPORT void sqlite_close(sqlite* db);

SQLITE2COMPAT_EXPORT int sqlite_exec(sqlite* db, const char* sql, sqlite_callback callback, void* arg,
                                     char** errmsg);
SQLITE2COMPAT_EXPORT int sqlite_exec_printf(sqlite* db, const char* sqlFormat, sqlite_callback callback,
                                            void* arg, char** errmsg, ...);

/* Row 0 of the result holds the column names, then nrow rows of ncolumn cells. */
SQLITE2COMPAT_EXPORT int sqlite_get_table(sqlite* db, const char* sql, char*** result, int* nrow, int* ncolumn,
                                          char** errmsg);
SQLITE2COMPAT_EXPORT int sqlite_get_table_printf(sqlite* db, const char* sqlFormat, char*** result, int* nrow,
                                                 int* ncolumn, char** errmsg, ...);
SQLITE2COMPAT_EXPORT void sqlite_free_table(char** result);

/* The engine's printf: %q doubles quotes, %Q quotes or writes NULL, %I64d is a 64-bit integer. */
SQLITE2COMPAT_EXPORT char* sqlite_mprintf(const char* format, ...);
SQLITE2COMPAT_EXPORT void sqlite_freemem(void* p);

SQLITE2COMPAT_EXPORT int sqlite_changes(sqlite* db);
SQLITE2COMPAT_EXPORT int sqlite_last_insert_rowid(sqlite* db);
SQLITE2COMPAT_EXPORT void sqlite_interrupt(sqlite* db);
/* Calls progress(arg) every nOps virtual machine steps; a non-zero answer interrupts. */
SQLITE2COMPAT_EXPORT void sqlite_progress_handler(sqlite* db, int nOps, int (*progress)(void*), void* arg);

#ifdef __cplusplus
}
#endif
