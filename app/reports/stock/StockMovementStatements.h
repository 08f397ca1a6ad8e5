#pragma once

#include <QByteArray>

struct StockMovementConditions;

// The one statement of the stock movement report: per item the opening source (current quantity
// or counted quantity), and every kind of movement summed by the engine in grouped sub-selects.
namespace StockMovementStatements {

// The result columns of the current-quantity start.
enum CurrentColumn {
    CurCode,
    CurName,
    CurGroup,
    CurUnits,
    CurIsService,
    CurToday,    // today_qtty: the item's quantity now (firm or store)
    CurAllFirst, // the eight kinds from the first day on, whatever their date: do_all_qtty ...
    CurPeriodFirst = CurAllFirst + 8, // the eight kinds within the period: do_period_qtty ...
    CurColumnCount = CurPeriodFirst + 8
};
// The result columns of the revision start.
enum RevisionColumn {
    RevCode,
    RevName,
    RevGroup,
    RevUnits,
    RevIsService,
    RevCounted,     // the chosen count's counted quantity (NULL when the item is not in it)
    RevPeriodFirst, // the eight kinds within the period
    RevColumnCount = RevPeriodFirst + 8
};
// The kinds of movement in the order the statement selects them.
enum Kind {
    Delivered,
    Produced,
    ConsumedByProduction,
    ConsumedBySale,
    TransferredOut,
    TransferredIn,
    Sold,
    Corrections,
    KindCount
};

// The statement for the conditions, in code page 1251; empty when it cannot be built (a period
// without valid dates). With no kind of item asked for, items of every kind are listed.
QByteArray Build(const StockMovementConditions& conditions);

} // namespace StockMovementStatements
