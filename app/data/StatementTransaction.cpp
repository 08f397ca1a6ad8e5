/*
 * Runs lists of statements in one transaction, each with an optional check on the number of rows
 * it changed or found. A mismatch rolls back, shows the statement's own message and raises a
 * process-wide count. SaveRefusalWatch compares that count against the snapshot taken at its
 * construction, so a caller can tell whether a refusal was shown meanwhile.
 */
#include "app/data/StatementTransaction.h"

#include "app/data/SqlTable.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"

#include <atomic>

namespace {

// Counts the mismatch messages shown, from any thread; it is only ever raised.
std::atomic<unsigned> refusalsShown{0};

} // namespace

SaveRefusalWatch::SaveRefusalWatch() : m_start(refusalsShown.load()) {}

bool SaveRefusalWatch::Refused() const {
    return refusalsShown.load() != m_start;
}

void SaveRefusalWatch::Note() {
    ++refusalsShown;
}

CountedStatement CountedStatement::Any(const QString& sql) {
    return CountedStatement{sql, -1, {}};
}

CountedStatement CountedStatement::Exactly(int rows, const QString& sql, const QString& mismatchText) {
    return CountedStatement{sql, rows, mismatchText};
}

CountedStatement CountedStatement::AtLeast(int rows, const QString& sql, const QString& mismatchText) {
    return CountedStatement{sql, rows, mismatchText, true};
}

CountedStatement CountedStatement::Finds(int rows, const QString& sql, const QString& mismatchText) {
    return CountedStatement{sql, rows, mismatchText, false, true};
}

// A negative count (Any) accepts everything; e.g. Exactly(1, ...) refuses 2 changes, while
// AtLeast(1, ...) accepts them.
bool CountedStatement::Accepts(int rows) const {
    if (expectedChanges < 0)
        return true;
    return atLeast ? rows >= expectedChanges : rows == expectedChanges;
}

bool RunCountedStatement(TransactionGuard& transaction, sqlite* db, const CountedStatement& statement) {
    // The statements are built from code page 1251 text and reach the engine byte for byte.
    int rows = 0;
    // For a query the count is the data rows found, without the name row; for any other statement
    // it is the rows the last statement changed.
    if (statement.isQuery) {
        SqlTable found;
        if (!transaction.Query(ToAnsi(statement.sql), &found))
            return false;
        rows = found.rows();
    } else {
        if (!transaction.Exec(ToAnsi(statement.sql)))
            return false;
        rows = sqlite_changes(db);
    }
    if (statement.Accepts(rows))
        return true;
    transaction.Rollback();
    SaveRefusalWatch::Note();
    ShowMessageBox(statement.mismatchText, mb::Ok | statement.mismatchIcon, statement.mismatchCaption);
    return false;
}

bool RunStatementTransaction(sqlite* db, const QList<CountedStatement>& statements) {
    // Stops at the first statement that fails or is refused and answers false; otherwise answers
    // the commit's result.
    TransactionGuard transaction(db);
    for (const CountedStatement& statement : statements)
        if (!RunCountedStatement(transaction, db, statement))
            return false;
    return transaction.Commit();
}

bool RunStatementTransaction(sqlite* db, const QStringList& statements) {
    QList<CountedStatement> list;
    list.reserve(statements.size());
    for (const QString& sql : statements)
        list.append(CountedStatement::Any(sql));
    return RunStatementTransaction(db, list);
}

bool RunNumberedStatementTransaction(sqlite* db,
                                     const std::function<bool(QList<CountedStatement>*)>& prepare) {
    TransactionGuard transaction(db);
    if (!transaction.IsOpen())
        return false;
    QList<CountedStatement> statements;
    // A false from prepare answers false before any statement runs.
    if (!prepare(&statements) || !RunStatementTransaction(db, statements))
        return false;
    return transaction.Commit();
}
