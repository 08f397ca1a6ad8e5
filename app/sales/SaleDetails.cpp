/*
 * Holds the widget-free rules of the sale details dialog: the rights that confirming needs for
 * each kind, the checks OK applies and their messages, and whether a bank account must be chosen.
 * It also holds three profile writes made around confirmation. Check returns the first refusal it
 * finds, so a too-long note is reported before any VAT problem.
 */
#include "app/sales/SaleDetails.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/VatRateBounds.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleDocNote.h"
#include "app/sales/SaleDocRights.h"
#include "platform/Profile.h"

using namespace Qt::StringLiterals;

QList<UserRight> SaleDetails::Rights(int kind, int isNew) {
    // The kinds the view composes need the rights of saving them; returned goods need none.
    switch (kind) {
    case SaleKind::StockNote:
    case SaleKind::Invoice:
    case SaleKind::Proforma:
    case SaleKind::InvoiceForStockNote:
    case SaleKind::InvoiceForProforma:
    case SaleKind::DebitNote:
    case SaleKind::CreditNote:
        return SaleDocumentRights(kind, isNew);
    default:
        return {};
    }
}

SaleDetails::Refusal SaleDetails::Check(const SaleDetailsValues& values, const SaleDetailsContext& context) {
    if (values.notes.size() > MaxNoteLength)
        return Refusal::NoteTooLong;
    // A saved document keeps the rate it was stored with; only a new one's typed rate is bounded.
    if (context.isNew != 0 && !VatRateBounds::IsValidDocumentRate(values.vatRate))
        return Refusal::VatRate;
    // This check applies to saved documents too. For example, noVat 0 with vatRate 0.0 and an
    // empty reason is refused.
    if ((values.noVat != 0 || values.vatRate == 0.0) && values.vatReason.isEmpty())
        return Refusal::NoVatReason;
    return Refusal::None;
}

QString SaleDetails::RefusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::NoteTooLong:
        return u"Въведената забележка надхвърля максимално допустимия размер от 500 символа."_s;
    case Refusal::VatRate:
        return u"Указали сте невалидна стойност за ставка по ДДС! Ставката трябва да е по-малка от 100%; "
               u"нулева ставка изисква основание за неначисляване на ДДС."_s;
    case Refusal::NoVatReason:
        return u"Не сте записали основание за неначисляване на ДДС."_s;
    case Refusal::None:
        break;
    }
    return {};
}

bool SaleDetails::NeedsBankAccount(int payBy) {
    // Only payment codes 1 and 2 qualify; cash (0), card (3) and any other code need no account.
    return payBy == 1 || payBy == 2;
}

void SaleDetails::NoteVatTurnedOff() {
    using OptionKeys::kAutoSetLastVATReason;
    // Reading with kVATReasonNeverSet as the default tells an unset key apart from a stored
    // choice, so a value already stored is not overwritten.
    if (Profile::GetInt(Profile::Settings, kAutoSetLastVATReason.key, OptionKeys::kVATReasonNeverSet) ==
        OptionKeys::kVATReasonNeverSet)
        CBrinvastelDoc::SetAutoSetLastVATReason(1);
}

void SaleDetails::RememberGivenBy(const QString& name) {
    if (!name.isEmpty())
        Profile::WriteString(Profile::SessionData, OptionKeys::kSellsLastAutoCompleteName.key, name);
}

void SaleDetails::TogglePrintSellNotes() {
    SetPrintSellNotes(GetPrintSellNotes() != 0 ? 0 : 1);
}
