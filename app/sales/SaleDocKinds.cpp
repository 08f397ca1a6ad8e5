/*
 * Keeps one constant row per sale document code and answers every question about a kind from that
 * row. SaleKindOf picks the row for a code by linear search and falls back to kOtherKind. The
 * table-prefix, family and heading functions each read one field of that row, so changing how a
 * kind behaves means editing its row, not the functions. SaleKindTitleOf also formats the heading
 * text with the linked invoice number and date passed in.
 */
#include "app/sales/SaleDocKinds.h"

#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

using F = SaleKindFamily;
using Q = SaleNumberSequence;
using S = SaleStockEffect;
using P = SalePrintClass;
using Paid = SalePaidRule;
using T = SaleTitleStyle;
using R = UserRight;

// kNone is empty. It goes to most codes without a menu text and to saved documents of code 13.
constexpr SaleKindRights kNone{};
constexpr SaleKindRights kNewStockNote{R::CreateStockNotes};
// Used by the rows whose with-stock-note flag is true, and by codes 12 and 13, which carry this
// set without the flag.
constexpr SaleKindRights kNewInvoiceWithNote{R::CreateInvoices, R::CreateStockNotes};
constexpr SaleKindRights kNewInvoiceOnly{R::CreateInvoices};
constexpr SaleKindRights kNewProforma{R::CreateProformas};
// A returned-goods note needs its own right while new, but only the ordinary stock-note edit right
// once saved.
constexpr SaleKindRights kNewReturn{R::ReturnWithStockNote};
constexpr SaleKindRights kEditStockNote{R::EditStockNotes};
constexpr SaleKindRights kEditInvoiceWithNote{R::EditInvoices, R::EditStockNotes};
constexpr SaleKindRights kEditInvoiceOnly{R::EditInvoices};
constexpr SaleKindRights kEditProforma{R::EditProformas};

// Codes without a menu text are never given to a document; they appear only because other units
// group them with the real kinds (sequence, heading, print class, paid rule, rights).
constexpr SaleKindInfo kKinds[] = {
    // code, menu text, family, main table, doc_type, with stock note, its doc_type, stock,
    // stored negative, sequence, print class, paid rule, title, new rights, saved rights
    {-1, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::None, P::Other, Paid::Free, T::StockNote,
     kNone, kNone},
    {0, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::None, P::Other, Paid::Free, T::StockNote,
     kNone, kNone},
    {SaleKind::StockNote, "Продажба със стокова разписка", F::StockNote, "stokovi_main", 0, false, 0,
     S::Leaves, false, Q::StockNotes, P::Other, Paid::Free, T::StockNote, kNewStockNote, kEditStockNote},
    {SaleKind::Invoice, "Продажба с фактура и стокова разписка", F::Invoice, "invoices_main", 0, true, 0,
     S::Leaves, false, Q::Invoices, P::Invoice, Paid::Free, T::Invoice, kNewInvoiceWithNote,
     kEditInvoiceWithNote},
    {3, nullptr, F::Invoice, nullptr, 0, false, 0, S::None, false, Q::Invoices, P::Invoice, Paid::Free,
     T::Unchanged, kNewInvoiceOnly, kEditInvoiceOnly},
    {SaleKind::Proforma, "Проформа фактура", F::Proforma, "proforms_main", 0, false, 0, S::None, false,
     Q::Proformas, P::Proforma, Paid::AlwaysUnpaid, T::Proforma, kNewProforma, kEditProforma},
    {SaleKind::InvoiceForStockNote, "Фактура към издадена стокова разписка...", F::Invoice, "invoices_main",
     0, false, 0, S::None, false, Q::Invoices, P::Invoice, Paid::AlwaysPaid, T::Invoice, kNewInvoiceOnly,
     kEditInvoiceOnly},
    {SaleKind::InvoiceForProforma, "Фактура и стокова разписка за издадена проформа...", F::Invoice,
     "invoices_main", 0, true, 0, S::Leaves, false, Q::Invoices, P::Invoice, Paid::Free, T::Invoice,
     kNewInvoiceWithNote, kEditInvoiceWithNote},
    {9, nullptr, F::Invoice, nullptr, 0, false, 0, S::None, false, Q::Invoices, P::Invoice, Paid::AlwaysPaid,
     T::Invoice, kNewInvoiceOnly, kEditInvoiceOnly},
    {SaleKind::DebitNote, "Дебитно известие...", F::Invoice, "invoices_main", 1, true, 1, S::Leaves, false,
     Q::Invoices, P::Invoice, Paid::Free, T::DebitNote, kNewInvoiceWithNote, kEditInvoiceWithNote},
    {SaleKind::CreditNote, "Кредитно известие...", F::Invoice, "invoices_main", 2, true, 2, S::Returns, true,
     Q::Invoices, P::Invoice, Paid::Free, T::CreditNote, kNewInvoiceWithNote, kEditInvoiceWithNote},
    {12, nullptr, F::Invoice, nullptr, 0, false, 0, S::None, false, Q::Invoices, P::Invoice, Paid::Free,
     T::Invoice, kNewInvoiceWithNote, kEditInvoiceWithNote},
    {13, nullptr, F::Invoice, nullptr, 0, false, 0, S::None, false, Q::Invoices, P::Invoice, Paid::Free,
     T::Invoice, kNewInvoiceWithNote, kNone},
    {14, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::StockNotes, P::Other, Paid::Free,
     T::StockNote, kNone, kNone},
    {15, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::StockNotes, P::Other, Paid::Free,
     T::StockNote, kNone, kNone},
    {16, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::None, P::Proforma, Paid::AlwaysUnpaid,
     T::Proforma, kNone, kNone},
    {17, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::None, P::Proforma, Paid::AlwaysUnpaid,
     T::Proforma, kNone, kNone},
    {SaleKind::ReturnedGoods, nullptr, F::StockNote, "stokovi_main", 2, false, 0, S::Returns, true,
     Q::StockNotes, P::Other, Paid::Free, T::ReturnedGoods, kNewReturn, kEditStockNote},
    {19, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::None, P::Proforma, Paid::Free,
     T::Proforma, kNone, kNone},
};

