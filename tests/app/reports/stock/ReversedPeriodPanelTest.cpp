// Every filter panel with a period, driven by keys: a period that ends before it starts is refused
// with one message, the view is not told and the conditions it reads stay as last applied; a
// period in order is applied.
#include "app/cash/CCaseFilterDlg.h"
#include "app/reports/stock/CFilterReportConsumativesDlg.h"
#include "app/reports/stock/CFilterReportProductionDlg.h"
#include "app/reports/stock/CFilterReportSupplies.h"
#include "app/reports/stock/CFilterReportTransfersDlg.h"
#include "app/reports/stock/CFilterSellReportDlg.h"
#include "app/reports/stock/CFilterSummaryReportDlg.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct AppliedPeriod {
    QDate from;
    QDate to;
    bool operator==(const AppliedPeriod&) const = default;
};

// One panel: how it is made (its "applied" counted) and the period its view reads.
struct PanelKind {
    const char* name;
    std::function<QDialog*(CBrinvastelDoc&, QWidget*, int* told)> make;
    std::function<AppliedPeriod(QDialog*)> applied;
};

template <typename Panel> PanelKind ReportPanel(const char* name) {
    return {name,
            [](CBrinvastelDoc& doc, QWidget* owner, int* told) {
                auto* panel = new Panel(doc, owner);
                QObject::connect(panel, &CReportFilterPanel::applied, [told] { ++*told; });
                return panel;
            },
            [](QDialog* dialog) {
                const auto* panel = static_cast<CReportFilterPanel*>(dialog);
                return AppliedPeriod{panel->GetDateFrom().date(), panel->GetDateTo().date()};
            }};
}

PanelKind CashPanel() {
    return {"cash",
            [](CBrinvastelDoc& doc, QWidget* owner, int* told) {
                auto* panel = new CCaseFilterDlg(doc, owner);
                QObject::connect(panel, &CCaseFilterDlg::applied, [told] { ++*told; });
                return panel;
            },
            [](QDialog* dialog) {
                const CashListFilter applied = static_cast<CCaseFilterDlg*>(dialog)->Conditions();
                return AppliedPeriod{applied.from.date(), applied.to.date()};
            }};
}

class ReversedPeriodPanelTest : public DatabaseFixture {
public:
    // Tab into the date box (its day is selected) and type the date's digits: the box shows the
    // date, and takes it as the typing ends (the keyboard going to the next box, Enter).
    static void TypeDate(QDialog* panel, int id, QDate date) {
        auto* box = panel->findChild<QDateEdit*>(QString::number(id));
        ASSERT_NE(box, nullptr) << id;
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, date.toString(u"ddMMyyyy"_s));
        ASSERT_EQ(box->text(), date.toString(u"dd.MM.yyyy"_s)) << id;
    }
    static void TypePeriod(QDialog* panel, QDate from, QDate to) {
        TypeDate(panel, CReportFilterPanel::IdcFrom, from);
        TypeDate(panel, CReportFilterPanel::IdcTo, to);
    }
    // Enter in the last date box: the default button, "Приложи и затвори".
    static void PressEnter(QDialog* panel) {
        QTest::keyClick(panel->findChild<QDateEdit*>(QString::number(CReportFilterPanel::IdcTo)),
                        Qt::Key_Return);
    }
    // Space on "Приложи".
    static void PressApply(QDialog* panel) {
        auto* apply = panel->findChild<QPushButton*>(QString::number(CReportFilterPanel::IdcApply));
        ASSERT_NE(apply, nullptr);
        apply->setFocus(Qt::TabFocusReason);
        QTest::keyClick(apply, Qt::Key_Space);
    }
};

TEST_F(ReversedPeriodPanelTest, EveryPanelRefusesAPeriodThatEndsBeforeItStarts) {
    const PanelKind panels[] = {
        CashPanel(),
        ReportPanel<CFilterReportConsumativesDlg>("consumption"),
        ReportPanel<CFilterReportSupplies>("deliveries"),
        ReportPanel<CFilterReportProductionDlg>("production"),
        ReportPanel<CFilterSellReportDlg>("sales"),
        ReportPanel<CFilterReportTransfersDlg>("transfers"),
        ReportPanel<CFilterSummaryReportDlg>("stock movement"),
    };
    const QDate first(2024, 4, 1);
    const QDate last(2024, 4, 30);
    for (const PanelKind& kind : panels) {
        SCOPED_TRACE(kind.name);
        QWidget view;
        int told = 0;
        std::unique_ptr<QDialog> panel(kind.make(doc(), &view, &told));
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(WaitForActive(panel.get()));
        const AppliedPeriod initial = kind.applied(panel.get());

        TypePeriod(panel.get(), last, first);
        recorder().clear();
        PressEnter(panel.get());
        PressApply(panel.get());
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(recorder().count(), 2) << recorder().texts().join(u'|').toStdString();
        for (const UserMessage& message : recorder().messages()) {
            EXPECT_EQ(message.text, u"Началната дата на периода не може да бъде по-голяма от крайната."_s);
            EXPECT_EQ(message.caption, u"Невалиден период"_s);
            EXPECT_EQ(message.flags, mb::Ok | mb::IconInformation);
        }
        EXPECT_EQ(told, 0);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(kind.applied(panel.get()), initial);

        // The same days in order: applied, and the panel closes.
        TypePeriod(panel.get(), first, last);
        recorder().clear();
        PressEnter(panel.get());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'|').toStdString();
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(kind.applied(panel.get()), (AppliedPeriod{first, last}));
    }
}

} // namespace
