#pragma once

#include "app/data/RewrittenRecord.h"
#include "app/data/StatementTransaction.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

struct st_firm_data;

class TransactionGuard;
struct sqlite;

// The stored row a window loaded, kept as it stood then, so that a save again writes over that row
// and over nothing else. Numbers shown to the operator are given again (the next free one): a
// document deleted meanwhile by another window or another copy may have passed its number to a
// newcomer, and the row under the number is then another record. The row is read at load as the
// engine stores it (each column's quote(), so that no formatting of the window's stands between);
// inside the save's transaction:
// - the row must still be there (RewrittenRecord's gone text);
// - its identity columns, those no save again writes (a document's store, discount and sums), must
//   read as loaded, else the row is a newcomer under the number (ReplacedText);
// - each column the operator changed must still read as loaded, else another window or copy changed
//   it meanwhile (ChangedText, naming the field as the window shows it).
// Only the columns the operator changed are written (RecordChange::Update): a change made meanwhile
// to a column the operator left alone is kept.
class LoadedRecord {
public:
    LoadedRecord() = default;
    // A record whose window loaded its values itself: taken as stored, nothing of it kept.
    LoadedRecord(RewrittenRecord::Kind kind, QByteArray table, QByteArray key);
    // The row of `table` that `key` (an SQL condition, code page 1251) finds; `identity` and
    // `columns` name the columns kept: those that tell the record from a newcomer and those the save
    // may write.
    LoadedRecord(RewrittenRecord::Kind kind, QByteArray table, QByteArray key, QList<QByteArray> identity,
                 QList<QByteArray> columns);

    // Reads the row as stored now (at load, and again after a save committed). False after a
    // reported failure; a key that finds no row is read as "not stored" (IsStored false): a save then
    // checks nothing of it (an old document without one of its copies).
    bool Read(sqlite* db);
    // Reads the row again after a save of its window committed: its identity and the columns the
    // operator changed (`changed`, stored now as the window shows them) as they stand now, every
    // other column kept as loaded. The window still shows those as it loaded them, so a later save
    // compares them with what the window showed: a change made meanwhile by another window or copy
    // to a field the operator left alone is kept, and refused when the operator changes that field
    // after all. A row not stored at load is read whole. False after a reported failure.
    bool ReadSaved(sqlite* db, const QList<QByteArray>& changed);
    bool IsRead() const { return m_read; }
    bool IsStored() const { return m_stored; }
    RewrittenRecord::Kind kind() const { return m_kind; }
    const QByteArray& table() const { return m_table; }
    const QByteArray& key() const { return m_key; }
    // The column's quote() as read; empty when not kept or not stored.
    QByteArray Stored(const QByteArray& column) const;

    // The check that the row under the key is the one loaded: stored, with its identity columns as
    // read (nothing when the row was not stored at load).
    void AppendSameRecord(QList<CountedStatement>* checks) const;
    // The column (an expression) read as `expression` by the checks below from now on: a column
    // whose stored values something other than a window rewrites meanwhile (an item's new code
    // carried into stored lines) compared as it read at load.
    void ReadAs(const QByteArray& column, const QByteArray& expression);
    // The check that `column` still reads as loaded, else the save is undone naming `caption`.
    CountedStatement Unchanged(const QByteArray& column, const QString& caption) const;

    // The check of a save again whose window found no stored row to load (or could not read it): it
    // fails inside the transaction with the gone record's text.
    static CountedStatement NeverFound(RewrittenRecord::Kind kind);
    // What the operator is told when the number names another record than the one loaded.
    static QString ReplacedText(RewrittenRecord::Kind kind);
    // What the operator is told when a field the operator changed was changed meanwhile (a
    // document's field: RewrittenRecord::ChangedText).
    static QString ChangedText(const QString& caption);

private:
    RewrittenRecord::Kind m_kind = RewrittenRecord::Kind::Sale;
    QByteArray m_table;
    QByteArray m_key;
    QList<QByteArray> m_identity;
    QList<QByteArray> m_columns;
    QList<QByteArray> m_values; // quote() of identity, then columns
    QHash<QByteArray, QByteArray> m_readAs;
    bool m_read = false;
    bool m_stored = false;
};

