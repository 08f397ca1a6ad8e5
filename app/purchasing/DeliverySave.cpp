#include "app/purchasing/DeliverySave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredStore.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StockShortage.h"
#include "app/data/StorableValues.h"
#include "app/data/records/CGenericSellDoc.h"

namespace {

// Every text and number the save writes, checked before any statement is built.
bool CheckValues(const DeliverySaveInput& input) {
    const CGenericSellDoc& d = *input.document;
    StorableValues values;
    values.Texts({d.given_by, d.received_by, d.transported_by, input.invoiceNumber})
        .Partner(d.partner)
        .Firm(d.firm)
        .Column(2, {d.discount, input.sum, input.discountSum, input.vatAmount, input.total, input.vatRate})
        .Column(5, {input.transportCosts});
    for (const CDBStockSellEntry& line : d.GetLines()) {
        values.Texts({line.item_code, line.item_name, line.item_units, line.secondary_units})
            .Column(3, {line.quantity})
            .Column(5, {line.price})
            .Column(2, {line.discount, line.discount_sum})
            .Column(5, {line.GetLineTotal(), line.secondary_units_price, line.secondary_units_conv_coef,
                        line.transport_costs})
            .Column(3, {line.secondary_units_qtty});
    }
    return values.Check();
}

// Goods given back to the supplier leave the store: with selling at zero off they may not take it
// below zero. Answers the first item the store is short of, empty when there is none.
QString ReturnShortItem(CBrinvastelDoc& doc, const DeliverySaveInput& input) {
    QList<std::pair<QString, double>> taken;
    for (const CDBStockSellEntry& line : input.document->GetLines())
        if (line.quantity < 0.0)
            taken.append({line.item_code, -line.quantity});
    if (taken.isEmpty() || doc.GetSellsOnZero() != 0)
        return {};
    return StockShortage::FirstShortCode(doc, taken, input.storeId);
}

} // namespace

bool DeliverySave::Store(CBrinvastelDoc& doc, const DeliverySaveInput& input) {
    if (input.document == nullptr || !CheckValues(input))
        return false;
    // A store deleted meanwhile is named before its missing stock could be taken for a shortage.
    if (input.isNew && !RequiredStore::AllExist(doc, {input.storeId}))
        return false;
    // The delivery view lists no short items beside it: the refusal names the item.
    const QString shortItem = input.isNew ? ReturnShortItem(doc, input) : QString();
    if (!shortItem.isEmpty()) {
        StockShortage::ShowItemRefusal(shortItem);
        return false;
    }
    // The statements are collected inside the save's transaction: the lines are stored under the
    // codes their items have there.
    return RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
        return input.isNew ? DeliverySaveStatements::BuildNew(doc, input, statements)
                           : DeliverySaveStatements::BuildResave(doc, input, statements);
    });
}
