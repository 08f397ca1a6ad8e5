#include "app/data/StatementTransaction.h"

#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"

bool RunStatementTransaction(sqlite* db, const QList<CountedStatement>& statements) {
    TransactionGuard transaction(db);
    for (const CountedStatement& statement : statements) {
        // The statements are built from code page 1251 text and reach the engine byte for byte.
        if (!transaction.Exec(ToAnsi(statement.sql)))
            return false;
        if (statement.expectedChanges >= 0 && sqlite_changes(db) != statement.expectedChanges) {
            transaction.Rollback();
            ShowMessageBox(statement.mismatchText, mb::Ok | mb::IconError);
            return false;
        }
    }
    return transaction.Commit();
}

bool RunStatementTransaction(sqlite* db, const QStringList& statements) {
    QList<CountedStatement> list;
    list.reserve(statements.size());
    for (const QString& sql : statements)
        list.append(CountedStatement{sql, -1, {}});
    return RunStatementTransaction(db, list);
}

bool RunNumberedStatementTransaction(sqlite* db,
                                     const std::function<bool(QList<CountedStatement>*)>& prepare) {
    TransactionGuard transaction(db);
    if (!transaction.IsOpen())
        return false;
    QList<CountedStatement> statements;
    if (!prepare(&statements) || !RunStatementTransaction(db, statements))
        return false;
    return transaction.Commit();
}
