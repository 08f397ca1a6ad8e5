// Partners: loading, storing a new one, rewriting one, the duplicate test, single lookups and
// hiding.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DataQueries.h"
#include "app/data/KeptLastId.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlIdList.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_partner.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

// Remembers the partner's transporter among the names offered in documents, inside the
// transaction that stores the partner; true also when there is no transporter to remember.
bool RememberTransporter(TransactionGuard& transaction, const st_partner& partner) {
    if (partner.transporter.isEmpty())
        return true;
    return transaction.Exec(SqlGateway::Format("REPLACE INTO transporters VALUES('%q');",
                                               ToAnsi(partner.transporter).constData()));
}

// False, after its report, when a text or the discount of the partner cannot be stored as it stands.
bool IsPartnerStorable(const st_partner& p) {
    StorableValues values;
    values.Texts({p.partner_name,        p.partner_city,        p.partner_address,  p.partner_tax_id,
                  p.partner_bulstat,     p.partner_mol,         p.partner_phone,    p.partner_fax,
                  p.partner_email,       p.partner_url,         p.partner_notes,    p.partner_bank_name,
                  p.partner_bank_branch, p.partner_bank_code,   p.partner_bank_acc, p.partner_name_lat,
                  p.partner_city_lat,    p.partner_address_lat, p.partner_mol_lat,  p.responsible_person,
                  p.transporter});
    values.Column(2, {p.default_discount});
    return values.Check();
}

} // namespace

int CBrinvastelDoc::LoadPartner(int partnerId, st_partner* out) {
    out->Reset();
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1),
                           SqlGateway::Format("SELECT * FROM partners WHERE partner_id = '%d';", partnerId),
                           &table) ||
        table.isEmpty())
        return 0;
    // The columns in table order, which is the record's member order.
    int column = 0;
    const auto number = [&] { return table.toInt(1, column++); };
    const auto text = [&] { return table.text(1, column++); };
    out->partner_id = number();
    out->partner_is_customer = number();
    out->partner_is_supplier = number();
    for (QString* field :
         {&out->partner_name, &out->partner_city, &out->partner_address, &out->partner_tax_id,
          &out->partner_bulstat, &out->partner_mol, &out->partner_phone, &out->partner_fax,
          &out->partner_email, &out->partner_url, &out->partner_notes, &out->partner_bank_name,
          &out->partner_bank_branch, &out->partner_bank_code, &out->partner_bank_acc})
        *field = text();
    out->partner_vat_registered = number();
    out->partner_prefer_payment = number();
    out->default_price = number();
    out->partner_name_lat = text();
    out->partner_city_lat = text();
    out->partner_address_lat = text();
    out->partner_mol_lat = text();
    out->default_discount = table.toDouble(1, column++);
    out->defer_payment = number();
    out->responsible_person = text();
    out->is_hidden = number();
    out->transporter = text();
    // Documents in Latin script print the native text where no Latin one was given.
    const std::pair<QString*, const QString*> latinFallbacks[] = {
        {&out->partner_name_lat, &out->partner_name},
        {&out->partner_city_lat, &out->partner_city},
        {&out->partner_address_lat, &out->partner_address},
        {&out->partner_mol_lat, &out->partner_mol},
    };
    for (const auto& [latin, native] : latinFallbacks) {
        if (latin->isEmpty())
            *latin = *native;
    }
    return 1;
}

