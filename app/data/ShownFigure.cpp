/*
 * Turns shown text into a figure; unchanged text keeps the stored value exactly.
 */
#include "app/data/ShownFigure.h"

#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"

double ShownFigure::From(const QString& text, int decimals) const {
    if (!ChangedIn(text))
        return m_stored;
    return RoundNumber(CNumericEdit::ValueOf(text), decimals);
}
