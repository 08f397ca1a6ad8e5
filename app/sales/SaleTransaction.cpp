/*
 * Runs a save's statements in one transaction and stops at the first failed statement or row-count
 * mismatch, committing only when every statement passes.
 */
#include "app/sales/SaleTransaction.h"

#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"

bool RunSaleTransaction(sqlite* db, const QList<SaleStatement>& statements) {
    TransactionGuard transaction(db);
    for (const SaleStatement& statement : statements) {
        // The statements are built from code page 1251 text and reach the engine byte for byte.
        if (!transaction.Exec(ToAnsi(statement.sql)))
            return false;
        // An expected count of -1 or lower skips the check; a mismatch rolls back before the
        // message is shown.
        if (statement.expectedChanges >= 0 && sqlite_changes(db) != statement.expectedChanges) {
            transaction.Rollback();
            ShowMessageBox(statement.mismatchText, mb::Ok | mb::IconError);
            return false;
        }
    }
    return transaction.Commit();
}

bool RunSaleTransaction(sqlite* db, const QStringList& statements) {
    QList<SaleStatement> list;
    list.reserve(statements.size());
    // Plain statements are given -1, so no row counts are checked.
    for (const QString& sql : statements)
        list.append(SaleStatement{sql, -1, {}});
    return RunSaleTransaction(db, list);
}
