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

class UpdateBuilder {
public:
    UpdateBuilder(CBrinvastelDoc& doc, const SaleSaveInput& input, SaleSaveStatementList* list)
        : m_doc(doc), m_in(input), m_list(list), m_date(UpdateDay(input.docDate)) {}

    // Header, partner copy, firm copy and line dates of the document `id` in the tables of `prefix`;
    // in the invoice family (`docType` 0 or more), of the kind's own rows alone. The header's update
    // must change the document's row: a document deleted meanwhile undoes the save. False when the
    // kind's own lines could not be read or told apart (already reported or refused).
    bool Document(const char* prefix, const QByteArray& id, int docType = -1) {
        m_list->checkedChanges.append({int(m_list->statements.size()), 1,
                                       RewrittenRecord::GoneText(RewrittenRecord::Kind::Sale), true});
        const QByteArray kind =
            docType >= 0 ? SqlGateway::Format(" AND doc_type = '%d'", docType) : QByteArray();
        Append(SqlGateway::Format(
            "UPDATE %s_main SET doc_dt = '%s', given_by = '%q', received_by = '%q', compiled_by = '%q', "
            "transported_by = '%q', partner_id = '%d', osnovanie = '%q', place = '%q', object = '%q', "
            "recv_dt = "
            "'%s', pay_dt = '%s', pay_by = '%d', slovom = '%q', [tax_event_dt] = '%s', [osnovanie_vat] = "
            "'%q', "
            "[new_vehicle] = '%q', notes = '%q' WHERE doc_id = '%s'%s",
            prefix, m_date.constData(), ToAnsi(m_in.givenBy).constData(), ToAnsi(m_in.receivedBy).constData(),
            ToAnsi(m_in.compiledBy).constData(), ToAnsi(m_in.transportedBy).constData(),
            m_in.partner.partner_id, ToAnsi(m_in.osnovanie).constData(), ToAnsi(m_in.place).constData(),
            ToAnsi(m_in.object).constData(), UpdateDay(m_in.recvDate).constData(),
            UpdateDay(m_in.payDate).constData(), m_in.payBy, ToAnsi(m_in.amountInWords).constData(),
            UpdateDay(m_in.taxEventDate).constData(), ToAnsi(m_in.vatReason).constData(),
            ToAnsi(m_in.newVehicle).constData(), ToAnsi(m_in.notes).constData(), id.constData(),
            kind.constData()));
        PartnerCopy(prefix, id, docType);
        const st_firm_data& f = m_in.firm;
        Append(SqlGateway::Format(
            "UPDATE %s_firmdata SET doc_dt = '%s', firm_name = '%q', firm_city = '%q', firm_address = '%q', "
            "firm_mol = '%q', firm_tax_id = '%q', firm_bulstat = '%q', firm_bank_id = '%d' WHERE doc_id = "
            "'%s'%s",
            prefix, m_date.constData(), ToAnsi(f.firm_name).constData(), ToAnsi(f.city).constData(),
            ToAnsi(f.address).constData(), ToAnsi(f.mol).constData(), ToAnsi(f.tax_id).constData(),
            ToAnsi(f.bulstat).constData(), m_in.bankAccountId, id.constData(),
            OwnCopy(prefix, "_firmdata", id, docType).constData()));
        return LineDates(prefix, id, docType);
    }

    void Materials(const QByteArray& id) {
        Append(SqlGateway::Format("UPDATE soldmat SET doc_dt = '%s', customer_id = '%d' WHERE doc_id = '%s'",
                                  m_date.constData(), m_in.partner.partner_id, id.constData()));
    }

private:
    // " AND <the kind's own copy>" in the invoice family, else nothing.
    static QByteArray OwnCopy(const char* prefix, const char* suffix, const QByteArray& id, int docType) {
        if (docType < 0)
            return {};
        return " AND " +
               InvoiceFamilyCopies::OwnCopyCondition((QByteArray(prefix) + suffix).constData(), id, docType);
    }

    void PartnerCopy(const char* prefix, const QByteArray& id, int docType) {
        const st_partner& p = m_in.partner;
        Append(SqlGateway::Format(
            "UPDATE %s_partners SET doc_dt = '%s', partner_name = '%q', partner_city = '%q', partner_address "
            "= "
            "'%q', partner_mol = '%q', partner_tax_id = '%q', partner_bulstat = '%q' WHERE doc_id = '%s'%s",
            prefix, m_date.constData(), ToAnsi(p.partner_name).constData(),
            ToAnsi(p.partner_city).constData(), ToAnsi(p.partner_address).constData(),
            ToAnsi(p.partner_mol).constData(), ToAnsi(p.partner_tax_id).constData(),
            ToAnsi(p.partner_bulstat).constData(), id.constData(),
            OwnCopy(prefix, "_partners", id, docType).constData()));
    }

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

    void Append(const QByteArray& statement) { m_list->statements.append(statement); }

    CBrinvastelDoc& m_doc;
    const SaleSaveInput& m_in;
    SaleSaveStatementList* m_list;
    const QByteArray m_date;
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

SaleSaveStatementList SaleUpdateStatements::Build(CBrinvastelDoc& doc, const SaleSaveInput& input) {
    if (!SaleSaveStatements::CheckValues(input))
        return {};
    SaleSaveStatementList list;
    UpdateBuilder builder(doc, input, &list);
    const QByteArray id = DocIdSql(input.docId);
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
             // still be there all the same
        list.checks.append(StillStored(input));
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