int CBrinvastelDoc::AddPartner(st_partner* partner) {
    if (!IsPartnerStorable(*partner))
        return 0;
    // A duplicate test or an id that could not be read stops here: it was reported, and going on
    // would store the partner under an id that may belong to another.
    const std::optional<bool> duplicate =
        DataQueries::PartnerExists(GetDB(1), partner->partner_name, partner->partner_tax_id);
    if (!duplicate)
        return 0;
    if (*duplicate &&
        ShowMessageBox(
            u"Вече съществува контрагент с това наименование или ЕИК. Желаете ли да продължите въпреки "
            u"това?"_s,
            mb::YesNo | mb::IconWarning) != mb::IdYes)
        return 0;
    // The new id is read inside the write transaction: a partner another copy of the program
    // stores at the same moment waits for this one, so its id is never given twice.
    TransactionGuard transaction(GetDB(1));
    if (!transaction.IsOpen())
        return 0;
    // Above every id ever given: a partner deleted as the last one passes his id to nobody.
    SqlTable next;
    if (!transaction.Query(KeptLastId::NextIdQuery(KeptLastId::kPartners, {{"partners", "partner_id"}}),
                           &next) ||
        next.isEmpty())
        return 0;

    const st_partner& p = *partner;
    const int newId = next.toInt(1, 0);
    const QByteArray insert = SqlGateway::Format(
        "INSERT INTO partners VALUES('%d', '%d', '%d', '%q', '%q', '%q', '%q', '%q', '%q', '%q', '%q', '%q', "
        "'%q', '%q', '%q', '%q', '%q', '%q', '%d', '%d', '%d', '%q', '%q', '%q', '%q', '%.2f', '%d', '%q', "
        "'%d', '%q');",
        newId, p.partner_is_customer, p.partner_is_supplier, ToAnsi(p.partner_name).constData(),
        ToAnsi(p.partner_city).constData(), ToAnsi(p.partner_address).constData(),
        ToAnsi(p.partner_tax_id).constData(), ToAnsi(p.partner_bulstat).constData(),
        ToAnsi(p.partner_mol).constData(), ToAnsi(p.partner_phone).constData(),
        ToAnsi(p.partner_fax).constData(), ToAnsi(p.partner_email).constData(),
        ToAnsi(p.partner_url).constData(), ToAnsi(p.partner_notes).constData(),
        ToAnsi(p.partner_bank_name).constData(), ToAnsi(p.partner_bank_branch).constData(),
        ToAnsi(p.partner_bank_code).constData(), ToAnsi(p.partner_bank_acc).constData(),
        p.partner_vat_registered, p.partner_prefer_payment, p.default_price,
        ToAnsi(p.partner_name_lat).constData(), ToAnsi(p.partner_city_lat).constData(),
        ToAnsi(p.partner_address_lat).constData(), ToAnsi(p.partner_mol_lat).constData(), p.default_discount,
        p.defer_payment, ToAnsi(p.responsible_person).constData(), p.is_hidden,
        ToAnsi(p.transporter).constData());
    // The partner and its transporter's name are stored together or not at all, so that a failure
    // never leaves a stored partner behind an answer of 0 (a second try would store it twice).
    if (!transaction.Exec(insert) || !RememberTransporter(transaction, p) || !transaction.Commit())
        return 0;
    partner->partner_id = newId;
    return 1;
}

