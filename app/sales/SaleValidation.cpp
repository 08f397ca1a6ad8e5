/*
 * Checks a sale document before it is saved or printed and rebuilds it in memory. Validate clears
 * the last result and runs RunChecks, which builds the header, asks the operator's questions,
 * checks the number, client and required names, then rebuilds the lines and checks stock.
 * CheckClientData and CheckNumber may write into the caller's input; RebuildLines records each
 * line's item kind in m_itemKinds, and CheckStock then reads that map. The view's hooks pick a
 * client, edit the partner card and show balloons; the static helpers serve the view outside a
 * full validation.
 */
#include "app/sales/SaleValidation.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredStore.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StockShortage.h"
#include "app/data/StockStatements.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleLineAmounts.h"
#include "app/sales/SaleLineStore.h"
#include "app/sales/SaleNumbering.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

#include <QList>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Kinds whose document needs the client's full invoice data and the compiler's name.
bool NeedsInvoiceData(int kind) {
    return kind == SaleKind::Invoice || kind == SaleKind::Proforma || kind == SaleKind::InvoiceForStockNote ||
           kind == SaleKind::InvoiceForProforma;
}

// The invoice family is the kinds that draw their numbers from the invoice sequence, not a fixed
// list of kinds.
bool IsInvoiceFamily(int kind) {
    return SaleKindOf(kind).sequence == SaleNumberSequence::Invoices;
}

// Kinds whose new documents take goods out of the stock and so have it checked.
bool ChecksStock(int kind) {
    return kind == SaleKind::StockNote || kind == SaleKind::Invoice || kind == SaleKind::InvoiceForProforma ||
           kind == SaleKind::DebitNote;
}

// A BULSTAT is required only when the client is VAT-registered; the tax id, city and address are
// always required.
bool LacksInvoiceData(const st_partner& partner) {
    return (partner.partner_vat_registered == 1 && partner.partner_bulstat.isEmpty()) ||
           partner.partner_tax_id.isEmpty() || partner.partner_city.isEmpty() ||
           partner.partner_address.isEmpty();
}

// Overwrites all five fields, filled ones included, so the copy matches the record just saved from
// the partner card.
void CopyInvoiceData(const st_partner& from, st_partner* to) {
    to->partner_vat_registered = from.partner_vat_registered;
    to->partner_bulstat = from.partner_bulstat;
    to->partner_tax_id = from.partner_tax_id;
    to->partner_city = from.partner_city;
    to->partner_address = from.partner_address;
}

// Fills each missing field of the document's copy from the stored record.
void FillMissingInvoiceData(const st_partner& stored, st_partner* partner) {
    // The VAT flag and BULSTAT move together and only when this pair is what is missing. A copy
    // that is not VAT-registered keeps its flag even if the stored record is registered.
    if (partner->partner_vat_registered == 1 && partner->partner_bulstat.isEmpty()) {
        partner->partner_vat_registered = stored.partner_vat_registered;
        partner->partner_bulstat = stored.partner_bulstat;
    }
    if (partner->partner_tax_id.isEmpty())
        partner->partner_tax_id = stored.partner_tax_id;
    if (partner->partner_city.isEmpty())
        partner->partner_city = stored.partner_city;
    if (partner->partner_address.isEmpty())
        partner->partner_address = stored.partner_address;
}

// Maps the screen values onto a stored header. doc_type is 1 for a debit note, 2 for a credit note
// and 0 for any other kind; invoiced is 1 for the invoice family.
st_sell_doc_header HeaderOf(const SaleValidationInput& in) {
    st_sell_doc_header header;
    header.doc_id = in.docId;
    header.doc_dt = in.docDate;
    header.partner = in.partner;
    header.given_by = in.givenBy;
    header.received_by = in.receivedBy;
    header.compiled_by = in.compiledBy;
    header.transported_by = in.transportedBy;
    header.discount = in.discountPercent;
    header.recv_dt = in.recvDate;
    header.place = in.place;
    header.object = in.object;
    header.pay_by = in.payBy;
    header.slovom = in.amountInWords;
    header.invoiced = IsInvoiceFamily(in.kind) ? 1 : 0;
    header.invoice_id = in.stockNoteInvoiceId;
    header.pay_dt = in.payDate;
    header.osnovanie = in.osnovanie;
    header.tax_event_dt = in.taxEventDate;
    header.osnovanie_vat = in.vatReason;
    header.new_vehicle = in.newVehicle;
    header.doc_type = in.kind == SaleKind::DebitNote ? 1 : in.kind == SaleKind::CreditNote ? 2 : 0;
    header.spare_dt = in.toInvoiceDate; // the source document's date, as the header takes it
    header.firm = in.firm;
    header.precision = in.pricePrecision;
    return header;
}

