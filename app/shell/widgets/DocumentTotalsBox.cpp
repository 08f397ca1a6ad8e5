/*
 * Builds a document view's totals corner: the list on top and the view's button row below it.
 */
#include "app/shell/widgets/DocumentTotalsBox.h"

#include "app/shell/widgets/CSortedListCtrl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DocumentTotalsBox DocumentTotalsBox::Create(QWidget* view, int totalsId) {
    DocumentTotalsBox totals;
    totals.list = new CSortedListCtrl(view);
    totals.list->setObjectName(QString::number(totalsId));
    totals.buttons = new QHBoxLayout;
    totals.box = new QVBoxLayout;
    totals.box->setSpacing(2);
    totals.box->addWidget(totals.list);
    // The stretch between the list and the buttons pushes the buttons to the bottom of the box.
    totals.box->addStretch(1);
    totals.box->addLayout(totals.buttons);
    return totals;
}
