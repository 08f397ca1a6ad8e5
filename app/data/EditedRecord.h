#pragma once

#include "app/data/RewrittenRecord.h"
#include "app/data/StatementTransaction.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class TransactionGuard;
struct sqlite;

// A stored record that a window loaded and its operator edited, saved again: each field the window
// shows, as the window loaded it and as the operator left it. The save writes only the fields the
// operator changed, so that what another window or another copy stored meanwhile in the others is
// kept; and a field the operator changed is written only while it still holds what the window
// loaded (or already what the operator typed): one changed meanwhile to anything else refuses the
// whole save in the operator's words, with nothing stored. A record gone meanwhile is refused as
// every rewritten record is (`RewrittenRecord::GoneText`).
class EditedRecord {
public:
    // table: the record's table; key: the condition that names its row ("partner_id = '9'").
    EditedRecord(RewrittenRecord::Kind kind, const char* table, const QByteArray& key);

    // A text field; caption: its name as the window shows it.
    EditedRecord& Text(const char* column, const QString& caption, const QString& loaded,
                       const QString& edited);
    // A number field, compared at the decimals the window loaded and shows it with, written at
    // five.
    EditedRecord& Number(const char* column, const QString& caption, double loaded, double edited,
                         int decimals);
    // A whole number field (ids, flags, kinds).
    EditedRecord& Integer(const char* column, const QString& caption, qint64 loaded, qint64 edited);
    // A field the window shows as `shown` (an expression over the row: what its loader makes of
    // the stored columns), written by `written` (an expression over the row before the update)
    // when the operator changed it.
    EditedRecord& Shown(const char* column, const QString& caption, const QByteArray& shown,
                        const QString& loaded, const QString& edited, const QByteArray& written);

    // Whether the operator changed the field of the column; any field.
    bool Changed(const char* column) const;
    bool AnyChanged() const;

    // The statements of the save, to run in order inside its transaction: the record must still
    // be there, each changed field must hold what was loaded or what the operator typed, then the
    // one UPDATE of the changed fields (none when nothing changed).
    QList<CountedStatement> Statements() const;
    // The same run at once inside a transaction the caller holds: false after a refusal or a
    // failure (the transaction rolled back, the operator told).
    bool StoreInside(TransactionGuard& transaction, sqlite* db) const;

    // What the operator is told of a field of a record of the kind changed meanwhile.
    static QString ChangedText(RewrittenRecord::Kind kind, const QString& caption);

private:
    struct Field {
        QByteArray column;
        QString caption;
        QByteArray shown;   // the stored value as the window sees it
        QByteArray matches; // the condition that the stored value is the loaded or the edited one
        QByteArray written; // the value written
        bool changed = false;
    };

    RewrittenRecord::Kind m_kind;
    QByteArray m_table;
    QByteArray m_key;
    QList<Field> m_fields;
};