// A component of a service's recipe and how much of it one unit of the service consumes.
struct Component {
    QString code;
    // Includes the overage: quantity 2 with randeman 10 gives 2 + 2 * 10 / 100 = 2.2 per unit.
    double perUnit = 0.0;
};

// Appends to *components, so the caller passes an empty list. A service with no recipe rows yields
// none and true.
bool ReadComponents(CBrinvastelDoc& doc, const QString& code, QList<Component>* components) {
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT owner_code, code, quantity, randeman FROM stocks_cmp "
                                              "WHERE owner_code = '%q';",
                                              ToAnsi(code).constData()),
                           &table))
        return false;
    // Data rows are numbered from 1 here, as in the store-quantity read; the owner code in column
    // 0 is not used.
    for (int row = 1; row <= table.rows(); ++row) {
        const double quantity = table.toDouble(row, 2);
        const double overage = table.toDouble(row, 3);
        components->append(
            {table.text(row, 1), overage == 0.0 ? quantity : quantity + quantity * overage / 100.0});
    }
    return true;
}

// The item's quantity in the store; false after a reported failure.
bool ReadStoreQuantity(CBrinvastelDoc& doc, const QString& code, int storeId, double* quantity) {
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), StockStatements::Quantity(ToAnsi(code), storeId), &table))
        return false;
    *quantity = table.rows() < 1 || table.isNull(1, 0) ? 0.0 : RoundNumber(table.toDouble(1, 0), 5);
    return true;
}

// For a service, the general materials message names the service's code, not the component that is
// short.
void ShowShortage(const QString& code, bool service) {
    if (!service) {
        StockShortage::ShowItemRefusal(code);
        return;
    }
    const QString text =
        u"Не разполагате с достътъчни количества на един или повече от материалите, необходими за извършване "
        u"на услугата с код %1.\r\n\r\nУвеличете наличността на недостигащите материали или разрешете "
        u"работата без достатъчна наличност чрез настройките на програмата."_s;
    ShowMessageBox(text.arg(code), mb::Ok | mb::IconInformation, StockShortage::Caption());
}

} // namespace

// Keeps references to doc and lines, so both must outlive this object.
SaleValidation::SaleValidation(CBrinvastelDoc& doc, const SaleLineStore& lines, SaleValidationHooks hooks)
    : m_doc(doc), m_lines(lines), m_hooks(std::move(hooks)) {}

// Each run starts from nothing: the previous document and item kinds are dropped before the
// checks.
int SaleValidation::Validate(SaleValidationInput* input) {
    m_document.reset();
    m_itemKinds.clear();
    return RunChecks(input);
}