int CBrinvastelDoc::UpdatePartner(const st_partner* partner) {
    const st_partner& p = *partner;
    if (!IsPartnerStorable(p))
        return 0;
    TransactionGuard transaction(GetDB(1));
    // LoadPartner shows the native text where the row has no Latin one, for display and print only;
    // that same text coming back is not stored as Latin data, so the row keeps its empty Latin
    // column. Anything else in a Latin field is stored. Each Latin value is given twice; SET reads
    // the row as it was before the update.
    const QByteArray update = SqlGateway::Format(
        "UPDATE partners SET partner_is_customer = '%d', partner_is_supplier = '%d', partner_name = '%q', "
        "partner_city = '%q', partner_address = '%q', partner_tax_id = '%q', partner_bulstat = '%q', "
        "partner_mol = '%q', partner_phone = '%q', partner_fax = '%q', partner_email = '%q', partner_url = "
        "'%q', "
        "partner_notes = '%q', partner_bank_name = '%q', partner_bank_branch = '%q', partner_bank_code = "
        "'%q', "
        "partner_bank_acc = '%q', partner_vat_registered = '%d', partner_prefer_payment = '%d', "
        "default_price = "
        "'%d', "
        "partner_name_lat = CASE WHEN partner_name_lat = '' AND partner_name = '%q' THEN '' ELSE '%q' END, "
        "partner_city_lat = CASE WHEN partner_city_lat = '' AND partner_city = '%q' THEN '' ELSE '%q' END, "
        "partner_address_lat = CASE WHEN partner_address_lat = '' AND partner_address = '%q' THEN '' ELSE "
        "'%q' "
        "END, "
        "partner_mol_lat = CASE WHEN partner_mol_lat = '' AND partner_mol = '%q' THEN '' ELSE '%q' END, "
        "default_discount = '%.2f', defer_payment = '%d', responsible_person = '%q', is_hidden = '%d', "
        "transporter = '%q' WHERE partner_id = '%d';",
        p.partner_is_customer, p.partner_is_supplier, ToAnsi(p.partner_name).constData(),
        ToAnsi(p.partner_city).constData(), ToAnsi(p.partner_address).constData(),
        ToAnsi(p.partner_tax_id).constData(), ToAnsi(p.partner_bulstat).constData(),
        ToAnsi(p.partner_mol).constData(), ToAnsi(p.partner_phone).constData(),
        ToAnsi(p.partner_fax).constData(), ToAnsi(p.partner_email).constData(),
        ToAnsi(p.partner_url).constData(), ToAnsi(p.partner_notes).constData(),
        ToAnsi(p.partner_bank_name).constData(), ToAnsi(p.partner_bank_branch).constData(),
        ToAnsi(p.partner_bank_code).constData(), ToAnsi(p.partner_bank_acc).constData(),
        p.partner_vat_registered, p.partner_prefer_payment, p.default_price,
        ToAnsi(p.partner_name_lat).constData(), ToAnsi(p.partner_name_lat).constData(),
        ToAnsi(p.partner_city_lat).constData(), ToAnsi(p.partner_city_lat).constData(),
        ToAnsi(p.partner_address_lat).constData(), ToAnsi(p.partner_address_lat).constData(),
        ToAnsi(p.partner_mol_lat).constData(), ToAnsi(p.partner_mol_lat).constData(), p.default_discount,
        p.defer_payment, ToAnsi(p.responsible_person).constData(), p.is_hidden,
        ToAnsi(p.transporter).constData(), p.partner_id);
    // The update must find the partner: one deleted meanwhile is refused, nothing written.
    const bool updated = RunCountedStatement(
        transaction, GetDB(1), RewrittenRecord::Header(RewrittenRecord::Kind::Partner, FromAnsi(update)));
    return updated && RememberTransporter(transaction, p) && transaction.Commit() ? 1 : 0;
}

int CBrinvastelDoc::GetNextPartnerID() {
    return DataQueries::MaxPartnerId(GetDB(1)).value_or(0);
}

int CBrinvastelDoc::FindPartnerByNameOrTaxID(const QString& name, const QString& taxId) {
    return DataQueries::PartnerExists(GetDB(1), name, taxId).value_or(true) ? 1 : 0;
}

QString CBrinvastelDoc::GetPartnerName(int partnerId) {
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1),
            SqlGateway::Format("SELECT partner_name FROM partners WHERE partner_id = '%d';", partnerId),
            &table) ||
        table.isEmpty())
        return u"-"_s;
    return table.text(1, 0);
}

int CBrinvastelDoc::GetPartnerDefaultPrice(int partnerId) {
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1),
            SqlGateway::Format("SELECT default_price FROM partners WHERE partner_id = '%d';", partnerId),
            &table) ||
        table.isEmpty())
        return 1;
    return table.toInt(1, 0);
}

int CBrinvastelDoc::SetPartnerHidden(int partnerId, int hidden) {
    // Callers use it only while the database is open: the connection is taken as it is.
    const QByteArray sql = SqlGateway::Format("UPDATE partners SET is_hidden = '%d' WHERE partner_id = '%d';",
                                              hidden, partnerId);
    return SqlGateway::Exec(m_db, sql) ? 1 : 0;
}

int CBrinvastelDoc::SetPartnersHidden(const QString& idList, int hidden) {
    QByteArray ids;
    if (!ParseSqlIdList(idList, &ids))
        return 0;
    const QByteArray sql = SqlGateway::Format(
        "UPDATE partners SET is_hidden = '%d' WHERE partner_id IN (%s);", hidden, ids.constData());
    return SqlGateway::Exec(m_db, sql) ? 1 : 0;
}
