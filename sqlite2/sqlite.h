#pragma once

/*
 * The version-2 interface of the database engine, as the program calls it, running on
 * SQLite 3 underneath. Texts go in and come out as the bytes the caller stored (code page
 * 1251 in this program); every cell of a table query is text, NULL a null pointer.
 *
 * Numbers held as doubles read as the old engine wrote them ("%.15g": 20.0 is "20") in result
 * cells and in like, upper, lower and length. SQLite 3's own text conversions do not: `||` and
 * CAST(... AS TEXT) of a REAL give "20.0". SQL that builds text from a decimal number rounds and
 * casts it to INTEGER itself, e.g. substr('0000' || CAST(ROUND(code, 0) AS INTEGER), -4, 4).
 */

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SQLITE2COMPAT_EXPORT __attribute__((visibility("default")))

typedef struct sqlite sqlite;

/* Result codes of the version-2 engine. SQLite 3's extended codes come back as their primary
   code; a file that is not a database (SQLite 3's 26) comes back as SQLITE_CORRUPT (11), since the
   old engine knew no other code for it. */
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

/* One cell of a row handed over by sqlite_exec_cells: its kind and value, without a text made of a
   number. A REAL's value is the number its old-engine text ("%.15g") reads back as, so that a reader
   of cells computes with what a reader of texts would. */
#define SQLITE_CELL_NULL 0
#define SQLITE_CELL_INTEGER 1
#define SQLITE_CELL_REAL 2
#define SQLITE_CELL_TEXT 3 /* blobs come as text too */
typedef struct sqlite_cell {
    int type;
    long long integer; /* SQLITE_CELL_INTEGER */
    double real;       /* SQLITE_CELL_REAL */
    const char* text;  /* SQLITE_CELL_TEXT: the stored bytes, NUL-terminated; else null */
    int length;        /* SQLITE_CELL_TEXT: their count */
} sqlite_cell;
typedef int (*sqlite_cell_callback)(void* arg, int columnCount, const sqlite_cell* cells);

/* Opens (creating when missing) the database file. mode is ignored. On failure (no such folder,
   no access, a file that is not a database) returns null and, when errmsg is given, the engine's
   error text to free with sqlite_freemem. A database locked by another connection opens; its
   statements answer SQLITE_BUSY at once, without waiting. */
SQLITE2COMPAT_EXPORT sqlite* sqlite_open(const char* filename, int mode, char** errmsg);
/* Closes the connection; null is allowed. */
SQLITE2COMPAT_EXPORT void sqlite_close(sqlite* db);

/* Runs every statement of sql in turn and stops at the first failure, answering its code and,
   when errmsg is given, its text (free with sqlite_freemem; null on success). callback gets each
   result row as texts (NULL as a null pointer) with the column names; a non-zero answer stops the
   run with SQLITE_ABORT; the callback may run SQL on db itself. Columns that CREATE TABLE or ALTER
   TABLE ... ADD declare NUMERIC, DECIMAL, FLOAT or DOUBLE [PRECISION] are declared REAL, so that they
   compute in doubles as before. A plain BEGIN [TRANSACTION [name]] takes the write lock at once,
   as the old engine's did (BEGIN IMMEDIATE): while one is open, other connections read but their
   writes and BEGINs answer SQLITE_BUSY. Called from inside a statement of db (from the progress
   handler) or with a null db: SQLITE_MISUSE, "library routine called out of sequence", and
   nothing runs. */
SQLITE2COMPAT_EXPORT int sqlite_exec(sqlite* db, const char* sql, sqlite_callback callback, void* arg,
                                     char** errmsg);
/* sqlite_exec with each result row handed over as typed cells (valid during the call only) rather
   than as texts, for readers that keep numbers as numbers. Everything else as sqlite_exec. */
SQLITE2COMPAT_EXPORT int sqlite_exec_cells(sqlite* db, const char* sql, sqlite_cell_callback callback,
                                           void* arg, char** errmsg);
/* sqlite_exec without a row callback that also tells where the run stopped: *stoppedAt (when given)
   receives the byte offset in sql of the statement that failed, whose predecessors have all run,
   or the length of sql when every statement ran (0 when the call was refused). A caller that waits
   out SQLITE_BUSY runs the text again from there, so that no statement takes effect twice. */
