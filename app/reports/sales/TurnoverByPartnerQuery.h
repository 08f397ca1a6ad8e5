#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

class CBrinvastelDoc;

// One customer's turnover in the stock notes of a period.
struct TurnoverByPartnerRow {
    long long partnerId = 0;
    QString name;
    double net = 0.0;   // the taxable amounts
    double gross = 0.0; // the amounts with VAT
};

// The turnover by partner's statement and its reading on the document's connection.
namespace TurnoverByPartnerQuery {

// The stock notes of the days `from` to `to` summed per customer, ordered by name; only the notes
// of the store when `storeId` is 0 or more. A customer deleted since keeps his documents, under the
// name stored with his latest note in the period.
QByteArray Statement(const QDate& from, const QDate& to, int storeId);

// Runs the statement on the interface thread with the windows painted (operator input is dropped
// meanwhile) and hands back the rows whose customer name contains `searchText` (case ignored;
// every row when it is empty). A failure is reported (shown without the statement, and logged)
// and answers false with no rows.
bool Run(CBrinvastelDoc& doc, const QByteArray& statement, const QString& searchText,
         std::vector<TurnoverByPartnerRow>* rows);

} // namespace TurnoverByPartnerQuery
