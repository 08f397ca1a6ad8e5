/*
 * Pure functions behind the card view's line table: they map a line's stored term to its table
 * cells and to the line dialog and back, and they split or merge lines inside a list. A term is
 * stored as CardTerm (0), NoMonths (-1) or a positive number of months, while the dialog works in
 * months. DialogTerm and StoredTerm convert between the two forms. Every quantity test rounds to 5
 * decimals first.
 */
#include "app/stockops/WarrantyCardLines.h"

#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/stockops/WarrantyExpiry.h"
#include "helperfunc/Numbers.h"

#include <cmath>
#include <limits>

namespace WarrantyCardLines {

// With a card term of 12: CardTerm gives "12*", NoMonths gives "0", and 6 gives "6".
QString TermCell(const WarrantyCardLine& line, int defaultTerm) {
    if (line.validFor == WarrantyTerm::CardTerm)
        return QString::number(defaultTerm) + u'*';
    if (line.validFor == WarrantyTerm::NoMonths)
        return QStringLiteral("0");
    return QString::number(line.validFor);
}

// A line that follows the card's term expires after the card's months; any other stored value
// other than NoMonths is itself the months.
QString ExpiryCell(const WarrantyCardLine& line, const QDate& cardDate, int defaultTerm) {
    if (line.validFor == WarrantyTerm::NoMonths)
        return {};
    return WarrantyExpiryText(cardDate,
                              line.validFor == WarrantyTerm::CardTerm ? defaultTerm : line.validFor);
}

int DialogTerm(const WarrantyCardLine& line, int defaultTerm) {
    if (line.validFor == WarrantyTerm::CardTerm)
        return defaultTerm;
    return line.validFor;
}

// The equality test comes first, so a dialog term of 12 on a card of 12 is stored as CardTerm and
// follows later changes to the card's term. Any other value of 0 or below becomes NoMonths.
int StoredTerm(int dialogTerm, int defaultTerm) {
    if (dialogTerm == defaultTerm)
        return WarrantyTerm::CardTerm;
    if (dialogTerm <= 0)
        return WarrantyTerm::NoMonths;
    return dialogTerm;
}

// A quantity of 3.000004 rounds to 3 and counts as whole; NaN and infinities never do.
bool IsWholeQuantity(double quantity) {
    const double rounded = RoundNumber(quantity, 5);
    return std::isfinite(rounded) && rounded == std::floor(rounded);
}

// The upper bound keeps SplitCount's cast to int in range.
bool CanSplit(double quantity) {
    return IsWholeQuantity(quantity) && RoundNumber(quantity, 5) > 1.0 &&
           RoundNumber(quantity, 5) <= static_cast<double>(std::numeric_limits<int>::max());
}

int SplitCount(double quantity) {
    return CanSplit(quantity) ? static_cast<int>(RoundNumber(quantity, 5)) : 0;
}

// For a quantity of 3 at index 2, the line becomes quantity 1 and two copies are inserted at index
// 2. Indexes 2 to 4 then hold three one-piece lines, and every later line moves down by 2.
void Split(QList<WarrantyCardLine>* lines, int index) {
    if (index < 0 || index >= lines->size())
        return;
    const int count = SplitCount((*lines)[index].quantity);
    if (count == 0)
        return;
    WarrantyCardLine piece = (*lines)[index];
    piece.quantity = 1.0;
    (*lines)[index] = piece;
    lines->insert(index, count - 1, piece);
}

bool CanMerge(const WarrantyCardLine& first, const WarrantyCardLine& second) {
    // One item (by its row, whatever code each line shows) under the same name and unit.
    return LineHoldsItem(first.code, first.itemRow, second.code, second.itemRow) &&
           first.name == second.name && first.units == second.units;
}

double MergedQuantity(const WarrantyCardLine& first, const WarrantyCardLine& second) {
    return RoundNumber(first.quantity + second.quantity, 5);
}

// The merged quantity is written into first before second is removed. When second lies above
// first, the merged line ends up one index higher.
void Merge(QList<WarrantyCardLine>* lines, int first, int second) {
    if (first == second || first < 0 || second < 0 || first >= lines->size() || second >= lines->size() ||
        !CanMerge((*lines)[first], (*lines)[second]))
        return;
    (*lines)[first].quantity = MergedQuantity((*lines)[first], (*lines)[second]);
    lines->removeAt(second);
}

} // namespace WarrantyCardLines
