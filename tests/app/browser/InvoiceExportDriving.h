#pragma once

#include "app/browser/CReportExportInvoicesList.h"
#include "app/data/CBrinvastelDoc.h"
#include "tests/support/DialogDriving.h"

#include <QDateTimeEdit>
#include <QTest>
#include <functional>

// Works the invoice list export as the operator does: opens the dialog, sets the period to
// November 2026 and the format (HTML or CSV), does `more`, clicks the export and leaves.
inline void RunInvoiceExport(CBrinvastelDoc& doc, bool html,
                             const std::function<void(CReportExportInvoicesList*)>& more = {}) {
    WhenDialog<CReportExportInvoicesList>([&](CReportExportInvoicesList* dialog) {
        static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdFrom))
            ->setDate(QDate(2026, 11, 1));
        static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdTo))
            ->setDate(QDate(2026, 11, 30));
        QTest::mouseClick(
            dialog->Control(html ? CReportExportInvoicesList::IdHtml : CReportExportInvoicesList::IdCsv),
            Qt::LeftButton);
        if (more)
            more(dialog);
        QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdExport), Qt::LeftButton);
        QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdClose), Qt::LeftButton);
    });
    CReportExportInvoicesList dialog(&doc);
    dialog.DoModal();
}