// A save again of a stored record: the columns the window writes, each with what the window loaded
// and what it holds now. A field whose two differ is one the operator changed: only those are
// written, so that what another window or copy stored meanwhile in the others is kept; and each is
// written only while it still holds what the window loaded (or already what the operator typed).
// A field changed meanwhile to anything else refuses the whole save in the operator's words
// (RewrittenRecord::ChangedText, naming the field), with nothing stored; a record gone meanwhile
// or replaced by a newcomer under its number is refused with RewrittenRecord's gone and replaced
// texts. The record is either a row read at load (LoadedRecord, its columns compared as stored) or
// one whose window loaded the values itself (kind, table and key: the fields compared as the
// window shows them).
class RecordChange {
public:
    explicit RecordChange(const LoadedRecord& loaded) : m_loaded(loaded) {}
    // A record whose window loaded its values itself; key: the condition that names its row
    // ("partner_id = '9'").
    RecordChange(RewrittenRecord::Kind kind, const char* table, const QByteArray& key);

    // A column of the row read at load; `loaded` and `now` are SQL literals formatted as the save
    // writes them; `caption` names the field in the operator's words.
    RecordChange& Field(const char* column, const QString& caption, const QByteArray& loaded,
                        const QByteArray& now);
    // A column written whenever another column changed (a copy's date following the document's).
    RecordChange& FollowingField(const char* column, const QByteArray& now);
    // The six columns every document's copy of the firm's data holds (name, city, address, МОЛ, VAT
    // and registration numbers), as loaded and now, under one caption.
    RecordChange& FirmCopyFields(const st_firm_data& loaded, const st_firm_data& now, const QString& caption);

    // Literals as a save writes them, for Field: a text quoted in code page 1251, a whole number, a
    // day ('YYYY-MM-DD') and an amount (two decimals) quoted.
    static QByteArray TextLiteral(const QString& value);
    static QByteArray IntegerLiteral(qint64 value);
    static QByteArray DayLiteral(const QDateTime& value);
    static QByteArray AmountLiteral(double value);

    // A text field.
    RecordChange& Text(const char* column, const QString& caption, const QString& loaded, const QString& now);
    // A number field: `loaded` as the window read it from the column (every stored decimal, or the
    // column's ROUND to `readDecimals` where its load reads it so), `now` as the window holds it (the
    // loaded figure itself while its shown text is unchanged: ShownFigure). Changed when the two
    // differ; then written rounded to the decimals the window shows it with, and only while the
    // column still reads as loaded, read the same way: never at the decimals shown.
    RecordChange& Number(const char* column, const QString& caption, double loaded, double now, int decimals,
                         int readDecimals = -1);
    // The condition that a number column (or its expression) reads as `loaded` (read alike at load)
    // or already as `written` (the SQL literal a save writes), both at the fifteen digits a window
    // reads of a number.
    static QByteArray FigureIs(const QByteArray& column, double loaded, const QByteArray& written);
    // A whole number field (ids, flags, kinds).
    RecordChange& Integer(const char* column, const QString& caption, qint64 loaded, qint64 now);
    // A field the window shows as `shown` (an expression over the row: what its loader makes of
    // the stored columns), written by `written` (an expression over the row before the update)
    // when the operator changed it. Several fields may show parts of one column: each is checked
    // on its own, and the column is written once, by the first changed one's `written`.
    RecordChange& Shown(const char* column, const QString& caption, const QByteArray& shown,
                        const QString& loaded, const QString& now, const QByteArray& written);
    // A condition the row must meet to be the record the window loaded (a newcomer under the
    // number fails it: RewrittenRecord::ReplacedText).
    RecordChange& Identity(const QByteArray& condition);

    bool Changed() const;
    bool Changed(const char* column) const;
    bool AnyChanged() const { return Changed(); }
    // The columns the update writes: those the operator changed and those following them
    // (LoadedRecord::ReadSaved reads them again after the save).
    QList<QByteArray> ChangedColumns() const;
    // The checks inside the transaction: the same record, then each changed field as loaded (or
    // already as the operator left it).
    void AppendChecks(QList<CountedStatement>* checks) const;
    // "UPDATE <table> SET <changed columns> WHERE <key>", or empty when nothing changed.
    QByteArray Update() const;
    // The checks, then the UPDATE (which must change the record's one row), none when nothing
    // changed.
    QList<CountedStatement> Statements() const;
    // The deletion of the record the window loaded, as the operator asked: the same record, each
    // field still as loaded, then the DELETE.
    QList<CountedStatement> Removal() const;
    // The same run at once inside a transaction the caller holds: false after a refusal or a
    // failure (the transaction rolled back, the operator told).
    bool StoreInside(TransactionGuard& transaction, sqlite* db) const;

private:
    struct Written {
        QByteArray column;
        QString caption;
        QByteArray now;
        bool changed = false;
        bool following = false;
        QByteArray matches; // the condition that the stored value is the loaded or the new one
    };
    LoadedRecord m_loaded;
    QList<QByteArray> m_identity;
    QList<Written> m_fields;
};
