#include "app/data/NumberColumnGuard.h"

#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

const QString kTextRefusal = u"Стойността „%1“ не е число и не може да бъде записана в базата данни."_s;
const QString kEmptyRefusal =
    u"Празна стойност не може да бъде записана в базата данни на мястото на число."_s;

// The function the triggers call with the refused value and the column's decimals: it fails the
// statement with the refusal, in the operator's words. Two arguments, no more: every statement
// that writes a table compiles its trigger's call of every column anew.
constexpr const char* kRefuseFunction = "number_guard_refusal";

void RefuseValue(sqlite_func* context, int argumentCount, const char** arguments) {
    if (argumentCount != 2)
        return;
    const QByteArray value(arguments[0] == nullptr ? "" : arguments[0]);
    const int decimals = QByteArray(arguments[1] == nullptr ? "0" : arguments[1]).toInt();
    bool isNumber = false;
    double number = value.toDouble(&isNumber);
    // Infinity, as the engine writes it, is the one number whose text does not read back.
    const QByteArray magnitude = value.startsWith('-') ? value.mid(1) : value;
    if (!isNumber && magnitude.compare("inf", Qt::CaseInsensitive) == 0) {
        number = value.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
        isNumber = true;
    }
    const QString refusal = isNumber ? NumberColumnGuard::NumberRefusal(number, decimals)
                                     : NumberColumnGuard::TextRefusal(FromAnsi(value));
    const QByteArray text = ToAnsi(refusal);
    sqlite_set_result_error(context, text.constData(), int(text.size()));
}

// True when the value the row gives the column cannot be stored there: a magnitude the column
// cannot hold (infinity included), or a text (the column's affinity has made every number a
// number by then, and a text compares above every number). The bounds are the largest numbers
// that still fit, so that the test is the one of StorableValues::Column. One comparison: every
// statement that writes the table compiles it anew.
QByteArray UnfitValueCondition(const NumberColumnGuard::Column& column) {
    const double fits = std::nextafter(StorableValues::ColumnLimit(column.decimals), 0.0);
    return SqlGateway::Format("NEW.[%s] NOT BETWEEN %.17g AND %.17g", column.name.constData(), -fits, fits);
}

// The refusal of the first column whose new value is unfit, as one expression: a statement is
// compiled with one trigger program a table, not one a column.
QByteArray FirstRefusal(const QList<NumberColumnGuard::Column>& columns, bool update) {
    QByteArray cases;
    for (const NumberColumnGuard::Column& column : columns) {
        const QByteArray changed =
            update ? "NEW.[" + column.name + "] IS NOT OLD.[" + column.name + "] AND " : "";
        cases += SqlGateway::Format(" WHEN %s%s THEN %s(NEW.[%s], %d)", changed.constData(),
                                    UnfitValueCondition(column).constData(), kRefuseFunction,
                                    column.name.constData(), column.decimals);
    }
    return "SELECT CASE" + cases + " END;";
}

// The table's trigger before an insert, and one a column before an update of that column (an
// update is compiled only with the triggers of the columns it sets). An update checks only what
// it changes: a row an older program stored keeps its other columns.
QList<QByteArray> GuardTriggers(const QList<NumberColumnGuard::Column>& columns) {
    const QByteArray& table = columns.first().table;
    QList<QByteArray> triggers{"CREATE TEMP TRIGGER IF NOT EXISTS [number_guard_insert_" + table +
                               "] BEFORE INSERT ON main.[" + table + "] BEGIN " +
                               FirstRefusal(columns, false) + " END;"};
    for (const NumberColumnGuard::Column& column : columns)
        triggers.append("CREATE TEMP TRIGGER IF NOT EXISTS [number_guard_update_" + table + '_' +
                        column.name + "] BEFORE UPDATE OF [" + column.name + "] ON main.[" + table +
                        "] BEGIN " + FirstRefusal({column}, true) + " END;");
    return triggers;
}

} // namespace

QList<NumberColumnGuard::Column> NumberColumnGuard::Columns() {
    static const QRegularExpression declaration(
        uR"(\[?(\w+)\]?\s+(?:numeric|decimal)\s*\(\s*\d+\s*,\s*(\d+)\s*\))"_s,
        QRegularExpression::CaseInsensitiveOption);
    QList<Column> columns;
    for (const SchemaStatements::Table& table : SchemaStatements::Tables()) {
        auto matches = declaration.globalMatch(QString::fromLatin1(table.statement));
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // The program keeps 13 digits in every number column; the two NUMERIC(2, 2) columns
            // (the firm's VAT rate of 20 by default, a component's overage in per cent) hold
            // more than their declaration says, as they always have.
            columns.append({QByteArray(table.name), match.captured(1).toLatin1(), match.captured(2).toInt()});
        }
    }
    return columns;
}

QList<QByteArray> NumberColumnGuard::Statements() {
    QList<QByteArray> statements;
    const QList<Column> columns = Columns();
    for (qsizetype first = 0; first < columns.size();) {
        qsizetype end = first + 1;
        while (end < columns.size() && columns[end].table == columns[first].table)
            ++end;
        statements += GuardTriggers(columns.mid(first, end - first));
        first = end;
    }
    return statements;
}

bool NumberColumnGuard::Install(sqlite* db) {
    if (db == nullptr)
        return false;
    // Every statement that writes is now compiled and run with its table's trigger programs, which
    // take a little more memory each time. With the allocator's default thresholds the top of the
    // heap was then handed back to the system after nearly every statement and taken again for the
    // next, and the large texts of a bulk import were mapped and unmapped one by one (a system call
    // and a flush of every processor's address cache each time, which doubled the time of a sale's
    // save and of an import): the heap keeps that much free instead, and large blocks come from it.
    static const bool heapKept = [] {
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TOP_PAD, 16 * 1024 * 1024);
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(heapKept);
    // The triggers' refusals name the value and its limit, never a table or a column.
    if (sqlite_create_function(db, kRefuseFunction, 2, RefuseValue, nullptr) != SQLITE_OK)
        return false;
    static const QByteArray all = Statements().join(' ');
    return SqlGateway::Exec(db, all, {}, SqlReport::LogOnly);
}

QString NumberColumnGuard::NumberRefusal(double value, int decimals) {
    // The words of the writers' own check, so the operator reads one message for one fault.
    if (!std::isfinite(value))
        return StorableValues::NumberRefusal(value);
    return StorableValues::TooLargeRefusal(value, decimals);
}

QString NumberColumnGuard::TextRefusal(const QString& text) {
    return text.isEmpty() ? kEmptyRefusal : kTextRefusal.arg(text);
}

bool NumberColumnGuard::IsRefusal(const QByteArray& engineText) {
    static const QString tooLarge = StorableValues::TooLargeRefusal(1e20, 0);
    static const QString tooLargeStart = tooLarge.section(u' ', 0, 0) + u' ';
    static const QString tooLargeMiddle = tooLarge.section(u' ', 2, -7); // from "е" to "има"
    static const QString textStart = kTextRefusal.section(u'%', 0, 0);
    static const QString textEnd = kTextRefusal.section(u'%', 1).mid(1);
    const QString text = FromAnsi(engineText);
    return text == kEmptyRefusal || (text.startsWith(textStart) && text.endsWith(textEnd)) ||
           (text.startsWith(tooLargeStart) && text.contains(tooLargeMiddle)) ||
           text == StorableValues::NumberRefusal(std::numeric_limits<double>::infinity());
}