// The checks run in a fixed order and the first one that fails returns 0. A question declined by
// the operator counts as a failure.
int SaleValidation::RunChecks(SaleValidationInput* input) {
    // Built before any check, so even an early failure leaves a document with a header for
    // Document().
    m_document = std::make_unique<CGenericSellDoc>(HeaderOf(*input));

    // Only a firm that is not VAT-registered and gives no reason for charging no VAT is asked
    // whether to go on.
    if (input->firm.vat_registered == 0 && input->vatReason.isEmpty() &&
        ShowMessageBox(
            u"По текущата операция не начислявате ДДС, но не сте посочили основанието за това в екрана "
            u"за допълнителни данни. Сигурни ли сте, че желаете да продължите?"_s,
            mb::YesNo | mb::IconWarning) != mb::IdYes)
        return 0;

    // The number is checked only for a new document; a stored one keeps its number.
    if (input->isNew && !CheckNumber(input))
        return 0;

    if (m_lines.LineCount() == 0) {
        ShowMessageBox(u"Добавете поне един артикул към документа."_s, mb::Ok | mb::IconInformation,
                       u"Добавете артикул"_s);
        return 0;
    }

    // With no client named, the choose-client hook runs. If the operator picks one, validation
    // restarts from the top, since the hook refreshed every input value; the VAT question and the
    // number check run again.
    if (input->partner.partner_name.isEmpty()) {
        if (!m_hooks.chooseClient || !m_hooks.chooseClient(input) || input->partner.partner_name.isEmpty()) {
            ShowMessageBox(u"Моля, изберете клиент."_s, mb::Ok | mb::IconInformation, u"Изберете клиент"_s);
            return 0;
        }
        return Validate(input);
    }

    // Invoice kinds need complete client data and the compiler's name; the balloon asks the view
    // to move focus to that edit.
    if (NeedsInvoiceData(input->kind)) {
        if (!CheckClientData(input))
            return 0;
        if (input->compiledBy.isEmpty()) {
            if (m_hooks.showBalloon)
                m_hooks.showBalloon(
                    {SaleValidationBalloon::Edit::CompiledBy, u"Въведете Вашето име и фамилия"_s,
                     u"Въвеждането на името на лицето, което съставя документа, е задължително."_s, true});
            return 0;
        }
    }

    // The receiver's name is required only when the program's setting asks for it. Its balloon
    // leaves focus where it is.
    if (input->receivedBy.isEmpty() && CBrinvastelDoc::GetWarnOnMissingSellName() == 1) {
        if (m_hooks.showBalloon)
            m_hooks.showBalloon(
                {SaleValidationBalloon::Edit::ReceivedBy,
                 NeedsInvoiceData(input->kind) ? u"Въведете името на получателя на фактурата"_s
                                               : u"Въведете името на получателя на стоките"_s,
                 u"Можете да изключите това изискване от настройките на програмата."_s, false});
        return 0;
    }

    // Pay modes 1 and 2 need a chosen bank account; an account id of 0 means none.
    if ((input->payBy == 1 || input->payBy == 2) && input->bankAccount.id == 0) {
        ShowMessageBox(
            u"Избраният начин на плащане изисква да посочите банкова сметка за получаване на плащането."_s,
            mb::Ok | mb::IconWarning, u"Не е избрана сметка"_s);
        return 0;
    }

    // The header may have changed above (number, client data): the rebuilt document carries it.
    m_document = std::make_unique<CGenericSellDoc>(HeaderOf(*input));
    // A failed item lookup stops here, and the document holds only the lines rebuilt so far.
    if (!RebuildLines(*input))
        return 0;

    // Stock is checked only for new documents of the goods-taking kinds, and only when selling
    // without stock is off. On a shortage the document is dropped, so Document() is null.
    if (input->isNew && ChecksStock(input->kind) && input->sellsOnZero == 0 && !CheckStock(*input)) {
        m_document.reset();
        return 0;
    }

    // Both amounts are rounded to cents first: a paid 10.004 against a total of 10.00 asks
    // nothing. An invoice made for a stock note skips this question.
    if (input->isNew && input->kind != SaleKind::InvoiceForStockNote &&
        RoundNumber(input->paidAmount, 2) > RoundNumber(input->total, 2) &&
        ShowMessageBox(
            u"Стойността на платената сума надвишава общото задължение на клиента по тази операция. "
            u"Желаете ли да продължите въпреки това?"_s,
            mb::YesNo | mb::IconWarning) != mb::IdYes)
        return 0;
    return 1;
}

int SaleValidation::CheckNumber(SaleValidationInput* input) {
    // The number is turned into text and parsed back by IsNumberTaken, the same path the view uses
    // for a typed number.
    const QString numberText = GetDocIDAsString(input->docId, 0);
    bool ok = true;
    const bool taken = IsNumberTaken(m_doc, input->kind, numberText, &ok);
    if (!ok)
        return 0; // reported: a number that could not be looked up is not taken as free
    if (!taken)
        return 1;
    const SaleNumberSequence sequence = SaleKindOf(input->kind).sequence;
    // The message names the sequence that holds the number; any sequence other than invoices and
    // stock notes is named as proforma.
    const QString what = sequence == SaleNumberSequence::Invoices     ? u"фактура"_s
                         : sequence == SaleNumberSequence::StockNotes ? u"стокова разписка"_s
                                                                      : u"проформа фактура"_s;
    if (ShowMessageBox(
            u"Вече има %1 с този номер. Желаете ли да използвате следващия свободен номер?"_s.arg(what),
            mb::YesNo | mb::IconWarning, u"Номерът е зает"_s) != mb::IdYes)
        return 0;
    // The next free number of the kind replaces the one in *input, and the view is told through
    // numberChanged so that it shows it.
    const qint64 next = SaleNumbering::NextNumberOfKind(m_doc, input->kind, &ok);
    if (!ok)
        return 0;
    input->docId = next;
    if (m_hooks.numberChanged)
        m_hooks.numberChanged(next);
    return 1;
}