SQLITE2COMPAT_EXPORT int sqlite_exec_resumable(sqlite* db, const char* sql, int* stoppedAt, char** errmsg);
/* sqlite_exec of the statement that sqlite_mprintf makes of sqlFormat and the arguments. */
SQLITE2COMPAT_EXPORT int sqlite_exec_printf(sqlite* db, const char* sqlFormat, sqlite_callback callback,
                                            void* arg, char** errmsg, ...);

/* Row 0 of the result holds the column names, then nrow rows of ncolumn cells, every cell text and
   NULL a null pointer. A query without rows answers nrow 0 and ncolumn 0 (no names), as the old
   engine did. On failure *result is null and nrow and ncolumn 0. Runs the statements as
   sqlite_exec does. Free the result with sqlite_free_table. */
SQLITE2COMPAT_EXPORT int sqlite_get_table(sqlite* db, const char* sql, char*** result, int* nrow,
                                          int* ncolumn, char** errmsg);
/* sqlite_get_table of the statement that sqlite_mprintf makes of sqlFormat and the arguments. */
SQLITE2COMPAT_EXPORT int sqlite_get_table_printf(sqlite* db, const char* sqlFormat, char*** result, int* nrow,
                                                 int* ncolumn, char** errmsg, ...);
/* Frees a sqlite_get_table result with all its cells; null is allowed. */
SQLITE2COMPAT_EXPORT void sqlite_free_table(char** result);

/* The engine's printf: %q doubles quotes, %Q quotes or writes NULL, %I64d is a 64-bit integer. */
SQLITE2COMPAT_EXPORT char* sqlite_mprintf(const char* format, ...);
/* sqlite_mprintf with the arguments in a va_list. */
SQLITE2COMPAT_EXPORT char* sqlite_vmprintf(const char* format, va_list arguments);
/* Frees an error text or a sqlite_mprintf result; null is allowed. */
SQLITE2COMPAT_EXPORT void sqlite_freemem(void* p);

/* Rows inserted, changed or deleted by the INSERT, UPDATE and DELETE statements of the last
   sqlite_exec or sqlite_get_table call; rows that triggers or foreign keys change do not count. */
SQLITE2COMPAT_EXPORT int sqlite_changes(sqlite* db);
/* The rowid of the last row inserted on db. */
SQLITE2COMPAT_EXPORT int sqlite_last_insert_rowid(sqlite* db);
/* Stops the call running on db, from any thread: the statement under way, or the next statement of
   the call when it comes between two, answers SQLITE_INTERRUPT (9). An interrupt while no call runs
   is forgotten at the start of the next one. */
SQLITE2COMPAT_EXPORT void sqlite_interrupt(sqlite* db);
/* Calls progress(arg) every nOps virtual machine steps; a non-zero answer interrupts the statement
   (SQLITE_INTERRUPT). nOps 0 removes the handler. progress must not run SQL on db (it is refused
   with SQLITE_MISUSE). */
SQLITE2COMPAT_EXPORT void sqlite_progress_handler(sqlite* db, int nOps, int (*progress)(void*), void* arg);

/* One call of a function registered with sqlite_create_function. */
typedef struct sqlite_func sqlite_func;
/* Registers (or replaces) the SQL function name with argumentCount arguments (-1: any number) on
   the connection. body receives each call's arguments as texts, in the form the old engine wrote
   them (a REAL as "%.15g"), NULL as a null pointer; it answers NULL unless it sets a result. A
   function the connection's triggers call must be registered before they run. SQLITE_OK when
   done. */
SQLITE2COMPAT_EXPORT int sqlite_create_function(sqlite* db, const char* name, int argumentCount,
                                                void (*body)(sqlite_func* context, int argumentCount,
                                                             const char** arguments),
                                                void* userData);
/* Makes the call fail with the error text (length bytes, or up to its NUL when negative): the
   statement that called it fails with SQLITE_ERROR and that text, and its changes are undone. */
SQLITE2COMPAT_EXPORT void sqlite_set_result_error(sqlite_func* context, const char* text, int length);
/* The userData given at registration. */
SQLITE2COMPAT_EXPORT void* sqlite_user_data(sqlite_func* context);
#ifdef __cplusplus
}
#endif
