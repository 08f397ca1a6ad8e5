#pragma once

#include "app/reports/sales/CReportSellsByPartnerDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/reports/sales/SalesReportData.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The report as the operator opens it: the view, its panel on the first timer tick, the conditions
// applied with the panel's buttons.
class SalesReportViewTest : public SalesReportFixture {
protected:
    SalesReportViewTest() { AddSales(); }

    CReportSellsByPartnerDlg& Open() {
        m_view = std::make_unique<CReportSellsByPartnerDlg>(doc(), m_host);
        m_view->resize(1200, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForExposed(m_view.get()));
        EXPECT_TRUE(WaitUntil([&] { return m_view->Panel() != nullptr; }));
        return *m_view;
    }
    CFilterSellReportDlg& Panel() { return *m_view->Panel(); }
    template <typename T> T* PanelControl(int id) {
        T* control = Panel().findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // A click on a box or radio button of the panel, on its box.
    void Click(int id) {
        auto* button = PanelControl<QAbstractButton>(id);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void SetPeriod() {
        PanelControl<QDateEdit>(CReportFilterPanel::IdcFrom)->setDate(From());
        PanelControl<QDateEdit>(CReportFilterPanel::IdcTo)->setDate(To());
    }
    // "Приложи": the view loads; waits for the end of the load.
    void Apply() {
        m_host.panes[5].clear(); // the end of a load writes its seconds there
        QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(QStringLiteral("сек.")); }));
        ASSERT_FALSE(m_view->IsBusy());
    }
    QString Total(CReportSellsByPartnerDlg::TotalBox box) const { return m_view->TotalLabel(box)->text(); }
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            texts << m_view->List()->GetItemText(row, column);
        return texts;
    }

    RecordingViewHost m_host;
    std::unique_ptr<CReportSellsByPartnerDlg> m_view;
};
