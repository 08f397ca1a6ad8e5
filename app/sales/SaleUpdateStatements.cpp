#include "app/sales/SaleUpdateStatements.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/RequiredDocumentState.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/sales/SaleDocKinds.h"
#include "helperfunc/Dates.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray UpdateDay(const QDateTime& date) {
    return GetDateAsSQLString(date).toLatin1();
}

// A value as the update writes it: a quoted text in code page 1251, a quoted number or day.
constexpr auto Text = &RecordChange::TextLiteral;
constexpr auto Number = &RecordChange::IntegerLiteral;
constexpr auto Day = &RecordChange::DayLiteral;

// The header's columns that no save again writes: they tell the loaded document from another
// stored under its number since.
QList<QByteArray> IdentityColumns(const char* prefix) {
    QList<QByteArray> columns{"discount", "all_sum", "discount_sum", "oblagaema_sum", "vat_sum", "total_sum"};
    if (QByteArray(prefix) != "proforms")
        columns << "store_id";
    if (QByteArray(prefix) == "invoices")
        columns << "to_invoice"
                << "to_invoice_dt";
    return columns;
}
const QList<QByteArray> kHeaderColumns{
    "doc_dt",    "given_by",     "received_by",   "compiled_by", "transported_by", "partner_id",
    "osnovanie", "place",        "object",        "recv_dt",     "pay_dt",         "pay_by",
    "slovom",    "tax_event_dt", "osnovanie_vat", "new_vehicle", "notes"};
const QList<QByteArray> kPartnerColumns{"doc_dt",      "partner_name",   "partner_city",   "partner_address",
                                        "partner_mol", "partner_tax_id", "partner_bulstat"};
const QList<QByteArray> kFirmColumns{"doc_dt",   "firm_name",   "firm_city",    "firm_address",
                                     "firm_mol", "firm_tax_id", "firm_bulstat", "firm_bank_id"};

// The tables of the kind's rows: its prefix, and its doc_type in the invoice family (-1 elsewhere).
struct KindTables {
    const char* prefix;
    int docType;
};
KindTables TablesOf(int kind) {
    switch (kind) {
    case SaleKind::Invoice:
    case SaleKind::DebitNote:
    case SaleKind::CreditNote:
        return {"invoices", SaleKindOf(kind).mainDocType};
    case SaleKind::Proforma:
        return {"proforms", -1};
    case SaleKind::StockNote:
        return {"stokovi", -1};
    default:
        return {nullptr, -1};
    }
}

// The header and copy fields a save again writes where its operator changed them: the values the
// view loaded (or last saved) against those it holds now.
struct SaleChanges {
    RecordChange header;
    RecordChange partnerCopy;
    RecordChange firmCopy;
};
SaleChanges ChangesOf(const SaleLoadedDocument& loaded, const SaleSaveInput& in) {
    const SaleSaveInput& was = loaded.values;
    SaleChanges changes{RecordChange(loaded.header), RecordChange(loaded.partnerCopy),
                        RecordChange(loaded.firmCopy)};
    changes.header.Field("doc_dt", u"Дата"_s, Day(was.docDate), Day(in.docDate))
        .Field("given_by", u"Стоките са предадени от"_s, Text(was.givenBy), Text(in.givenBy))
        .Field("received_by", u"Стоките са предадени на"_s, Text(was.receivedBy), Text(in.receivedBy))
        .Field("compiled_by", u"Съставил"_s, Text(was.compiledBy), Text(in.compiledBy))
        .Field("transported_by", u"Превозвач"_s, Text(was.transportedBy), Text(in.transportedBy))
        .Field("partner_id", u"Клиент"_s, Number(was.partner.partner_id), Number(in.partner.partner_id))
        .Field("osnovanie", u"Основание за издаване на документа"_s, Text(was.osnovanie), Text(in.osnovanie))
        .Field("place", u"Място на сделката"_s, Text(was.place), Text(in.place))
        .Field("object", u"Обект"_s, Text(was.object), Text(in.object))
        .Field("recv_dt", u"Дата на получаване"_s, Day(was.recvDate), Day(in.recvDate))
        .Field("pay_dt", u"Платено на / Падеж"_s, Day(was.payDate), Day(in.payDate))
        .Field("pay_by", u"Начин на плащане"_s, Number(was.payBy), Number(in.payBy))
        .Field("slovom", u"Словом"_s, Text(was.amountInWords), Text(in.amountInWords))
        .Field("tax_event_dt", u"Дата на данъчно събитие"_s, Day(was.taxEventDate), Day(in.taxEventDate))
        .Field("osnovanie_vat", u"Основание за неначисляване на ДДС"_s, Text(was.vatReason),
               Text(in.vatReason))
        .Field("new_vehicle", u"Ново МПС"_s, Text(was.newVehicle), Text(in.newVehicle))
        .Field("notes", u"Забележка"_s, Text(was.notes), Text(in.notes));

    const st_partner& p = in.partner;
    const st_partner& wp = was.partner;
    const QString client = u"Клиент"_s;
    changes.partnerCopy.Field("doc_dt", u"Дата"_s, Day(was.docDate), Day(in.docDate))
        .Field("partner_name", client, Text(wp.partner_name), Text(p.partner_name))
        .Field("partner_city", client, Text(wp.partner_city), Text(p.partner_city))
        .Field("partner_address", client, Text(wp.partner_address), Text(p.partner_address))
        .Field("partner_mol", client, Text(wp.partner_mol), Text(p.partner_mol))
        .Field("partner_tax_id", client, Text(wp.partner_tax_id), Text(p.partner_tax_id))
        .Field("partner_bulstat", client, Text(wp.partner_bulstat), Text(p.partner_bulstat));

    const st_firm_data& f = in.firm;
    const st_firm_data& wf = was.firm;
    const QString firm = u"Данни на фирмата"_s;
    changes.firmCopy.Field("doc_dt", u"Дата"_s, Day(was.docDate), Day(in.docDate))
        .FirmCopyFields(wf, f, firm)
        .Field("firm_bank_id", u"Банкова сметка"_s, Number(was.bankAccountId), Number(in.bankAccountId));
    return changes;
}