int SaleValidation::CheckClientData(SaleValidationInput* input) {
    // A copy that already has all invoice data passes without reading the stored record or calling
    // showClientName.
    if (!LacksInvoiceData(input->partner))
        return 1;
    st_partner stored;
    if (m_doc.LoadPartner(input->partner.partner_id, &stored) != 1)
        stored = input->partner; // no stored record (or a reported failure): the card gets the copy
    // When the stored record is complete, it fills the copy's gaps silently. Otherwise the
    // operator completes the card, and the record is saved before the copy takes its data.
    if (!LacksInvoiceData(stored)) {
        FillMissingInvoiceData(stored, &input->partner);
    } else {
        const st_partner loaded = stored;
        if (!m_hooks.editPartnerCard || !m_hooks.editPartnerCard(&stored))
            return 0;
        // If the update reports a refusal, the generic error message is not shown as well, so the
        // operator sees one message.
        const SaveRefusalWatch refusal;
        // The update receives the record as loaded along with the edited one.
        if (m_doc.UpdatePartner(loaded, &stored) != 1) {
            // A client deleted meanwhile is told once, by the refusal.
            if (!refusal.Refused())
                ShowMessageBox(
                    u"Възникна грешка. Програмата не успя да съхрани данните. Моля, опитайте отново."_s,
                    mb::Ok | mb::IconError);
            return 0;
        }
        CopyInvoiceData(stored, &input->partner);
    }
    if (m_hooks.showClientName)
        m_hooks.showClientName(input->partner.partner_name);
    return 1;
}

int SaleValidation::RebuildLines(const SaleValidationInput& input) {
    // Every line takes the same invoiced flag and invoice id as the header.
    const int invoiceFlag = IsInvoiceFamily(input.kind) ? 1 : 0;
    for (int row = 0; row < m_lines.LineCount(); ++row) {
        const st_sell_line_cells cells = m_lines.Line(row);
        CDBStockSellEntry line;
        line.seq_id = cells[st_sell_line_cells::LineNumber].toInt();
        line.item_code = cells[st_sell_line_cells::Code];
        line.begun_name = cells.itemName;
        line.begun_row = cells.itemRow;
        line.item_name = cells[st_sell_line_cells::Name];
        line.item_description = cells[st_sell_line_cells::Description];
        line.item_units = cells[st_sell_line_cells::Unit];
        line.sel_price = cells[st_sell_line_cells::PriceKind].toInt();
        line.vis_code = cells[st_sell_line_cells::ClientCode];

        // The line takes the group and kind of the item its code names, whatever its group cell
        // holds; only a code that names no item makes a free-text line (group 0, no stock). A
        // code that no longer names the item the line was taken from keeps the line's group, so
        // that the save refuses the line rather than storing it as free text.
        line.item_group = cells[st_sell_line_cells::Group].toInt();
        int itemKind = -1;
        SqlTable table;
        if (!SqlGateway::Query(
                m_doc.GetDB(1),
                SqlGateway::Format("SELECT stock_group, is_service FROM stocks WHERE code = '%q';",
                                   ToAnsi(line.item_code).constData()),
                &table))
            return 0;
        // A code found in the item table sets the line's group and its kind: 1 when is_service is
        // nonzero, else 0.
        if (table.rows() > 0) {
            line.item_group = table.toInt(1, 0);
            itemKind = table.toInt(1, 1) != 0 ? 1 : 0;
        }
        // A lookup that finds nothing never replaces a kind already recorded for the code, but a
        // found kind always does.
        if (!m_itemKinds.contains(line.item_code) || itemKind != -1)
            m_itemKinds.insert(line.item_code, itemKind);

        // Quantities are rounded to 5 decimals, prices to the document's price precision,
        // discounts to 2 and cost prices to the cost precision.
        const double quantity =
            RoundNumber(SaleLineAmounts::CellNumber(cells[st_sell_line_cells::Quantity]), 5);
        const double price =
            RoundNumber(SaleLineAmounts::CellNumber(cells[st_sell_line_cells::Price]), input.pricePrecision);
        const double percent =
            RoundNumber(SaleLineAmounts::CellNumber(cells[st_sell_line_cells::Discount]), 2);
        line.quantity = quantity;
        line.price = price;
        line.discount = percent;
        line.cost_price = RoundNumber(SaleLineAmounts::CellNumber(cells[st_sell_line_cells::CostPrice]),
                                      input.costPrecision);
        // A document-wide discount overrides the line's own. Price 10, quantity 3 and a 5%
        // document discount give 1.5, even if the line says 20%; the line's percent applies only
        // without a document discount.
        if (input.discountPercent > 0.0)
            line.discount_sum = price * quantity * input.discountPercent / 100.0;
        else if (percent > 0.0)
            line.discount_sum = price * quantity * percent / 100.0;
        line.invoiced = invoiceFlag;
        line.invoice_id = input.stockNoteInvoiceId;
        m_document->AddLine(&line);
    }
    return 1;
}

