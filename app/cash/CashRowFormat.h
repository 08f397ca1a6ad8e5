#pragma once

#include "app/data/ListLoad.h"

#include <QString>

class ListRow;

// The cells of the cash register's list rows, from the rows of CashListQuery's statements.
namespace CashRowFormat {

// The payment method's text: "в брой", "по сметка", "НП с ППП", "с карта"; empty for another.
QString MethodText(int method);
// A document number's cell: ten digits, or "-" when there is none.
QString DocumentNumberText(long long number);

// An operations statement row as the operations list shows it (with the store column when
// withStore); Skip when searchText is given and no cell holds it.
ListRowPlace Operation(int columnCount, const sqlite_cell* cells, bool withStore, const QString& searchText,
                       ListRow* row);
// The same for a payments statement row.
ListRowPlace Payment(int columnCount, const sqlite_cell* cells, bool withStore, const QString& searchText,
                     ListRow* row);

} // namespace CashRowFormat
