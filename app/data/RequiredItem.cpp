/*
 * Guards the items a save depends on in two ways. Before the transaction, Load and AllExist read
 * items and tell the operator when a code names nothing. Inside it, StillExists, StillTheOne and
 * their Append helpers give CountedStatement checks expecting one row. PresentCodes and
 * FollowLines map line rows to the codes those rows carry now. CodesAsLoaded rewrites code and
 * name columns in SQL, so lines a card re-coded compare equal to how they were loaded.
 */
#include "app/data/RequiredItem.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

#include <QSet>

using namespace Qt::StringLiterals;

int RequiredItem::Load(CBrinvastelDoc& doc, const QString& code, st_stock_item* out, int computeDirtyCost,
                       int costPrecision, int sellPrecision, int storeId) {
    bool missing = false;
    // Success passes straight through; only a failure with `missing` set is reported here, and
    // other failures are left as LoadItem left them.
    if (doc.LoadItem(code, out, computeDirtyCost, costPrecision, sellPrecision, storeId, &missing) == 1)
        return 1;
    if (missing) {
        SaveRefusalWatch::Note();
        ShowMessageBox(MissingText(code), mb::Ok | mb::IconError);
    }
    return 0;
}

bool RequiredItem::AllExist(CBrinvastelDoc& doc, const QStringList& codes) {
    for (const QString& code : codes) {
        st_stock_item item;
        // Each code is loaded in full only to learn that it exists; the first failure stops the
        // scan, so later codes are neither read nor refused.
        if (Load(doc, code, &item, 0, -1, -1, -2) != 1)
            return false;
    }
    return true;
}

CountedStatement RequiredItem::StillExists(const QString& code) {
    return CountedStatement::Finds(
        1,
        FromAnsi(SqlGateway::Format("SELECT code FROM stocks WHERE code = '%q' LIMIT 1;",
                                    ToAnsi(code).constData())),
        MissingText(code));
}

void RequiredItem::AppendStillExist(const QStringList& codes, QList<CountedStatement>* statements) {
    // Duplicates are removed on a copy, keeping first occurrences, so the caller's list is
    // untouched and each code is checked once in its first order.
    QStringList once = codes;
    once.removeDuplicates();
    for (const QString& code : once)
        statements->append(StillExists(code));
}

CountedStatement RequiredItem::StillTheOne(const BegunLine& line) {
    const QByteArray code = ToAnsi(line.code);
    const QByteArray query =
        line.row > 0
            ? SqlGateway::Format("SELECT code FROM stocks WHERE code = '%q' AND rowid = %lld LIMIT 1;",
                                 code.constData(), static_cast<long long>(line.row))
            : SqlGateway::Format(
                  "SELECT code FROM stocks WHERE code = '%q' AND COALESCE(stock_name, '') = '%q' LIMIT 1;",
                  code.constData(), ToAnsi(line.name).constData());
    return CountedStatement::Finds(1, FromAnsi(query), ReplacedText(line.code, line.name));
}

void RequiredItem::AppendStillTheOnes(const BegunLines& lines, QList<CountedStatement>* statements) {
    BegunLines once;
    // Equality compares code, name and row, so two lines of one code with different names or rows
    // each get their own pair of checks.
    for (const BegunLine& line : lines)
        if (!once.contains(line))
            once.append(line);
    for (const BegunLine& line : once) {
        // StillExists goes first, so a deleted item is refused with MissingText rather than with
        // the ReplacedText of the second check.
        statements->append(StillExists(line.code));
        statements->append(StillTheOne(line));
    }
}

bool RequiredItem::CheckStillTheOnes(TransactionGuard& transaction, sqlite* db, const BegunLines& lines) {
    QList<CountedStatement> checks;
    AppendStillTheOnes(lines, &checks);
    for (const CountedStatement& check : checks)
        if (!RunCountedStatement(transaction, db, check))
            return false;
    return true;
}