// Codes outside the table: nothing stored, no sequence, the heading left as it is.
constexpr SaleKindInfo kOtherKind = {0,        nullptr,    F::None,      nullptr, 0,
                                     false,    0,          S::None,      false,   Q::None,
                                     P::Other, Paid::Free, T::Unchanged, kNone,   kNone};

// The shared formatter for every document number the headings show.
QString TenDigits(qint64 number) {
    return GetDocIDAsString(number, 0);
}

} // namespace

// Returns the first row whose code equals kind. A code without a row gets kOtherKind, so the
// caller always receives a valid reference.
const SaleKindInfo& SaleKindOf(int kind) {
    for (const SaleKindInfo& info : kKinds)
        if (info.code == kind)
            return info;
    return kOtherKind;
}

// Reads only the family. ReturnedGoods shares "stokovi" with stock notes, while the family-None
// rows (codes -1, 0, 14–17 and 19) and codes without a row all fall to "invoices".
const char* SaleKindTablePrefix(int kind) {
    switch (SaleKindOf(kind).family) {
    case SaleKindFamily::StockNote:
        return "stokovi";
    case SaleKindFamily::Proforma:
        return "proforms";
    default:
        return "invoices";
    }
}

// Yields 1 only for StockNote and ReturnedGoods, the two rows in that family.
int IsStockNoteKind(int kind) {
    return SaleKindOf(kind).family == SaleKindFamily::StockNote ? 1 : 0;
}

// Also true for codes 3, 9, 12 and 13, which sit in the invoice family without a menu text.
bool IsInvoiceFamilyKind(int kind) {
    return SaleKindOf(kind).family == SaleKindFamily::Invoice;
}

// Both number strings are formatted on every call. Only the debit and credit cases use toInvoiceId
// and toInvoiceDate, and only the stock-note case uses stockNoteInvoiceId.
SaleKindTitle SaleKindTitleOf(int kind, qint64 stockNoteInvoiceId, qint64 toInvoiceId,
                              const QDateTime& toInvoiceDate) {
    // Invoice-family headings are red, proformas blue, and stock notes black.
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    const QColor blue(0, 128, 255);
    const QString amended = TenDigits(toInvoiceId);
    const QString amendedDate = GetDateStringWithZeros(toInvoiceDate, 0);
    switch (SaleKindOf(kind).title) {
    case SaleTitleStyle::StockNote:
        // Codes -1, 0, 14 and 15 also have this style, so they get a stock-note heading. A nonzero
        // stockNoteInvoiceId adds that invoice's number, while 0 keeps the plain heading.
        return {true,
                stockNoteInvoiceId == 0
                    ? u"СТОКОВА РАЗПИСКА"_s
                    : u"СТОКОВА РАЗПИСКА КЪМ ФАКТУРА № %1"_s.arg(TenDigits(stockNoteInvoiceId)),
                u" СТОКОВА РАЗПИСКА:"_s, black};
    case SaleTitleStyle::ReturnedGoods:
        return {true, u"СТОКОВА РАЗПИСКА ЗА ВЪРНАТА СТОКА"_s, u" СТОКОВА РАЗПИСКА:"_s, black};
    case SaleTitleStyle::Invoice:
        return {true, u"ФАКТУРА"_s, u" ФАКТУРА:"_s, red};
    case SaleTitleStyle::Proforma:
        return {true, u"ПРОФОРМА ФАКТУРА"_s, u" ПРОФОРМА ФАКТУРА:"_s, blue};
    case SaleTitleStyle::DebitNote:
        // Debit and credit notes name the amended invoice as number / date, using the strings
        // formatted at the top.
        return {true, u"ДЕБИТНО ИЗВЕСТИЕ КЪМ Ф-РА № %1 / %2"_s.arg(amended, amendedDate),
                u" ДЕБИТНО ИЗВЕСТИЕ:"_s, red};
    case SaleTitleStyle::CreditNote:
        return {true, u"КРЕДИТНО ИЗВЕСТИЕ КЪМ Ф-РА № %1 / %2"_s.arg(amended, amendedDate),
                u" КРЕДИТНО ИЗВЕСТИЕ:"_s, red};
    // Code 3 and every code without a row reach this point and get a default-constructed title,
    // the only result whose first member is not set to true.
    case SaleTitleStyle::Unchanged:
        break;
    }
    return {};
}
