#pragma once

#include "app/data/UserRight.h"
#include "app/data/records/st_bank_account.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CBrinvastelDoc;

// What the details dialog edits of a sale document: the values that do not fit the sale view's
// header. The view hands a copy to the dialog and takes it back after OK.
struct SaleDetailsValues {
    QString osnovanie;  // the ground for issuing the document
    QString place;      // the place of the deal
    QString object;     // the site
    QString givenBy;    // who handed the goods over
    QDateTime recvDate; // when the goods were handed over
    int noVat = 0;      // 1: no VAT is charged (the document's copy of the firm data)
    double vatRate = 20.0;
    QString vatReason; // the ground for not charging VAT (or for a rate of 0)
    st_bank_account bankAccount;
    QString notes;
    QString newVehicle; // the circumstances that make the goods a new vehicle
};

// The document a details dialog belongs to, as far as the dialog's rules read it.
struct SaleDetailsContext {
    int kind = 1;  // the sale view's document kind
    int isNew = 1; // 0 for a saved document: its VAT flag and rate are fixed
    int payBy = 0; // the payment method (0 cash, 1 bank transfer, 2 cash on delivery, 3 card)
};

// The rules of the details dialog, without widgets.
namespace SaleDetails {

// The longest note, in characters.
inline constexpr int MaxNoteLength = 500;

// The rights confirming the dialog needs for the kind and state, in the order they are tested;
// empty when nothing is tested (returned goods and the kinds the view does not compose).
QList<UserRight> Rights(int kind, int isNew);

// Why OK cannot accept the values; None when it can.
enum class Refusal {
    None,
    NoteTooLong, // the note is longer than MaxNoteLength
    VatRate,     // the rate of a new document is outside the bounds a document may carry
    NoVatReason, // no VAT charged, or a rate of 0, without a ground
};
Refusal Check(const SaleDetailsValues& values, const SaleDetailsContext& context);
// The message of a refusal (empty for None).
QString RefusalText(Refusal refusal);

// Whether the payment method takes its money into a bank account chosen in the dialog.
bool NeedsBankAccount(int payBy);

// The Settings value "AutoSetLastVATReason" becomes 1 when it was never set (a document without
// VAT was just confirmed).
void NoteVatTurnedOff();
// Remembers a given-by name for the next sale ("SellsLastAutoCompleteName"); an empty name is
// not remembered.
void RememberGivenBy(const QString& name);
// Turns the option that prints notes on sale documents ("PrintSellNotes") to its opposite.
void TogglePrintSellNotes();

} // namespace SaleDetails
