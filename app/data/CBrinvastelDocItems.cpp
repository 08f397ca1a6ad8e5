// Items: existence and kind tests, storing a new item, sale prices without VAT, hiding, and the
// message about a damaged item row.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DataQueries.h"
#include "app/data/FreeItemCode.h"
#include "app/data/KeptLastId.h"
#include "app/data/RequiredRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/StoreRows.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

// The first cell the item's code finds, through a statement with one "%q" for the code.
// False after a reported failure.
bool QueryItemCell(sqlite* db, const char* format, const QString& code, SqlTable* table) {
    return SqlGateway::Query(db, SqlGateway::Format(format, ToAnsi(code).constData()), table);
}

} // namespace

int CBrinvastelDoc::ItemCodeExists(const QString& code) {
    SqlTable table;
    if (!QueryItemCell(GetDB(1), "SELECT code FROM stocks WHERE code = '%q' LIMIT 1;", code, &table))
        return 1;
    return table.isEmpty() ? 0 : 1;
}

QByteArray CBrinvastelDoc::NewItemStatement(const st_stock_item& item, StorableValues* values) {
    // The reset record holds 0, which would turn every quantity in the secondary unit into nothing.
    const double unitConversion = item.unit_conv_coef > 0.0 ? item.unit_conv_coef : 1.0;
    values->Column(3, {item.quantity, item.min_quantity})
        .Column(5, {item.cost_price})
        .Column(2, {item.price_1, item.price_2})
        .Column(5, {item.work_costs, item.last_price})
        .Column(4, {unitConversion});
    // The row takes a rowid never given before, so that a card still open on a deleted item tells
    // a newcomer under its code by it; the largest is kept after it.
    const QByteArray rowid = KeptLastId::NextIdExpression(KeptLastId::kItemRows, {{"stocks", "rowid"}});
    return SqlGateway::Format(
               "INSERT INTO stocks (rowid, code, stock_name, stock_group, units, quantity, min_quantity, "
               "cost_price, price_1, price_2, work_costs, last_price, is_material, is_recipe, is_service, "
               "is_hidden, is_dirty, location, barcode, use_secondary_unit, secondary_unit, unit_conv_coef, "
               "price1_vat, price2_vat, description) VALUES(%s, '%q', '%q', '%d', '%q', '%.5f', '%.5f', "
               "'%.5f', '%.5f', '%.5f', '%.5f', '%.5f', '%d', '%d', '%d', '%d', '%d', '%q', '%q', '%d', "
               "'%q', "
               "'%.5f', '%d', '%d', '%q');",
               rowid.constData(), values->Ansi(item.code).constData(),
               values->Ansi(item.stock_name).constData(), item.stock_group,
               values->Ansi(item.units).constData(), item.quantity, item.min_quantity, item.cost_price,
               item.price_1, item.price_2, item.work_costs, item.last_price, item.is_material, item.is_recipe,
               item.is_service, item.is_hidden, item.is_dirty, values->Ansi(item.location).constData(),
               values->Ansi(item.barcode).constData(), item.use_secondary_unit,
               values->Ansi(item.secondary_unit).constData(), unitConversion, item.price1_vat,
               item.price2_vat, values->Ansi(item.description).constData()) +
           KeptLastId::KeepLargestStatement(KeptLastId::kItemRows, {"stocks", "rowid"});
}

int CBrinvastelDoc::AddItem(const st_stock_item& item, bool* codeTaken) {
    if (codeTaken != nullptr)
        *codeTaken = false;
    StorableValues values;
    const QByteArray code = values.Ansi(item.code);
    const QByteArray insertItem = NewItemStatement(item, &values);
    if (!values.Check())
        return 0;
    TransactionGuard transaction(GetDB(1));
    if (!ClaimItemCode(transaction, code, codeTaken))
        return 0;
    // The item's group must still be there: one deleted meanwhile is refused, nothing stored.
    if (!RequiredGroup::CheckInside(transaction, GetDB(1), item.stock_group))
        return 0;
    if (!transaction.Exec(insertItem))
        return 0;
    AddUnit(item.units);
    AddUnit(item.secondary_unit);
    // Its row in every store, the stores read inside the transaction: a store added meanwhile gets
    // one too.
    if (!transaction.Exec(StoreRows::OfItem(code)))
        return 0;
    return transaction.Commit() ? 1 : 0;
}

int CBrinvastelDoc::IsService(const QString& code) {
    SqlTable table;
    if (!QueryItemCell(GetDB(1), "SELECT is_service FROM stocks WHERE code = '%q' LIMIT 1;", code, &table) ||
        table.isEmpty())
        return 1;
    return table.toInt(1, 0);
}

int CBrinvastelDoc::IsRecipe(const QString& code) {
    SqlTable table;
    if (!QueryItemCell(GetDB(1), "SELECT is_recipe FROM stocks WHERE code = '%q' LIMIT 0, 1;", code, &table))
        return 1;
    return !table.isNull(1, 0) && table.toInt(1, 0) == 1 ? 1 : 0;
}

double CBrinvastelDoc::GetItemSalePriceNoVAT(const QString& code, int priceNumber) {
    if (code.isEmpty() || (priceNumber != 1 && priceNumber != 2))
        return 0.0;
    SqlTable table;
    const QByteArray sql = SqlGateway::Format("SELECT price_%d, price%d_vat FROM stocks WHERE code = '%q'",
                                              priceNumber, priceNumber, ToAnsi(code).constData());
    if (!SqlGateway::Query(GetDB(1), sql, &table) || table.bytes(1, 0).isEmpty())
        return 0.0;
    double price = table.toDouble(1, 0);
    if (table.toInt(1, 1) == 1) {
        // A price worked out with a rate that could not be read would look right and be wrong.
        const std::optional<double> vatRate = DataQueries::VatRate(GetDB(1));
        if (!vatRate)
            return 0.0;
        price /= 1.0 + *vatRate / 100.0;
    }
    return price;
}

int CBrinvastelDoc::SetItemHidden(const QString& code, int hidden) {
    const QByteArray sql = SqlGateway::Format("UPDATE stocks SET is_hidden = '%d' WHERE code = '%q';", hidden,
                                              ToAnsi(code).constData());
    return SqlGateway::Exec(GetDB(1), sql) ? 1 : 0;
}

int CBrinvastelDoc::ReportDamagedItem(const QString& code, const QString& detail, int mode) {
    const QString whichItem = code.isEmpty() ? QString() : u" с номенклатурен код "_s + code;
    QString text = u"Грешка: Артикулът"_s + whichItem +
                   u" е повреден.\r\n\r\nПрепоръчваме незабавно да прекратите работата с програмата и да се "
                   u"свържете с представител на Варниск ЕООД за извършване на диагностика на базата данни и "
                   u"отстраняване на проблема.\r\n\r\nИгнорирането на това съобщение може да доведе до "
                   u"непредвидени последствия за данните."_s;
    if (mode == 1 && !detail.isEmpty())
        text += u"\r\n\r\n"_s + detail;
    const QString caption = u"Грешка в БД"_s;
    if (mode == 0) {
        ShowMessageBox(text, mb::Ok | mb::IconError, caption);
        return -1;
    }
    return ShowMessageBox(text, mb::YesNo | mb::IconError, caption);
}
