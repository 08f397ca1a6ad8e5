#include "app/data/FirmDataStore.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_firm_data.h"
#include "platform/Profile.h"

bool StoreFirmData(CBrinvastelDoc& doc, const st_firm_data& firm) {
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
    if (!values.Check())
        return false;
    TransactionGuard transaction(doc.GetDB(1));
    if (!transaction.Exec(QByteArrayLiteral("DELETE FROM firmdata;")) || !transaction.Exec(insert) ||
        !transaction.Commit())
        return false;
    const OptionKeys::IntOption& autoSet = OptionKeys::kAutoSetLastVATReason;
    if (firm.vat_registered == 1 && Profile::GetInt(Profile::Settings, autoSet.key, autoSet.fallback) == 1)
        Profile::RemoveValue(Profile::Settings, autoSet.key);
    return true;
}
