/*
 * Appends one item's move as counted statements: the first of a pair is counted at 1 with the
 * mismatch text, any other at -1 with none.
 */
#include "app/stockops/StockMoveStatements.h"

void AppendStockMove(const QStringList& move, const QString& mismatchText,
                     QList<CountedStatement>* statements) {
    for (qsizetype i = 0; i < move.size(); ++i) {
        const bool itemRow = i == 0 && move.size() == 2;
        statements->append(CountedStatement{move[i], itemRow ? 1 : -1, itemRow ? mismatchText : QString()});
    }
}
