#include "app/data/NumberColumnGuard.h"

#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "helperfunc/TextConversion.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString kGuardRefusalStart = u"Стойността на колоната „"_s;
const QString kGuardRefusalMiddle =
    u"“ не може да бъде записана в базата данни: тя трябва да бъде число с най-много "_s;

// True when the value the row is given cannot be stored in the column: a text that is no number
// (the column's affinity has made every number a number by now) or a magnitude the column cannot
// hold, infinity included.
QByteArray UnfitValueCondition(const NumberColumnGuard::Column& column) {
    return SqlGateway::Format("((typeof(NEW.[%s]) = 'text' AND NEW.[%s] <> '') OR abs(NEW.[%s]) >= %.17g)",
                              column.name.constData(), column.name.constData(), column.name.constData(),
                              StorableValues::ColumnLimit(column.decimals));
}

// An update checks only what it changes: a row an older program stored keeps its other columns.
QByteArray ChangedUnfitValueCondition(const NumberColumnGuard::Column& column) {
    return SqlGateway::Format("(NEW.[%s] IS NOT OLD.[%s] AND %s)", column.name.constData(),
                              column.name.constData(), UnfitValueCondition(column).constData());
}

// A trigger of the table before the operation: its condition is any column unfit, its body
// names the first such column.
QByteArray GuardTrigger(const QByteArray& table, const QList<NumberColumnGuard::Column>& columns,
                        bool update) {
    QByteArray when;
    QByteArray body;
    QByteArray names;
    for (const NumberColumnGuard::Column& column : columns) {
        const QByteArray unfit = update ? ChangedUnfitValueCondition(column) : UnfitValueCondition(column);
        when += (when.isEmpty() ? "" : " OR ") + unfit;
        names += (names.isEmpty() ? "" : ", ") + ('[' + column.name + ']');
        body += SqlGateway::Format(" SELECT RAISE(ABORT, '%q') WHERE %s;",
                                   ToAnsi(NumberColumnGuard::Refusal(column)).constData(), unfit.constData());
    }
    const QByteArray event = update ? "UPDATE OF " + names : QByteArray("INSERT");
    return "CREATE TEMP TRIGGER IF NOT EXISTS [number_guard_" + QByteArray(update ? "update_" : "insert_") +
           table + "] BEFORE " + event + " ON main.[" + table + "] WHEN " + when + " BEGIN" + body + " END;";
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
        qsizetype end = first;
        while (end < columns.size() && columns[end].table == columns[first].table)
            ++end;
        const QList<Column> ofTable = columns.mid(first, end - first);
        statements.append(GuardTrigger(columns[first].table, ofTable, false));
        statements.append(GuardTrigger(columns[first].table, ofTable, true));
        first = end;
    }
    return statements;
}

bool NumberColumnGuard::Install(sqlite* db) {
    if (db == nullptr)
        return false;
    static const QByteArray all = Statements().join(' ');
    return SqlGateway::Exec(db, all, {}, SqlReport::LogOnly);
}

QString NumberColumnGuard::Refusal(const Column& column) {
    return kGuardRefusalStart + QString::fromLatin1(column.table) + u'.' + QString::fromLatin1(column.name) +
           kGuardRefusalMiddle +
           u"%1 цифри преди десетичната точка."_s.arg(StorableValues::WholeDigits(column.decimals));
}

bool NumberColumnGuard::IsRefusal(const QByteArray& engineText) {
    const QString text = FromAnsi(engineText);
    return text.startsWith(kGuardRefusalStart) && text.contains(kGuardRefusalMiddle);
}
