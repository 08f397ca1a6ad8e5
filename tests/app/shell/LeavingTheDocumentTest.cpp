// The commands that go home first, chosen by the operator's keys over an open sale in the
// program's own frame: the data purge and the restore go on only once the sale has been left (the
// operator gave up his unsaved line, or there was nothing unsaved); his No keeps him in his sale
// with its line, and neither dialog opens. The groups dialog opens whatever he answers.
#include "app/ProgramModules.h"
#include "app/data/OptionKeys.h"
#include "app/sales/CSellDlg.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace leaving_the_document {

const QString UnsavedQuestion =
    u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли "
    u"сте, че желаете да продължите?"_s;

enum class Command { Purge, Restore, Groups };

// The sale the command finds open.
enum class OpenSale {
    LineKept,      // a new sale with a line; No to the unsaved-data question
    LineGivenUp,   // the same; Yes
    NothingUnsaved // a new sale without lines
};

struct LeaveCase {
    std::string name;
    Command command;
    OpenSale sale;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

// The caption of the dialog each command opens.
QString DialogCaption(Command command) {
    switch (command) {
    case Command::Purge:
        return u"Унищожаване на данни по тип и период"_s;
    case Command::Restore:
        return u"Възстановяване от архив"_s;
    case Command::Groups:
        return u"Номенклатура на артикулните групи"_s;
    }
    return {};
}

class LeavingTheDocumentTest : public FrameFixture, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Profile::WriteInt(Profile::Settings, OptionKeys::kDefaultSellOp.key, 0);
        seedFirmWithOneItem();
    }

    // The command as the operator chooses it: the purge and the restore from their menus, the groups
    // by Ctrl+F1.
    void choose(Command command) {
        switch (command) {
        case Command::Purge:
            MenuDriving::ChooseFromMenu(frame(), u"Администриране"_s,
                                        u"Унищожаване на документи и операции по тип и период..."_s);
            return;
        case Command::Restore:
            MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Възстанови от архив..."_s);
            return;
        case Command::Groups:
            press(Qt::CTRL | Qt::Key_F1);
            return;
        }
    }

    // The sale's lines as the list shows them: code, name, quantity.
    static QStringList ShownLines(CSellDlg* sale) {
        QStringList lines;
        for (int row = 0; row < sale->LineList()->GetItemCount(); ++row)
            lines << sale->LineList()->GetItemText(row, 0) + u'|' + sale->LineList()->GetItemText(row, 1) +
                         u'|' + sale->LineList()->GetItemText(row, 3);
        return lines;
    }
};

TEST_P(LeavingTheDocumentTest, TheCommandGoesOnOnlyWhenTheOperatorLeftHisSale) {
    const LeaveCase& c = GetParam();
    startFrame(ProgramModules());
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    press(Qt::CTRL | Qt::Key_F5);
    const QPointer<CSellDlg> sale = qobject_cast<CSellDlg*>(frame().ActiveView());
    ASSERT_NE(sale, nullptr);
    if (c.sale != OpenSale::NothingUnsaved) {
        ChooseItemInPicker(u"1001"_s);
        WhenDialog<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
            Retype(dialog->Control(CSellNewStockDlg::IdQuantity), u"3"_s);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        press(QKeyCombination(Qt::Key_F2));
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        ASSERT_EQ(ShownLines(sale), QStringList{u"1001|Болт М8|3"_s});
    }

    recorder().clear();
    if (c.command == Command::Purge)
        recorder().pushAnswer(mb::IdYes); // "Напълно ли сте сигурни, че желаете да продължите?"
    if (c.sale != OpenSale::NothingUnsaved)
        recorder().pushAnswer(c.sale == OpenSale::LineKept ? mb::IdNo : mb::IdYes);
    QStringList opened;
    RunWatchingModals([&] { choose(c.command); },
                      [&opened](QWidget* dialog) { opened << dialog->windowTitle(); }, WatchedPopups::Leave);

    EXPECT_EQ(recorder().texts().count(UnsavedQuestion), c.sale == OpenSale::NothingUnsaved ? 0 : 1);
    const bool kept = c.sale == OpenSale::LineKept;
    const bool opens = !kept || c.command == Command::Groups;
    EXPECT_EQ(opened.join(u'\n').toStdString(), opens ? DialogCaption(c.command).toStdString() : "");
    if (kept) {
        ASSERT_EQ(frame().ActiveView(), sale.data());
        EXPECT_EQ(ShownLines(sale).join(u'\n').toStdString(), "1001|Болт М8|3");
        EXPECT_TRUE(sale->HasUnsavedData());
    } else {
        ASSERT_NE(frame().ActiveView(), nullptr);
        EXPECT_EQ(frame().ActiveView()->ViewId(), HomeViewId);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PurgeRestoreGroups, LeavingTheDocumentTest,
    ::testing::Values(LeaveCase{"PurgeLineKept", Command::Purge, OpenSale::LineKept},
                      LeaveCase{"PurgeLineGivenUp", Command::Purge, OpenSale::LineGivenUp},
                      LeaveCase{"PurgeNothingUnsaved", Command::Purge, OpenSale::NothingUnsaved},
                      LeaveCase{"RestoreLineKept", Command::Restore, OpenSale::LineKept},
                      LeaveCase{"RestoreLineGivenUp", Command::Restore, OpenSale::LineGivenUp},
                      LeaveCase{"RestoreNothingUnsaved", Command::Restore, OpenSale::NothingUnsaved},
                      LeaveCase{"GroupsLineKept", Command::Groups, OpenSale::LineKept},
                      LeaveCase{"GroupsLineGivenUp", Command::Groups, OpenSale::LineGivenUp},
                      LeaveCase{"GroupsNothingUnsaved", Command::Groups, OpenSale::NothingUnsaved}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

} // namespace leaving_the_document
