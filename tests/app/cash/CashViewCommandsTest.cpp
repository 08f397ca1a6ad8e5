#include "app/shell/DocumentPreviewHook.h"
#include "tests/app/cash/CashMonthData.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

class CashViewCommandsTest : public CashMonthFixture {
protected:
    ~CashViewCommandsTest() override { DocumentPreviewHook::Install(nullptr); }

    // The entries of a menu: "-" for a separator, "(x)" around a disabled one.
    static QStringList Entries(QMenu* menu) {
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                entries.append(u"-"_s);
            else
                entries.append(action->isEnabled() ? action->text() : u"(%1)"_s.arg(action->text()));
        }
        return entries;
    }
};

TEST_F(CashViewCommandsTest, ThePreviewsOpenTheDocumentsTheOperationIsBasedOn) {
    AddMonth();
    AddOperation({.recId = 9, .type = 1, .date = "2026-11-28", .amount = 7.0, .partnerId = 2, .basedOn = 21});
    QList<std::tuple<int, qint64, bool>> previews;
    DocumentPreviewHook::Install([&](CBrinvastelDoc&, int kind, qint64 number, int, bool fit, QWidget*) {
        previews.append({kind, number, fit});
    });
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Operation 2: an income on stock note 15 with invoice 7.
    select({0});
    view().HandleCommand(CCaseDlg::IdPreviewBasedOn);
    view().HandleCommand(CCaseDlg::IdPreviewInvoice);
    // Operation 9: an expense on delivery note 21.
    select({int(column(0).indexOf(u"9"_s))});
    view().HandleCommand(CCaseDlg::IdPreviewBasedOn);
    // Operation 3 has none: the command is not offered.
    select({1});
    view().HandleCommand(CCaseDlg::IdPreviewBasedOn);
    EXPECT_EQ(previews,
              (QList<std::tuple<int, qint64, bool>>{{0, 15, false}, {1, 7, false}, {2, 21, false}}));
}

TEST_F(CashViewCommandsTest, TheMenusOfferTheirCommandsAsTheSelectionAllows) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    select({1});
    QMenu* more = view().BuildOperationsMenu(true);
    EXPECT_EQ(
        Entries(more),
        QStringList({u"Бързо закриване на задълженията по избраните операции"_s,
                     u"Бързо закриване на задълженията по избраните операции чрез разпределяне на въведена "
                     u"сума..."_s,
                     u"Бързо въвеждане на плащане..."_s, u"-"_s,
                     u"Калкулирай задълженията на (и към) контрагента по избраните операции"_s, u"-"_s,
                     u"(Преглед на стоковата / складовата разписка...)"_s, u"(Преглед на фактурата...)"_s,
                     u"-"_s, u"Печат...\tF9"_s}));
    delete more;
    QMenu* full = view().BuildOperationsMenu(false);
    const QStringList entries = Entries(full);
    EXPECT_EQ(entries.size(), 18);
    EXPECT_EQ(entries.mid(6, 7),
              QStringList({u"Филтър...\tF2"_s, u"Търсене\tF3"_s, u"Опресни\tF4"_s, u"-"_s,
                           u"Нова операция...\tF5"_s, u"Промяна...\tF6"_s, u"Изтрий\tDel"_s}));
    delete full;
}

} // namespace