class UpdateBuilder {
public:
    UpdateBuilder(CBrinvastelDoc& doc, const SaleSaveInput& input, const SaleLoadedDocument& loaded,
                  SaleSaveStatementList* list)
        : m_doc(doc), m_in(input), m_loaded(loaded), m_list(list), m_date(UpdateDay(input.docDate)) {}

    // Header, partner copy, firm copy and line dates of the document `id` in the tables of `prefix`;
    // in the invoice family (`docType` 0 or more), of the kind's own rows alone; each only in the
    // fields the operator changed. False when the kind's own lines could not be read or told apart
    // (already reported or refused).
    bool Document(const char* prefix, const QByteArray& id, int docType = -1) {
        const SaleChanges changes = ChangesOf(m_loaded, m_in);
        const RecordChange& header = changes.header;
        header.AppendChecks(&m_list->checks);
        AppendCounted(header.Update());
        changes.partnerCopy.AppendChecks(&m_list->checks);
        Append(changes.partnerCopy.Update());
        changes.firmCopy.AppendChecks(&m_list->checks);
        Append(changes.firmCopy.Update());
        m_dateChanged = header.Changed("doc_dt");
        m_partnerChanged = header.Changed("partner_id");
        return !m_dateChanged || LineDates(prefix, id, docType);
    }

    // The materials of a stock note's services follow its date and client, each when changed.
    void Materials(const QByteArray& id) {
        if (m_dateChanged)
            Append(SqlGateway::Format("UPDATE soldmat SET doc_dt = '%s' WHERE doc_id = '%s'",
                                      m_date.constData(), id.constData()));
        if (m_partnerChanged)
            Append(SqlGateway::Format("UPDATE soldmat SET customer_id = '%d' WHERE doc_id = '%s'",
                                      m_in.partner.partner_id, id.constData()));
    }

private:
    bool LineDates(const char* prefix, const QByteArray& id, int docType) {
        std::optional<QByteArray> own = QByteArray();
        if (docType >= 0)
            own = InvoiceFamilyLines::KindCondition(m_doc.GetDB(1), id, docType,
                                                    InvoiceFamilyLines::Purpose::Change);
        if (!own)
            return false;
        Append(SqlGateway::Format("UPDATE %s_items SET doc_dt = '%s' WHERE doc_id = '%s'%s", prefix,
                                  m_date.constData(), id.constData(), own->constData()));
        return true;
    }

    void Append(const QByteArray& statement) {
        if (!statement.isEmpty())
            m_list->statements.append(statement);
    }
    // The header's own update changes its one row (the checks before it found the row loaded).
    void AppendCounted(const QByteArray& statement) {
        if (statement.isEmpty())
            return;
        m_list->checkedChanges.append({int(m_list->statements.size()), 1,
                                       RewrittenRecord::GoneText(RewrittenRecord::Kind::Sale), false});
        Append(statement);
    }

    CBrinvastelDoc& m_doc;
    const SaleSaveInput& m_in;
    const SaleLoadedDocument& m_loaded;
    SaleSaveStatementList* m_list;
    const QByteArray m_date;
    bool m_dateChanged = false;
    bool m_partnerChanged = false;
};

// The check, inside the save's transaction, that a document whose rows the update leaves alone is
// still stored: its header row of its kind.
CountedStatement StillStored(const SaleSaveInput& input) {
    const SaleKindInfo& kind = SaleKindOf(input.docType);
    const char* table = kind.mainTable != nullptr ? kind.mainTable : "stokovi_main";
    return RequiredDocumentState::StillStored(
        RewrittenRecord::Kind::Sale,
        SqlGateway::Format("SELECT doc_id FROM %s WHERE doc_id = '%s' AND doc_type = '%d';", table,
                           DocIdSql(input.docId).constData(), kind.mainDocType));
}

