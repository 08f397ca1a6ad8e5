/*
 * Saves the firm's data into the one row of `firmdata` inside a single transaction. All texts and
 * the VAT value are first converted through StorableValues, and the full INSERT is built before
 * the transaction opens. With exactly one row, a RecordChange updates only the fields that differ
 * from `loaded`, each guarded against changes made meanwhile. With no row, or several, the table
 * is emptied and the row is written whole. After a successful commit, a stored registration can
 * clear one remembered setting.
 */
#include "app/data/FirmDataStore.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/LoadedRecord.h"
#include "app/data/OptionKeys.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_firm_data.h"
#include "platform/Profile.h"

bool StoreFirmData(CBrinvastelDoc& doc, const st_firm_data& loaded, const st_firm_data& firm) {
    using namespace Qt::StringLiterals;
    StorableValues values;
    const QByteArray insert = SqlGateway::Format(
        "INSERT INTO firmdata VALUES('%q', '%q', '%q', '%q', '%q', '%q', '%q', '%q', '%q', '%q', '%d', "
        "'%.2f');",
        values.Ansi(firm.firm_name).constData(), values.Ansi(firm.firm_name_lat).constData(),
        values.Ansi(firm.city).constData(), values.Ansi(firm.city_lat).constData(),
        values.Ansi(firm.address).constData(), values.Ansi(firm.address_lat).constData(),
        values.Ansi(firm.mol).constData(), values.Ansi(firm.mol_lat).constData(),
        values.Ansi(firm.tax_id).constData(), values.Ansi(firm.bulstat).constData(), firm.vat_registered,
        values.Number(firm.vat_value));
    // Conversion is checked before the transaction opens, so a text that cannot be stored stops
    // the save before anything is written.
    if (!values.Check())
        return false;
    TransactionGuard transaction(doc.GetDB(1));
    SqlTable rows;
    if (!transaction.Query(QByteArrayLiteral("SELECT COUNT(*) FROM firmdata;"), &rows))
        return false;
    // A row count of exactly 1 is the only case that takes the per-field path; 0 or 2 or more
    // rewrite the table.
    if (rows.toInt(1, 0) == 1) {
        // The one row is changed only in the fields the operator changed, each only while it still
        // holds what the dialog loaded: a change made meanwhile elsewhere stays.
        RecordChange edited(RewrittenRecord::Kind::FirmData, "firmdata", "1");
        // The key "1" is a condition true for every row, which here is the single row. Each
        // caption is the name used in the refusal text.
        edited.Text("firm_name", u"Име на фирмата"_s, loaded.firm_name, firm.firm_name)
            .Text("firm_name_lat", u"Име на фирмата на латиница"_s, loaded.firm_name_lat, firm.firm_name_lat)
            .Text("city", u"Град"_s, loaded.city, firm.city)
            .Text("city_lat", u"Град на латиница"_s, loaded.city_lat, firm.city_lat)
            .Text("address", u"Адрес"_s, loaded.address, firm.address)
            .Text("address_lat", u"Адрес на латиница"_s, loaded.address_lat, firm.address_lat)
            .Text("mol", u"МОЛ"_s, loaded.mol, firm.mol)
            .Text("mol_lat", u"МОЛ на латиница"_s, loaded.mol_lat, firm.mol_lat)
            .Text("tax_id", u"ЕИК"_s, loaded.tax_id, firm.tax_id)
            .Text("bulstat", u"ИН по ЗДДС"_s, loaded.bulstat, firm.bulstat)
            .Integer("vat_registered", u"Регистрирана по ЗДДС"_s, loaded.vat_registered, firm.vat_registered)
            .Number("vat_value", u"Ставка на ДДС"_s, loaded.vat_value, firm.vat_value, 2);
        // Commit runs only after all checks and the UPDATE have passed. On any false the save ends
        // without the setting step below.
        if (!edited.StoreInside(transaction, doc.GetDB(1)) || !transaction.Commit())
            return false;
    } else if (!transaction.Exec(QByteArrayLiteral("DELETE FROM firmdata;")) || !transaction.Exec(insert) ||
               !transaction.Commit()) {
        // No row yet (or more than the one the table should hold): the row is written whole.
        return false;
    }
    const OptionKeys::IntOption& autoSet = OptionKeys::kAutoSetLastVATReason;
    // The setting is removed only when the firm is stored as registered and the setting currently
    // holds exactly 1.
    if (firm.vat_registered == 1 && Profile::GetInt(Profile::Settings, autoSet.key, autoSet.fallback) == 1)
        Profile::RemoveValue(Profile::Settings, autoSet.key);
    return true;
}
