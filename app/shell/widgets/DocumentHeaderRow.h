#pragma once

#include <QString>
#include <Qt>

class CNumericEdit;
class QDateTimeEdit;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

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
// caption hand their events to the view's event filter), the hidden box for typing a number by
// hand, and the document's date. The view appends its own buttons to `layout`.
struct DocumentHeaderRow {
    QLabel* title = nullptr;
    QLabel* numberCaption = nullptr; // null without DocumentHeaderSpec::withCaption
    QLabel* number = nullptr;
    CNumericEdit* numberEdit = nullptr;
    QDateTimeEdit* date = nullptr;
    QHBoxLayout* layout = nullptr;

    static DocumentHeaderRow Create(QWidget* view, const DocumentHeaderSpec& spec);
};

// Paints a document's number and its caption on white while the document is new, on grey once it
// is stored; the number in `colour`.
void PaintDocumentNumber(QLabel* caption, QLabel* number, bool isNew, const QString& colour);

// The outer layout of a document view, which takes its rows top to bottom.
QVBoxLayout* CreateDocumentViewLayout(QWidget* view);
