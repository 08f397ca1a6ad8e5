#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// How a line's own warranty term is stored: the card's term, no months, or a number of months.
namespace WarrantyTerm {
constexpr int CardTerm = 0;  // the line follows the card's default term
constexpr int NoMonths = -1; // an explicit term of no months: no expiry date
} // namespace WarrantyTerm

// The document a warranty card was made from.
enum class WarrantyBase {
    None = 0,
    StockNote = 1,
    Invoice = 2,
};

// A card's general warranty conditions and where they are printed.
struct st_gk_conditions {
    int placement = 0; // 0 above the items table, 1 under it
    QString text;
};

// One line of a warranty card.
struct WarrantyCardLine {
    QString code;
    QString name;
    QString units;
    double quantity = 0.0;
    QString serial;
    int validFor = WarrantyTerm::CardTerm; // stored form: CardTerm, NoMonths or months
    QString notes;
    // The code named a stored item when the line was put on the card (or the card was loaded): the
    // card is then stored only while that item still exists. A line copied from a sale's free-text
    // line names no item.
    bool ofItem = false;
    // The item the line was taken from (or the card loaded with it): its name then and its row. The
    // card is stored only while the code still names that item, renamed or not, not a newcomer
    // given the code since (RequiredItem::BegunLine).
    QString itemName = QString();
    qint64 itemRow = 0;
};

// A warranty card as it is stored: its header and its lines in list order.
struct WarrantyCard {
    qint64 number = 0;
    QDateTime date;
    int customerId = 0;
    QString customerName;
    QString receivedBy;
    QString compiledBy;
    WarrantyBase baseKind = WarrantyBase::None;
    qint64 baseNumber = 0;
    int termMonths = 12; // the card's default term
    st_gk_conditions conditions;
    QList<WarrantyCardLine> lines;
};