// Whether the update rewrites the header, with the partner and the bank account it names; an
// invoice for a stock note and returned goods keep theirs.
bool RewritesHeader(int docType) {
    return docType == SaleKind::Invoice || docType == SaleKind::DebitNote ||
           docType == SaleKind::CreditNote || docType == SaleKind::Proforma || docType == SaleKind::StockNote;
}

} // namespace

bool SaleLoadedDocument::Read(CBrinvastelDoc& doc) {
    const SaleKindInfo& kind = SaleKindOf(values.docType);
    const QByteArray id = DocIdSql(values.docId);
    const KindTables tables = TablesOf(values.docType);
    const char* mainTable = kind.mainTable != nullptr ? kind.mainTable : "stokovi_main";
    const QByteArray key = SqlGateway::Format("doc_id = '%s'", id.constData());
    const QByteArray ownKind = SqlGateway::Format(" AND doc_type = '%d'", kind.mainDocType);
    if (tables.prefix == nullptr) {
        // an invoice for a stock note and returned goods keep their rows: only the document's identity
        header = LoadedRecord(RewrittenRecord::Kind::Sale, mainTable, key + ownKind,
                              IdentityColumns("stokovi"), {});
        return header.Read(doc.GetDB(1));
    }
    const QByteArray prefix(tables.prefix);
    const auto copyKey = [&](const char* suffix) {
        return tables.docType < 0 ? key
                                  : key + " AND " +
                                        InvoiceFamilyCopies::OwnCopyCondition((prefix + suffix).constData(),
                                                                              id, tables.docType);
    };
    header =
        LoadedRecord(RewrittenRecord::Kind::Sale, prefix + "_main", tables.docType < 0 ? key : key + ownKind,
                     IdentityColumns(tables.prefix), kHeaderColumns);
    partnerCopy = LoadedRecord(RewrittenRecord::Kind::Sale, prefix + "_partners", copyKey("_partners"), {},
                               kPartnerColumns);
    firmCopy = LoadedRecord(RewrittenRecord::Kind::Sale, prefix + "_firmdata", copyKey("_firmdata"), {},
                            kFirmColumns);
    return header.Read(doc.GetDB(1)) && partnerCopy.Read(doc.GetDB(1)) && firmCopy.Read(doc.GetDB(1));
}

bool SaleLoadedDocument::KeepSaved(CBrinvastelDoc& doc, const SaleSaveInput& saved) {
    const bool same = header.IsStored() && !saved.isNew && values.docType == saved.docType &&
                      values.docId == saved.docId && TablesOf(saved.docType).prefix != nullptr;
    const SaleChanges changes = ChangesOf(*this, saved);
    values = saved;
    values.isNew = false;
    values.lines.clear();
    if (!same)
        return Read(doc);
    return header.ReadSaved(doc.GetDB(1), changes.header.ChangedColumns()) &&
           partnerCopy.ReadSaved(doc.GetDB(1), changes.partnerCopy.ChangedColumns()) &&
           firmCopy.ReadSaved(doc.GetDB(1), changes.firmCopy.ChangedColumns());
}

SaleSaveStatementList SaleUpdateStatements::Build(CBrinvastelDoc& doc, const SaleSaveInput& input,
                                                  const SaleLoadedDocument& loaded) {
    if (!SaleSaveStatements::CheckValues(input))
        return {};
    SaleSaveStatementList list;
    UpdateBuilder builder(doc, input, loaded, &list);
    const QByteArray id = DocIdSql(input.docId);
    if (!loaded.header.IsStored()) // not read when the view loaded it, or gone already: nothing to write over
        list.checks.append(LoadedRecord::NeverFound(RewrittenRecord::Kind::Sale));
    switch (input.docType) {
    case SaleKind::Invoice:
        // The flag the view read at load gives the earlier word; an annulment made since (from the
        // frame's menu, or by another workstation) is found inside the transaction.
        if (input.canceled) {
            RequiredDocumentState::RefuseAnnulled();
            return {};
        }
        list.checks.append(
            RequiredDocumentState::NotAnnulled(input.docId, SaleKindOf(input.docType).mainDocType));
        // the companion stock note keeps the day the goods left
        if (!builder.Document("invoices", id, SaleKindOf(input.docType).mainDocType))
            return {};
        break;
    case SaleKind::DebitNote:
    case SaleKind::CreditNote:
        if (!builder.Document("invoices", id, SaleKindOf(input.docType).mainDocType))
            return {};
        break;
    case SaleKind::Proforma:
        builder.Document("proforms", id);
        break;
    case SaleKind::StockNote:
        builder.Document("stokovi", id);
        builder.Materials(id);
        break;
    default: // an invoice for a stock note and returned goods keep their rows; the document must
             // still be the one loaded all the same
        list.checks.append(StillStored(input));
        loaded.header.AppendSameRecord(&list.checks);
        break;
    }
    if (RewritesHeader(input.docType))
        SaleSaveStatements::AppendNamedRecordChecks(input, &list.checks);
    SaleSaveStatements::AppendCommonTail(input, &list.statements);
    list.remembered = SaleSaveStatements::RememberedValues(input);
    list.remembered.newDocument = false;
    list.ok = true;
    return list;
}
