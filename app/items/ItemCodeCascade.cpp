/*
 * Builds, for one changed item code, the UPDATE statements that move every table referring to the
 * item from the old code to the new one, and also rewrite the item's name and group in the tables
 * that keep a copy of them. The statements are only formatted here, never run: the caller runs
 * them in its own transaction after updating the item's row in stocks, which none of them touches.
 */
#include "app/items/ItemCodeCascade.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/helperfunc.h"

QList<QByteArray> ItemCodeCascade::Statements(const QString& newCode, const QString& oldCode,
                                              const QString& name, int groupId) {
    // The three texts are converted once and kept in locals, so the constData pointers below stay
    // valid while every Format call reads them.
    const QByteArray n = ToAnsi(newCode);
    const QByteArray o = ToAnsi(oldCode);
    const QByteArray m = ToAnsi(name);
    const char* N = n.constData();
    const char* O = o.constData();
    const char* M = m.constData();
    const int G = groupId;
    // Twenty-two statements, each keyed on the old code; %q doubles inner quotes, so a code O'K is
    // matched as 'O''K'. For old A1 and new B2, every matching row ends with B2. Which of name and
    // group a statement rewrites follows what its table keeps: requests lines take the name only,
    // while sale lines and soldmat take the group only. The stocks_extended statement alone also
    // skips rows already under the new code, so with equal codes it changes nothing.
    return {
        SqlGateway::Format("UPDATE stores_qtty SET code = '%q' WHERE code = '%q';", N, O),
        SqlGateway::Format("UPDATE stocks_cmp SET owner_code = '%q' WHERE owner_code = '%q';", N, O),
        SqlGateway::Format("UPDATE stocks_cmp SET code = '%q' WHERE code = '%q';", N, O),
        SqlGateway::Format("UPDATE stock_codes SET stock_code = '%q' WHERE stock_code = '%q';", N, O),
        SqlGateway::Format("UPDATE soldmat SET code = '%q', group_id = '%d' WHERE code = '%q';", N, G, O),
        SqlGateway::Format("UPDATE soldmat SET part_of_code = '%q' WHERE part_of_code = '%q';", N, O),
        SqlGateway::Format(
            "UPDATE production_cmp_entries SET code = '%q', stock_name = '%q', stock_group = '%d' "
            "WHERE code = '%q';",
            N, M, G, O),
        SqlGateway::Format(
            "UPDATE production_cmp SET code = '%q', stock_name = '%q', group_id = '%d' WHERE code = '%q';", N,
            M, G, O),
        SqlGateway::Format(
            "UPDATE stokovi_items SET item_code = '%q', item_group = '%d' WHERE item_code = '%q';", N, G, O),
        SqlGateway::Format(
            "UPDATE invoices_items SET item_code = '%q', item_group = '%d' WHERE item_code = '%q';", N, G, O),
        SqlGateway::Format(
            "UPDATE proforms_items SET item_code = '%q', item_group = '%d' WHERE item_code = '%q';", N, G, O),
        SqlGateway::Format("UPDATE supplies_items SET item_code = '%q', item_name = '%q', item_group = '%d' "
                           "WHERE item_code = '%q';",
                           N, M, G, O),
        SqlGateway::Format("UPDATE revisions_cmp SET item_code = '%q', item_name = '%q', group_id = '%d' "
                           "WHERE item_code = '%q';",
                           N, M, G, O),
        SqlGateway::Format("UPDATE transfers_items SET item_code = '%q', item_name = '%q', item_group = '%d' "
                           "WHERE item_code = '%q';",
                           N, M, G, O),
        SqlGateway::Format("UPDATE requests_items SET code = '%q', name = '%q' WHERE code = '%q';", N, M, O),
        SqlGateway::Format("UPDATE stock_prices SET stock_code = '%q' WHERE stock_code = '%q';", N, O),
        SqlGateway::Format("UPDATE stock_discounts SET stock_code = '%q' WHERE stock_code = '%q';", N, O),
        SqlGateway::Format("UPDATE similar_items SET item_code = '%q' WHERE item_code = '%q';", N, O),
        SqlGateway::Format("UPDATE similar_items SET similar_code = '%q' WHERE similar_code = '%q';", N, O),
        SqlGateway::Format("UPDATE offers_cmp SET item_code = '%q' WHERE item_code = '%q';", N, O),
        SqlGateway::Format(
            "UPDATE stocks_extended SET item_code = '%q' WHERE item_code = '%q' AND item_code != '%q';", N, O,
            N),
        // A warranty card's line keeps the name it was issued with, as a sale line does.
        SqlGateway::Format("UPDATE gk_items SET item_code = '%q' WHERE item_code = '%q';", N, O),
    };
}