bool RequiredItem::PresentCodes::Read(sqlite* db, const QList<qint64>& rows) {
    m_codes.clear();
    QByteArray list;
    QSet<qint64> once;
    // Rows of 0 or below and repeats are skipped, so rows {5, 0, 5, 9} give the list "5, 9".
    for (qint64 row : rows)
        if (row > 0 && !once.contains(row)) {
            once.insert(row);
            list += (list.isEmpty() ? "" : ", ") + QByteArray::number(row);
        }
    // With no usable row, no query runs and the map stays empty, so Of answers each line's own
    // code.
    if (list.isEmpty())
        return true;
    SqlTable table;
    if (!SqlGateway::Query(db, "SELECT rowid, code FROM stocks WHERE rowid IN (" + list + ");", &table))
        return false;
    // Results are read from row 1 to rows(); a rowid that holds no item is simply absent from the
    // map.
    for (int row = 1; row <= table.rows(); ++row)
        m_codes.insert(table.toInt64(row, 0), table.text(row, 1));
    return true;
}

QString RequiredItem::PresentCodes::Of(const QString& code, qint64 row) const {
    if (row <= 0)
        return code;
    // A row that no longer holds an item falls back to the code given.
    return m_codes.value(row, code);
}

void RequiredItem::CodesAsLoaded::Add(const QString& loaded, const QString& present, qint64 key,
                                      const QString& name) {
    // Only lines whose code changed are kept; with none, Code and Name return the bare column
    // names.
    if (present != loaded)
        m_moved.append({loaded, present, key, name});
}

QByteArray RequiredItem::CodesAsLoaded::Code(const char* codeColumn) const {
    if (m_moved.isEmpty())
        return codeColumn;
    QByteArray cases;
    QSet<QString> once; // a code names one item: its lines were all loaded under one code
    for (const Moved& line : m_moved)
        if (!once.contains(line.present)) {
            once.insert(line.present);
            cases += SqlGateway::Format(" WHEN '%q' THEN '%q'", ToAnsi(line.present).constData(),
                                        ToAnsi(line.loaded).constData());
        }
    // E.g. with column "code" and a line loaded as "A1" whose item is now "B7", this yields (CASE
    // code WHEN 'B7' THEN 'A1' ELSE code END).
    return "(CASE " + QByteArray(codeColumn) + cases + " ELSE " + codeColumn + " END)";
}

QByteArray RequiredItem::CodesAsLoaded::Name(const char* nameColumn, const char* codeColumn,
                                             const char* keyColumn) const {
    if (m_moved.isEmpty())
        return nameColumn;
    QByteArray cases;
    // Unlike Code, each line gets its own WHEN, matched by key and present code. It applies only
    // while the stored name equals the item's current stock_name, the name the card wrote, so a
    // name changed any other way falls to ELSE and stays a difference.
    for (const Moved& line : m_moved)
        cases += SqlGateway::Format(
            " WHEN %s = '%lld' AND %s = '%q' AND %s = (SELECT stock_name FROM stocks WHERE code = '%q') "
            "THEN '%q'",
            keyColumn, static_cast<long long>(line.key), codeColumn, ToAnsi(line.present).constData(),
            nameColumn, ToAnsi(line.present).constData(), ToAnsi(line.name).constData());
    return "(CASE" + cases + " ELSE " + nameColumn + " END)";
}

QByteArray RequiredItem::RowOfCodeSql(const char* codeColumn) {
    // COALESCE turns a code that matches no item into 0, the value PresentCodes and StillTheOne
    // treat as knowing no row.
    return SqlGateway::Format("COALESCE((SELECT rowid FROM stocks WHERE stocks.code = %s LIMIT 1), 0)",
                              codeColumn);
}

QString RequiredItem::ReplacedText(const QString& code, const QString& loadedName) {
    // The code fills %1 and the name the line was begun with fills %2.
    return u"Артикулът с код \"%1\" вече не е \"%2\", с който е започнат документът (изтрит или "
           u"преименуван е междувременно).\n\nОперацията не е извършена."_s.arg(code, loadedName);
}

QString RequiredItem::MissingText(const QString& code) {
    return u"Артикулът с код \"%1\" вече не съществува в базата данни (изтрит е междувременно).\n\n"
           u"Операцията не е извършена."_s.arg(code);
}
