#include "app/settings/DataPurgeStatements.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/Dates.h"

#include <array>
#include <vector>

namespace {

using Choice = DataPurgeChoice;

// Each document kind's tables, in the order they are emptied (the cash register has its own).
const std::array<std::vector<const char*>, Choice::DocumentCount>& DocumentTables() {
    static const std::array<std::vector<const char*>, Choice::DocumentCount> tables{{
        {"stokovi_main", "stokovi_firmdata", "stokovi_partners", "stokovi_items"},
        {"supplies_main", "supplies_firmdata", "supplies_partners", "supplies_items"},
        {"invoices_main", "invoices_firmdata", "invoices_partners", "invoices_items"},
        {"revisions", "revisions_cmp"},
        {"production", "production_cmp", "production_cmp_entries"},
        {"soldmat"},
        {"proforms_main", "proforms_firmdata", "proforms_partners", "proforms_items"},
        {"offers", "offers_cmp"},
        {"requests_main", "requests_items"},
        {},
        {"gk_main", "gk_items"},
        {"transfers_main", "transfers_items"},
    }};
    return tables;
}

const std::array<std::vector<const char*>, Choice::RegisterCount>& RegisterStatements() {
    static const std::array<std::vector<const char*>, Choice::RegisterCount> statements{{
        {"DELETE FROM partners;"},
        // An item's extended data go with it, or a new item of the same code would take them over.
        {"DELETE FROM stocks;", "DELETE FROM stores_qtty;", "DELETE FROM stocks_cmp;",
         "DELETE FROM similar_items;", "DELETE FROM stocks_extended;"},
        {"DELETE FROM groups;"},
        {"DELETE FROM banks;"},
        {"DELETE FROM units;"},
        {},
    }};
    return statements;
}

QByteArray Day(const QDate& day) {
    return GetDateAsSQLString(QDateTime(day, QTime(0, 0))).toLatin1();
}

QByteArray DeleteDocuments(const char* table, const Choice& choice) {
    const QByteArray cut = Day(choice.cutDate);
    const QByteArray from = Day(choice.periodFrom);
    const QByteArray to = Day(choice.periodTo);
    switch (choice.dateMode) {
    case Choice::UpToDate:
        return SqlGateway::Format("DELETE FROM %s WHERE doc_dt <= '%s';", table, cut.constData());
    case Choice::InPeriod:
        return SqlGateway::Format("DELETE FROM %s WHERE (doc_dt >= '%s' AND doc_dt <= '%s');", table,
                                  from.constData(), to.constData());
    default:
        return SqlGateway::Format("DELETE FROM %s;", table);
    }
}

// A cash operation goes only when both its document date and its payment date fall within the
// days; its payments go first.
QList<QByteArray> DeleteCashOperations(const Choice& choice) {
    const QByteArray cut = Day(choice.cutDate);
    const QByteArray from = Day(choice.periodFrom);
    const QByteArray to = Day(choice.periodTo);
    switch (choice.dateMode) {
    case Choice::UpToDate:
        return {SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id IN ( SELECT rec_id FROM "
                                   "cash_register WHERE doc_dt <= '%s' AND pay_to_dt <= '%s' );",
                                   cut.constData(), cut.constData()),
                SqlGateway::Format("DELETE FROM cash_register WHERE doc_dt <= '%s'  AND pay_to_dt <= '%s';",
                                   cut.constData(), cut.constData())};
    case Choice::InPeriod:
        return {SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id IN ( SELECT rec_id FROM "
                                   "cash_register WHERE doc_dt >= '%s' AND doc_dt <= '%s' AND pay_to_dt >= "
                                   "'%s' AND pay_to_dt <= '%s' );",
                                   from.constData(), to.constData(), from.constData(), to.constData()),
                SqlGateway::Format("DELETE FROM cash_register WHERE doc_dt >= '%s' AND doc_dt <= '%s' AND "
                                   "pay_to_dt >= '%s' AND pay_to_dt <= '%s';",
                                   from.constData(), to.constData(), from.constData(), to.constData())};
    default:
        return {QByteArrayLiteral("DELETE FROM cash_register;"),
                QByteArrayLiteral("DELETE FROM cash_register_cmp;")};
    }
}

} // namespace

namespace DataPurgeStatements {

QList<QByteArray> Build(const DataPurgeChoice& choice, const QList<QByteArray>& openingCounts) {
    QList<QByteArray> statements;
    for (int kind = 0; kind < Choice::RegisterCount; ++kind) {
        if (choice.registers[size_t(kind)])
            for (const char* sql : RegisterStatements()[size_t(kind)])
                statements.append(QByteArray(sql));
    }
    if (choice.purgeMode == Choice::Full)
        statements.append(QByteArrayLiteral("DELETE FROM personnel;"));
    if (choice.registers[Choice::Partners] || choice.registers[Choice::Items]) {
        statements.append(QByteArrayLiteral("DELETE FROM stock_codes;"));
        statements.append(QByteArrayLiteral("DELETE FROM stock_discounts;"));
        statements.append(QByteArrayLiteral("DELETE FROM stock_prices;"));
    }
    for (int kind = 0; kind < Choice::DocumentCount; ++kind) {
        if (!choice.documents[size_t(kind)])
            continue;
        if (kind == Choice::CashRegister)
            statements.append(DeleteCashOperations(choice));
        for (const char* table : DocumentTables()[size_t(kind)])
            statements.append(DeleteDocuments(table, choice));
    }
    if (choice.purgeMode == Choice::PreviousPeriod)
        statements.append(openingCounts);
    // Zeroing the stock belongs to a purge of the whole history only.
    if (choice.zeroStock && choice.dateMode == Choice::AllDates) {
        statements.append(QByteArrayLiteral("UPDATE stocks SET quantity = '0';"));
        statements.append(QByteArrayLiteral("UPDATE stores_qtty SET quantity = '0';"));
    }
    return statements;
}

} // namespace DataPurgeStatements
