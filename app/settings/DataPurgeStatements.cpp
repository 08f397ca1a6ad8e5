/*
 * Builds a purge's SQL in order: the ticked registers' deletions, then the tables linking items
 * and partners, then each ticked kind's documents for the chosen days, and last the caller's
 * opening counts and the stock zeroing. Tables and register statements come from two static arrays
 * indexed by the DataPurgeChoice enums, so their entries must follow the enum order. Each day
 * bound is midnight of the chosen day in the text GetDateAsSQLString gives, compared with doc_dt.
 */
#include "app/settings/DataPurgeStatements.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/Dates.h"

#include <array>
#include <vector>

namespace {

using Purge = DataPurgeChoice;

// Each document kind's tables, in the order they are emptied (the cash register has its own).
const std::array<std::vector<const char*>, Purge::DocumentCount>& PurgedDocumentTables() {
    // One entry per Document value in enum order; the cash register's entry is empty because
    // DeleteCashOperationsOfDays covers its two tables.
    static const std::array<std::vector<const char*>, Purge::DocumentCount> tables{{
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

const std::array<std::vector<const char*>, Purge::RegisterCount>& PurgedRegisterStatements() {
    // One entry per Register value; virtual stores have none, so ticking them deletes nothing
    // here.
    static const std::array<std::vector<const char*>, Purge::RegisterCount> statements{{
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

QByteArray PurgeDay(const QDate& day) {
    return GetDateAsSQLString(QDateTime(day, QTime(0, 0))).toLatin1();
}

// All three bounds are formatted whatever the mode, and only the mode's own are used; any mode
// other than UpToDate and InPeriod empties the whole table.
QByteArray DeleteDocumentsOfDays(const char* table, const Purge& choice) {
    const QByteArray cut = PurgeDay(choice.cutDate);
    const QByteArray from = PurgeDay(choice.periodFrom);
    const QByteArray to = PurgeDay(choice.periodTo);
    switch (choice.dateMode) {
    case Purge::UpToDate:
        return SqlGateway::Format("DELETE FROM %s WHERE doc_dt <= '%s';", table, cut.constData());
    // Both ends are included, so documents dated on periodFrom or periodTo go too.
    case Purge::InPeriod:
        return SqlGateway::Format("DELETE FROM %s WHERE (doc_dt >= '%s' AND doc_dt <= '%s');", table,
                                  from.constData(), to.constData());
    default:
        return SqlGateway::Format("DELETE FROM %s;", table);
    }
}

// A cash operation goes only when both its document date and its payment date fall within the
// days; its payments go first.
QList<QByteArray> DeleteCashOperationsOfDays(const Purge& choice) {
    const QByteArray cut = PurgeDay(choice.cutDate);
    const QByteArray from = PurgeDay(choice.periodFrom);
    const QByteArray to = PurgeDay(choice.periodTo);
    switch (choice.dateMode) {
    case Purge::UpToDate:
        return {SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id IN ( SELECT rec_id FROM "
                                   "cash_register WHERE doc_dt <= '%s' AND pay_to_dt <= '%s' );",
                                   cut.constData(), cut.constData()),
                SqlGateway::Format("DELETE FROM cash_register WHERE doc_dt <= '%s'  AND pay_to_dt <= '%s';",
                                   cut.constData(), cut.constData())};
    // Both dates must fall inside the period: an operation dated inside it but paid after periodTo
    // stays, and so do its payments.
    case Purge::InPeriod:
        return {SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id IN ( SELECT rec_id FROM "
                                   "cash_register WHERE doc_dt >= '%s' AND doc_dt <= '%s' AND pay_to_dt >= "
                                   "'%s' AND pay_to_dt <= '%s' );",
                                   from.constData(), to.constData(), from.constData(), to.constData()),
                SqlGateway::Format("DELETE FROM cash_register WHERE doc_dt >= '%s' AND doc_dt <= '%s' AND "
                                   "pay_to_dt >= '%s' AND pay_to_dt <= '%s';",
                                   from.constData(), to.constData(), from.constData(), to.constData())};
    // Every row goes either way, so the payments need not go first.
    default:
        return {QByteArrayLiteral("DELETE FROM cash_register;"),
                QByteArrayLiteral("DELETE FROM cash_register_cmp;")};
    }
}

} // namespace

namespace DataPurgeStatements {

// The registers' deletions come first, then the documents', and the opening counts are appended
// only after them, so no deletion removes a count.
QList<QByteArray> Build(const DataPurgeChoice& choice, const QList<QByteArray>& openingCounts) {
    QList<QByteArray> statements;
    // Registers run in enum order, partners first and virtual stores last.
    for (int kind = 0; kind < Purge::RegisterCount; ++kind) {
        if (choice.registers[size_t(kind)])
            for (const char* sql : PurgedRegisterStatements()[size_t(kind)])
                statements.append(QByteArray(sql));
    }
    // Personnel is emptied only in Full mode, whatever registers are ticked.
    if (choice.purgeMode == Purge::Full)
        statements.append(QByteArrayLiteral("DELETE FROM personnel;"));
    // Codes, discounts and prices go when either the partner or the item register goes.
    if (choice.registers[Purge::Partners] || choice.registers[Purge::Items]) {
        statements.append(QByteArrayLiteral("DELETE FROM stock_codes;"));
        statements.append(QByteArrayLiteral("DELETE FROM stock_discounts;"));
        statements.append(QByteArrayLiteral("DELETE FROM stock_prices;"));
    }
    for (int kind = 0; kind < Purge::DocumentCount; ++kind) {
        if (!choice.documents[size_t(kind)])
            continue;
        // Only this kind adds its own statements; its table list is empty, so the loop below adds
        // nothing for it.
        if (kind == Purge::CashRegister)
            statements.append(DeleteCashOperationsOfDays(choice));
        for (const char* table : PurgedDocumentTables()[size_t(kind)])
            statements.append(DeleteDocumentsOfDays(table, choice));
    }
    // The caller's counts are used only in previous-period mode and ignored otherwise.
    if (choice.purgeMode == Purge::PreviousPeriod)
        statements.append(openingCounts);
    // Zeroing the stock belongs to a purge of the whole history only.
    if (choice.zeroStock && choice.dateMode == Purge::AllDates) {
        // Quantities become the text '0', in stocks and per-store quantities alike.
        statements.append(QByteArrayLiteral("UPDATE stocks SET quantity = '0';"));
        statements.append(QByteArrayLiteral("UPDATE stores_qtty SET quantity = '0';"));
    }
    return statements;
}

} // namespace DataPurgeStatements