int SaleValidation::CheckStock(const SaleValidationInput&) {
    // What the whole document takes of each item: item lines their quantity, service lines the
    // materials of their recipe. Each line is then judged on the sums of the items it takes.
    QHash<QString, double> needed;
    QList<QStringList> takenByLine;
    // Lines whose code names no item get an empty list, so they need nothing and are never judged.
    for (const CDBStockSellEntry& line : m_document->GetLines()) {
        QStringList codes;
        const int itemKind = m_itemKinds.value(line.item_code, -1);
        if (itemKind == 1) {
            QList<Component> components;
            if (!ReadComponents(m_doc, line.item_code, &components))
                return 0;
            for (const Component& component : components) {
                // A service line of 5 units with 2.2 per unit of a material adds 11 to that
                // material's need.
                needed[component.code] += component.perUnit * line.quantity;
                codes.append(component.code);
            }
        } else if (itemKind == 0) {
            needed[line.item_code] += line.quantity;
            codes.append(line.item_code);
        }
        takenByLine.append(codes);
    }

    // The check reads the active store's quantities.
    const int storeId = m_doc.GetActiveStore().id;
    // A store deleted meanwhile is named before its missing stock could be taken for a shortage.
    if (!RequiredStore::AllExist(m_doc, {storeId}))
        return 0;
    QHash<QString, double> available;
    // Each code's available quantity is read only once. The check stops at the first line that
    // takes an item needed beyond its stock: lines of 3 and 4 of one item against 5 in store fail
    // on the first line, since the need is 7.
    for (qsizetype index = 0; index < takenByLine.size(); ++index) {
        for (const QString& code : takenByLine[index]) {
            if (!available.contains(code)) {
                double quantity = 0.0;
                if (!ReadStoreQuantity(m_doc, code, storeId, &quantity))
                    return 0;
                available.insert(code, quantity);
            }
            if (RoundNumber(needed.value(code), 5) > available.value(code)) {
                const CDBStockSellEntry& line = m_document->GetLines()[index];
                ShowShortage(line.item_code, m_itemKinds.value(line.item_code) == 1);
                return 0;
            }
        }
    }
    return 1;
}

bool SaleValidation::IsNumberTaken(CBrinvastelDoc& doc, int kind, const QString& numberText, bool* ok) {
    // Numbers are unique per sequence, so kinds sharing a sequence share their numbers.
    return SaleNumbering::IsNumberTaken(doc, SaleKindOf(kind).sequence, ParseDocID(numberText), ok);
}

bool SaleValidation::HasMaterialsForService(CBrinvastelDoc& doc, const QString& code, double lineQuantity,
                                            bool* ok) {
    // *ok starts true and turns false only when a read fails, so a plain shortage returns false
    // with *ok true.
    if (ok != nullptr)
        *ok = true;
    QList<Component> components;
    // A failed recipe read leaves no components; read then stays false, so the result is false
    // with *ok false.
    bool read = ReadComponents(doc, code, &components);
    const int storeId = doc.GetActiveStore().id;
    for (const Component& component : components) {
        double quantity = 0.0;
        if (!read || !ReadStoreQuantity(doc, component.code, storeId, &quantity)) {
            read = false;
            break;
        }
        // Each component is judged on this line's quantity alone, not on what other lines of the
        // document take. A service with no recipe rows passes.
        if (RoundNumber(component.perUnit * lineQuantity, 5) > quantity)
            return false;
    }
    if (!read && ok != nullptr)
        *ok = false;
    return read;
}

bool SaleValidation::WarnOfNegativeValue(const SaleValueFigures& figures) {
    // Zero values are allowed; only a value below zero in any of the four figures warns.
    if (figures.sum >= 0.0 && figures.taxBase >= 0.0 && figures.vat >= 0.0 && figures.total >= 0.0)
        return false;
    ShowMessageBox(
        u"Стойността на сделката не може да бъде отрицателна.\r\n\r\nИздайте кредитно известие или "
        u"използвайте функцията за връщане на стоки."_s,
        mb::Ok | mb::IconInformation, u"Недопустима стойност"_s);
    return true;
}
