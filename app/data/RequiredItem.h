#pragma once

#include "app/data/StatementTransaction.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CBrinvastelDoc;
struct st_stock_item;

// Reading an item that a save or a printout cannot go on without. An item deleted meanwhile (its
// code names no item any more) stops the operation with a message naming the code, so that nothing
// is stored or printed without a word.
class RequiredItem {
public:
    // CBrinvastelDoc::LoadItem with the same arguments: 1 read; 0 when no item has the code (the
    // operator is told) or after a reported failure.
    static int Load(CBrinvastelDoc& doc, const QString& code, st_stock_item* out, int computeDirtyCost,
                    int costPrecision, int sellPrecision, int storeId);
    // Whether every code names an item, in order; the first that does not is refused as Load
    // refuses it. false also after a reported failure.
    static bool AllExist(CBrinvastelDoc& doc, const QStringList& codes);
    // The check that the item still exists, made inside a save's transaction: a query that must
    // find the item's row, else the save is undone with MissingText. A save that moves stock puts
    // one in its statement list for each item it moves, so that an item deleted after any earlier
    // reading is still refused.
    static CountedStatement StillExists(const QString& code);
    // StillExists for each code, once per code, appended in order; for the items a save reads itself
    // (a service's materials) it is the whole check.
    static void AppendStillExist(const QStringList& codes, QList<CountedStatement>* statements);
    // The item a document's line was begun with: its code, its name then (what a refusal names) and
    // its row (`stocks.rowid`, 0 when the line knows none). Item codes are given again (an automatic
    // code is the largest + 1) but item rows take rowids never given again: the row tells the item
    // the line was begun with whatever it has been renamed to since, and tells a newcomer under its
    // code (after the item's deletion) by another row. A line that knows no row is told by its name.
    struct BegunLine {
        QString code;
        QString name;
        qint64 row = 0;
        bool operator==(const BegunLine&) const = default;
    };
    using BegunLines = QList<BegunLine>;
    // The check that the item under the line's code is still the one the line was begun with: a
    // query that must find the item of that code and row (or name), else the save is undone with
    // ReplacedText. A save puts it beside StillExists (which names a missing item first) for each
    // line taken from an item.
    static CountedStatement StillTheOne(const BegunLine& line);
    // StillExists and StillTheOne for each line, once per line, in order.
    static void AppendStillTheOnes(const BegunLines& lines, QList<CountedStatement>* statements);
    // AppendStillTheOnes run in a transaction the caller holds: false after the first line whose code
    // names no item or another item (the operator is told) or a reported failure, the transaction
    // then rolled back.
    static bool CheckStillTheOnes(TransactionGuard& transaction, sqlite* db, const BegunLines& lines);
    // The codes the items of lines have now, read by the lines' rows. An item keeps its row for life,
    // whatever code its card gives it (the card carries a new code into every stored document in its
    // own transaction); a line begun with the item follows it, and is checked, stored and moves
    // stock under the code the row has when its save runs. A save reads them inside its
    // transaction, where its statements are collected. A line whose row holds no item now (deleted
    // meanwhile), or that knows no row, keeps its code: the checks above refuse it in their words.
    class PresentCodes {
    public:
        // Reads the code of each row (0 ignored) on the connection; false after a reported failure.
        bool Read(sqlite* db, const QList<qint64>& rows);
        // The code the row's item has now; `code` where the row holds no item or is 0.
        QString Of(const QString& code, qint64 row) const;
        // Whether the row's item now has another code than `code`.
        bool Moved(const QString& code, qint64 row) const { return Of(code, row) != code; }

    private:
        QHash<qint64, QString> m_codes;
    };
    // Each line of a list followed to its row: `code` and `row` name the line's members.
    template <typename Line>
    static bool FollowLines(sqlite* db, QList<Line>* lines, QString Line::*code, qint64 Line::*row) {
        QList<qint64> rows;
        for (const Line& line : *lines)
            rows.append(line.*row);
        PresentCodes codes;
        if (!codes.Read(db, rows))
            return false;
        for (Line& line : *lines)
            line.*code = codes.Of(line.*code, line.*row);
        return true;
    }
    // A document's stored lines read back as its window loaded them, for the comparison a save again
    // makes (inside its transaction) of the lines stored now with those stored at load. The card that
    // gives an item another code carries it into every stored line in its own transaction, in some
    // tables with the item's name: that is the item's own change, no change to the document, so the
    // lines of an item whose row now has another code read that code (and such a name) as loaded.
    // Any other difference stays one, and is refused as before.
    class CodesAsLoaded {
    public:
        // A loaded line: its code as loaded and the code its item's row has now; `key` (the line's
        // number among its document's lines) and `name` as loaded, where the card writes the name.
        void Add(const QString& loaded, const QString& present, qint64 key = 0, const QString& name = {});
        // SQL: the line's code column as loaded.
        QByteArray Code(const char* codeColumn) const;
        // SQL: the line's name column as loaded, each line told by its key column and present code,
        // where it holds the name the card wrote (the item's name now); another name written
        // meanwhile stays a change.
        QByteArray Name(const char* nameColumn, const char* codeColumn, const char* keyColumn) const;

    private:
        struct Moved {
            QString loaded;
            QString present;
            qint64 key = 0;
            QString name;
        };
        QList<Moved> m_moved;
    };
    // SQL column: the row (rowid) of the item the code (the column named) names, 0 when none; a line
    // read with its document is begun with that item.
    static QByteArray RowOfCodeSql(const char* codeColumn);
    // What the operator is told of a code that names another item than the one a line was begun with.
    static QString ReplacedText(const QString& code, const QString& loadedName);
    // What the operator is told of a code that names no item.
    static QString MissingText(const QString& code);
};
