#pragma once

#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace sale_conversion {

// The conversions' entries of the F7 menu, counted without separators.
enum MenuEntry { InvoiceForStockNote = 2, InvoiceForProforma = 3, DebitNote = 4, CreditNote = 5 };

// The date the fake browser answers with the chosen document.
inline const QDateTime kChosenDate(QDate(2026, 11, 3), QTime(0, 0));

// A stored source line of a sold item (group 1, priced by sale price 1).
inline TestDocumentLine Line(int seq, const QString& code, double quantity, double price) {
    return TestDocumentLine(code)
        .Name(QStringLiteral("Стока ") + code)
        .Group(1)
        .Quantity(quantity)
        .Price(price)
        .Set("seq_id", seq)
        .Set("sel_price", 1)
        .Set("item_units", QStringLiteral("бр."));
}

// The sale view with a fake document browser, and the conversions run from the F7 menu.
class SaleConversionFixture : public SaleViewFixture {
protected:
    void TearDown() override {
        DocumentBrowserHook::Install({});
        SaleViewFixture::TearDown();
    }

    // The browser answers the number (and the row's doc_type) and records the modes it was asked in.
    void Choose(qint64 number, int docType = -1) {
        DocumentBrowserHook::Install(
            [this, number, docType](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
                m_modes.append(request.mode);
                return QList<ChosenDocument>{{number, kChosenDate, docType}};
            });
    }

    // Runs a conversion by its entry of the F7 menu.
    void Convert(MenuEntry entry) {
        m_view->activateWindow();
        QTest::keyClick(m_view->LineList(), Qt::Key_F7);
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (int down = 0; down <= int(entry); ++down)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the entry runs once the menu has returned
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }

    QList<int> m_modes;
};

} // namespace sale_conversion
