// Partners: loading, storing a new one, rewriting one, the duplicate test, single lookups and
// hiding.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DataQueries.h"
#include "app/data/KeptLastId.h"
#include "app/data/LoadedRecord.h"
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

namespace {

// A Latin-script field of the card: shown as the native text where the row has no Latin one
// (LoadPartner), so it is compared as shown; that same native text coming back is not stored as
// Latin data, so the row keeps its empty Latin column (SET reads the row as it was before the
// update).
void LatinField(RecordChange& edited, const char* column, const char* native, const QString& caption,
                const QString& loaded, const QString& now) {
    const QByteArray latin(column);
    const QByteArray ansi = ToAnsi(now);
    edited.Shown(column, caption,
                 "CASE WHEN IFNULL(" + latin + ", '') = '' THEN IFNULL(" + QByteArray(native) +
                     ", '') ELSE " + latin + " END",
                 loaded, now,
                 SqlGateway::Format("CASE WHEN IFNULL(%s, '') = '' AND %s = '%q' THEN '' ELSE '%q' END",
                                    column, native, ansi.constData(), ansi.constData()));
}

} // namespace

int CBrinvastelDoc::UpdatePartner(const st_partner& loaded, const st_partner* partner) {
    const st_partner& p = *partner;
    const st_partner& l = loaded;
    if (!IsPartnerStorable(p))
        return 0;
    // Only the fields the operator changed on the card are written, each only while it still holds
    // what the card loaded: a change another window or copy made meanwhile to another field stays.
    RecordChange edited(RewrittenRecord::Kind::Partner, "partners",
                        SqlGateway::Format("partner_id = '%d'", p.partner_id));
    edited.Integer("partner_is_customer", u"клиент"_s, l.partner_is_customer, p.partner_is_customer)
        .Integer("partner_is_supplier", u"доставчик"_s, l.partner_is_supplier, p.partner_is_supplier)
        .Text("partner_name", u"Наименование на фирмата или лицето"_s, l.partner_name, p.partner_name)
        .Text("partner_city", u"Населено място"_s, l.partner_city, p.partner_city)
        .Text("partner_address", u"Данъчен адрес"_s, l.partner_address, p.partner_address)
        .Text("partner_tax_id", u"ИН по ЗДДС"_s, l.partner_tax_id, p.partner_tax_id)
        .Text("partner_bulstat", u"ЕИК/ЕГН"_s, l.partner_bulstat, p.partner_bulstat)
        .Text("partner_mol", u"МОЛ"_s, l.partner_mol, p.partner_mol)
        .Text("partner_phone", u"Телефони за контакт"_s, l.partner_phone, p.partner_phone)
        .Text("partner_fax", u"Факс"_s, l.partner_fax, p.partner_fax)
        .Text("partner_email", u"Имейл адреси"_s, l.partner_email, p.partner_email)
        .Text("partner_url", u"Уеб сайт"_s, l.partner_url, p.partner_url)
        .Text("partner_notes", u"Забележка"_s, l.partner_notes, p.partner_notes)
        .Text("partner_bank_name", u"Банка"_s, l.partner_bank_name, p.partner_bank_name)
        .Text("partner_bank_branch", u"Клон"_s, l.partner_bank_branch, p.partner_bank_branch)
        .Text("partner_bank_code", u"BIC"_s, l.partner_bank_code, p.partner_bank_code)
        .Text("partner_bank_acc", u"IBAN"_s, l.partner_bank_acc, p.partner_bank_acc)
        .Integer("partner_vat_registered", u"регистрирана по ЗДДС"_s, l.partner_vat_registered,
                 p.partner_vat_registered)
        .Integer("partner_prefer_payment", u"предпочитан начин на плащане"_s, l.partner_prefer_payment,
                 p.partner_prefer_payment)
        .Integer("default_price", u"Тип цена, по която купува като клиент"_s, l.default_price,
                 p.default_price)
        .Number("default_discount", u"Договорена търговска отстъпка"_s, l.default_discount,
                p.default_discount, 2)
        .Integer("defer_payment", u"Срок за отложено плащане"_s, l.defer_payment, p.defer_payment)
        .Text("responsible_person", u"Лице за контакт"_s, l.responsible_person, p.responsible_person)
        .Integer("is_hidden", u"не показвай в списъците"_s, l.is_hidden, p.is_hidden)
        .Text("transporter", u"Превозвач до клиента"_s, l.transporter, p.transporter);
    LatinField(edited, "partner_name_lat", "partner_name", u"Наименование на латиница"_s, l.partner_name_lat,
               p.partner_name_lat);
    LatinField(edited, "partner_city_lat", "partner_city", u"Град на латиница"_s, l.partner_city_lat,
               p.partner_city_lat);
    LatinField(edited, "partner_address_lat", "partner_address", u"Адрес на латиница"_s,
               l.partner_address_lat, p.partner_address_lat);
    LatinField(edited, "partner_mol_lat", "partner_mol", u"МОЛ на латиница"_s, l.partner_mol_lat,
               p.partner_mol_lat);
    TransactionGuard transaction(GetDB(1));
    // The partner must still be there (one deleted meanwhile is refused), nothing written.
    const bool updated = edited.StoreInside(transaction, GetDB(1));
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
