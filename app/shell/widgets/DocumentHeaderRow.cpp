/*
 * Builds a document view's first row and the small helpers around it. Create makes the title, the
 * optional caption, the number label, its hidden edit box and the date box, all parented to the
 * view. It then puts the right-aligned controls layout beside the title column in a
 * WrappingColumns, which has no parent until the view adds `row` to its own layout.
 * DocumentNumberToolTip names DocumentNumberKey, PaintDocumentNumber colours the number pair by
 * the document's state, and CreateDocumentViewLayout gives the view its outer column.
 */
#include "app/shell/widgets/DocumentHeaderRow.h"

#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/NameLabel.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "app/shell/widgets/WrappingColumns.h"
#include "helperfunc/CNumericEdit.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DocumentHeaderRow DocumentHeaderRow::Create(QWidget* view, const DocumentHeaderSpec& spec) {
    DocumentHeaderRow row;
    // The title may name records (a transfer's stores): it never widens the view.
    row.title = new NameLabel(spec.title, view);
    // Control ids travel as object names, written in decimal: id 12 becomes "12".
    row.title->setObjectName(QString::number(spec.titleId));
    row.title->setStyleSheet(u"QLabel { color: black; font: bold 11pt Arial; }"_s);
    if (spec.withCaption) {
        row.numberCaption = new QLabel(spec.caption, view);
        row.numberCaption->setObjectName(u"numberCaption"_s);
    }
    row.number = new QLabel(view);
    row.number->setObjectName(QString::number(spec.numberId));
    // The caption is null without withCaption, so it is skipped. Each label that exists hands its
    // events to the view's filter, which is how a click reaches the view.
    for (QLabel* label : {row.numberCaption, row.number}) {
        if (label == nullptr)
            continue;
        label->setCursor(spec.numberCursor);
        label->installEventFilter(view);
        MarkClickableLabel(label, spec.numberId);
        label->setToolTip(DocumentNumberToolTip());
    }
    row.numberEdit = new CNumericEdit(view);
    row.numberEdit->setObjectName(QString::number(spec.numberEditId));
    // Starts hidden; nothing in this file shows it.
    row.numberEdit->hide();
    // dateOnly picks the date-only box; otherwise the box is the full date edit.
    row.date = spec.dateOnly ? CreateDateOnlyEdit(view, spec.dateId) : CreateDateEdit(view, spec.dateId);

    auto* titleColumn = new QHBoxLayout;
    titleColumn->addWidget(row.title);
    row.layout = new QHBoxLayout;
    row.layout->setSpacing(4);
    // Keeps the controls at the right edge, beside the title or under it.
    row.layout->addStretch(1);
    if (row.numberCaption != nullptr)
        row.layout->addWidget(row.numberCaption);
    row.layout->addWidget(row.number);
    row.layout->addWidget(row.numberEdit);
    row.layout->addWidget(new QLabel(u"Дата:"_s, view));
    row.layout->addWidget(row.date);
    auto* columns = new WrappingColumns;
    columns->setSpacing(4);
    columns->SetHeightFromLastWidth();
    // The title column takes the stretch (1) and the controls take none (0), so spare width goes
    // to the title.
    columns->addLayout(titleColumn, 1);
    columns->addLayout(row.layout, 0);
    row.row = columns;
    return row;
}

QString DocumentNumberToolTip() {
    // PortableText spells DocumentNumberKey as "F12", so the tooltip reads "(F12) …".
    return u"(%1) Ръчна корекция на номера"_s.arg(
        QKeySequence(DocumentNumberKey).toString(QKeySequence::PortableText));
}

void PaintDocumentNumber(QLabel* caption, QLabel* number, bool isNew, const QString& colour) {
    // White marks a new document and light grey a stored one. The caption keeps black text either
    // way.
    const QString background = isNew ? u"white"_s : u"rgb(240, 240, 240)"_s;
    number->setStyleSheet(
        u"QLabel { background: %1; color: %2; font: bold 10pt Tahoma; }"_s.arg(background, colour));
    caption->setStyleSheet(
        u"QLabel { background: %1; color: black; font: bold 10pt Tahoma; }"_s.arg(background));
}

QVBoxLayout* CreateDocumentViewLayout(QWidget* view) {
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    return layout;
}
