/*
 * Turns rows of the cash list statements into list rows. Cells are added in the list's column
 * order, dates are reformatted and amounts are rounded to two decimals. The operation type decides
 * whether the amount goes in the income or the expense column. Both row builders tag the row with
 * its record id and then let the search text decide whether the row is appended or skipped.
 */
#include "app/cash/CashRowFormat.h"

#include "app/cash/CashListQuery.h"
#include "app/shell/widgets/ListRow.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// The cells of one statement row by column.
class StatementCells : public ListCells {
public:
    using ListCells::ListCells;
    QString Date(int column) const { return ParseSQLDateString(Text(column)); }
    QString Amount(int column) const { return QString::number(RoundNumber(Number(column), 2), 'f', 2); }
};

// The amount in the income or the expense cell, the other one empty.
void AddIncomeAndExpense(const StatementCells& cells, int typeColumn, int amountColumn, ListRow* row) {
    // Type 0 is income and every other type goes to the expense column; for example, type 1 with
    // amount 12.5 gives an empty income cell and "12.50" as the expense.
    const bool income = cells.Whole(typeColumn) == 0;
    const QString amount = cells.Amount(amountColumn);
    row->Add(income ? amount : QString());
    row->Add(income ? QString() : amount);
}

ListRowPlace PlaceOf(const ListRow& row, const QString& searchText) {
    if (searchText.isEmpty())
        return ListRowPlace::Append;
    // The match is tested on the finished cells, so the search sees the formatted texts (dates,
    // "-" for a missing number, method names) rather than the raw values. The first cell for which
    // FindStringMatch answers 1 keeps the row.
    for (int cell = 0; cell < row.CellCount(); ++cell)
        if (FindStringMatch(searchText, row.Cell(cell).toString(), 0) == 1)
            return ListRowPlace::Append;
    return ListRowPlace::Skip;
}

} // namespace

namespace CashRowFormat {

QString MethodText(int method) {
    switch (method) {
    case 0:
        return u"в брой"_s;
    case 1:
        return u"по сметка"_s;
    case 2:
        return u"НП с ППП"_s;
    case 3:
        return u"с карта"_s;
    default:
        return {};
    }
}

QString DocumentNumberText(long long number) {
    // Zero or a negative number means there is no document, and the cell shows "-".
    return number > 0 ? GetDocIDAsString(number, 0) : u"-"_s;
}

ListRowPlace Operation(int columnCount, const sqlite_cell* sqlCells, bool withStore,
                       const QString& searchText, ListRow* row) {
    using namespace CashListQuery;
    const StatementCells cells(columnCount, sqlCells);
    row->Add(QString::number(cells.Whole(OpRecId)));
    row->Add(DocumentNumberText(cells.Whole(OpBasedOn)));
    row->Add(cells.Date(OpDate));
    row->Add(DocumentNumberText(cells.Whole(OpInvoice)));
    row->Add(cells.Date(OpDueDate));
    row->Add(cells.Text(OpDescription));
    row->Add(cells.Text(OpPartner));
    AddIncomeAndExpense(cells, OpType, OpAmount, row);
    const double paid = RoundNumber(cells.Number(OpPaid), 2);
    row->Add(QString::number(paid, 'f', 2));
    // The remainder is taken from the amount and the paid sum after both are rounded; for example,
    // amount 100.004 and paid 40 show 40.00 paid and 60.00 left.
    row->Add(QString::number(RoundNumber(RoundNumber(cells.Number(OpAmount), 2) - paid, 2), 'f', 2));
    row->Add(cells.Text(OpGround));
    row->Add(MethodText(int(cells.Whole(OpMethod))));
    row->Add(QString::number(cells.Whole(OpPaymentCount)));
    if (withStore)
        row->Add(cells.Text(OpStore));
    row->tag = quint32(cells.Whole(OpRecId));
    return PlaceOf(*row, searchText);
}

ListRowPlace Payment(int columnCount, const sqlite_cell* sqlCells, bool withStore, const QString& searchText,
                     ListRow* row) {
    using namespace CashListQuery;
    const StatementCells cells(columnCount, sqlCells);
    row->Add(QString::number(cells.Whole(PayRecId)));
    row->Add(DocumentNumberText(cells.Whole(PayBasedOn)));
    row->Add(cells.Date(PayDate));
    row->Add(DocumentNumberText(cells.Whole(PayInvoice)));
    row->Add(cells.Text(PayDescription));
    row->Add(cells.Text(PayPartner));
    AddIncomeAndExpense(cells, PayType, PayAmount, row);
    row->Add(cells.Text(PayGround));
    row->Add(MethodText(int(cells.Whole(PayMethod))));
    if (withStore)
        row->Add(cells.Text(PayStore));
    row->tag = quint32(cells.Whole(PayRecId));
    return PlaceOf(*row, searchText);
}

} // namespace CashRowFormat
