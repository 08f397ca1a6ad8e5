#pragma once

#include <QKeyCombination>
#include <QString>
#include <Qt>

class CNumericEdit;
class QDateTimeEdit;
class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;
class QWidget;

// The key of every document view that does what a click on the document's number does (the
// number typed by hand); each view's key map runs the number label's command on it.
inline constexpr QKeyCombination DocumentNumberKey{Qt::Key_F12};
// The tooltip of a clickable number: its key and what it does.
QString DocumentNumberToolTip();

// The control ids and texts of a document view's first row.
struct DocumentHeaderSpec {
    int titleId = 0;
    int numberId = 0;
    int numberEditId = 0;
    int dateId = 0;
    QString title = {};
    bool withCaption = false; // a label named "numberCaption" before the number
    QString caption = {};
    Qt::CursorShape numberCursor = Qt::PointingHandCursor;
    bool dateOnly = false; // the date box is a QDateEdit
};

// The first row of a document view: the title, the document's number (the number label and its
// caption hand their events to the view's event filter; a click on them, or DocumentNumberKey,
// runs the command numberId), the hidden box for typing a number by hand, and the document's date.
// The view appends its own buttons to `layout` (or inserts them from index 1, ahead of the number)
// and adds `row` to its own layout. The title stands beside the rest where the width has room for
// it whole, above it where it has not, so the view's width never cuts the title short.
struct DocumentHeaderRow {
    QLabel* title = nullptr;
    QLabel* numberCaption = nullptr; // null without DocumentHeaderSpec::withCaption
    QLabel* number = nullptr;
    CNumericEdit* numberEdit = nullptr;
    QDateTimeEdit* date = nullptr;
    QHBoxLayout* layout = nullptr; // the number, the date and the view's buttons, right-aligned
    QLayout* row = nullptr;        // the title and `layout`

    static DocumentHeaderRow Create(QWidget* view, const DocumentHeaderSpec& spec);
};

// Paints a document's number and its caption on white while the document is new, on grey once it
// is stored; the number in `colour`.
void PaintDocumentNumber(QLabel* caption, QLabel* number, bool isNew, const QString& colour);

// The outer layout of a document view, which takes its rows top to bottom.
QVBoxLayout* CreateDocumentViewLayout(QWidget* view);
