// Every way the program ends, or gives its database over to another, chosen by the operator over an
// open document in the program's own frame: what he typed into the document goes only with his word.
// His No to the unsaved-data question keeps the program running with the document as it was, and
// F9 then stores it; his Yes, or a document with nothing unsaved, ends the program as before.
#include "app/ProgramModules.h"
#include "app/data/BackupRestoreDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UiWait.h"
#include "app/data/records/st_backup_job.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/COffersDlg.h"
#include "app/purchasing/CRequestDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "app/sales/CSellDlg.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/shell/CommandIds.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CGKForm.h"
#include "app/stockops/CTransfersDlg.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/PartnerPickerChoice.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace ending_the_program {

const QString UnsavedQuestion =
    u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли "
    u"сте, че желаете да продължите?"_s;
const QString ExitQuestion = u"Изход от Brinvastel?"_s;
const QString RestartText = u"Възстановяването приключи. Моля, рестартирайте програмата."_s;

// The ways the operator ends the program or gives it another database.
enum class Way {
    ExitMenu,      // "Система" > "Изход" by its letters
    BackThenExit,  // "Назад" (F10) to the home view, then its "Изход" button
    CloseBox,      // the window's close box, or the window manager's close (Alt+F4): twice
    SessionEnd,    // the desktop session's end asks the window to close
    RestoreRestart // "Възстанови от архив..." of an archive that needs a restart
};

enum class Kind { Sale, Delivery };

// What the document holds and how the operator answers about it.
enum class Open {
    LineKept,      // a line typed, not stored; No
    LineGivenUp,   // the same; Yes
    NothingUnsaved // a new document untouched
};

struct EndCase {
    std::string name;
    Way way;
    Kind kind;
    Open open;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingTheProgram : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Profile::WriteInt(Profile::Settings, OptionKeys::kDefaultSellOp.key, 0);
        CBrinvastelDoc::SetWarnOnMissingSellName(0);
        CBrinvastelDoc::SetWarnOnMissingSupplyName(0);
        seedFirmWithOneItem();
        TestPartner(u"Търговец ООД"_s)
            .City(u"Варна"_s)
            .Address(u"ул. 2"_s)
            .Bulstat(u"987654321"_s)
            .Insert(doc());
    }

    // The frame with every module of the program, shown and active as the operator finds it.
    bool showProgramFrame() {
        startFrame(ProgramModules());
        frame().show();
        return WaitForActive(&frame());
    }

    QString archivePath() const { return tempPath() + u"/archives/earlier.BZ2"_s; }

    // An archive of this database in which the session's user has other rights than he has now:
    // restoring it needs a restart.
    void prepareArchive() {
        const QString allRights(170, u'1');
        QString fewerRights = allRights;
        fewerRights[169] = u'0';
        exec(
            u"INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
            u"('ivan', '', '', 1, '%1', 0);"_s.arg(fewerRights)
                .toUtf8());
        ASSERT_TRUE(QDir().mkpath(tempPath() + u"/archives"_s));
        Profile::WriteString(Profile::Settings, u"BackupDir"_s, tempPath() + u"/archives/"_s);
        st_backup_job job;
        job.type = 1;
        job.verify = 1;
        job.integrity = 1;
        job.destination = archivePath();
        job.wait = 1;
        ASSERT_EQ(doc().StartBackupJob(job), 1);
        exec(u"UPDATE users SET permissions = '%1';"_s.arg(allRights).toUtf8());
        doc().SetCurrentUser(u"ivan"_s);
    }

    // The document of the kind opened by its key, with a partner and a line of 3 "1001" unless it is
    // to stay untouched.
    QPointer<CModuleView> openDocument(Kind kind, bool withLine) {
        press(Qt::CTRL | (kind == Kind::Sale ? Qt::Key_F5 : Qt::Key_F4));
        QPointer<CModuleView> view = frame().ActiveView();
        if (view == nullptr || view->ViewId() != (kind == Kind::Sale ? 6 : 4)) {
            ADD_FAILURE() << "the document's view did not open";
            return nullptr;
        }
        if (!withLine)
            return view;
        ChoosePartnerInPicker(u"Търговец ООД"_s);
        press(QKeyCombination(Qt::Key_F8));
        ChooseItemInPicker(u"1001"_s);
        if (kind == Kind::Sale) {
            WhenDialog<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
                Retype(dialog->Control(CSellNewStockDlg::IdQuantity), u"3"_s);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            });
        } else {
            WhenDialog<CSupplyNewStockDlg>([](CSupplyNewStockDlg* dialog) {
                Retype(dialog->Control(CSupplyNewStockDlg::IdQuantity), u"3"_s);
                Retype(dialog->Control(CSupplyNewStockDlg::IdUnitPrice), u"2"_s);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            });
        }
        press(QKeyCombination(Qt::Key_F2));
        EXPECT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        return view;
    }

    // The document's lines as its list shows them: code and name (a delivery's list numbers its
    // lines first).
    static QString ShownLines(CModuleView* view) {
        CSortedListCtrl* list = nullptr;
        int codeColumn = 0;
        if (auto* sale = qobject_cast<CSellDlg*>(view)) {
            list = sale->LineList();
        } else if (auto* delivery = qobject_cast<CDeliveryDlg*>(view)) {
            list = delivery->LineList();
            codeColumn = 1;
        }
        if (list == nullptr)
            return u"(no document)"_s;
        QStringList lines;
        for (int row = 0; row < list->GetItemCount(); ++row)
            lines << list->GetItemText(row, codeColumn) + u'|' + list->GetItemText(row, codeColumn + 1);
        return lines.join(u'\n');
    }

    // The restore dialog run to its end with the archive: it closes itself after its last word.
    void runRestore(QWidget* dialog) {
        const QPointer<BackupRestoreDlg> restore = qobject_cast<BackupRestoreDlg*>(dialog);
        if (restore == nullptr)
            return;
        fileDialogs().push(archivePath());
        auto* choose = dialog->findChild<QPushButton*>(QString::number(BackupRestoreDlg::IDC_CHOOSE_ARCHIVE));
        ASSERT_NE(choose, nullptr);
        QTest::mouseClick(choose, Qt::LeftButton);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == u"Изпълни"_s)
                QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&restore] { return restore == nullptr || !restore->isVisible(); }));
    }

    // The way, as the operator takes it, by its keys where it has them. The ways that first go home
    // are taken again from there.
    void endBy(Way way) {
        switch (way) {
        case Way::ExitMenu:
            MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Изход"_s);
            return;
        case Way::BackThenExit:
            press(QKeyCombination(Qt::Key_F10));
            QCoreApplication::processEvents();
            if (frame().ActiveView() != nullptr && frame().ActiveView()->ViewId() == HomeViewId)
                clickHomeExit();
            return;
        case Way::CloseBox:
            m_closeAccepted = frame().closeBox();
            if (!m_closeAccepted && frame().ActiveView() != nullptr &&
                frame().ActiveView()->ViewId() == HomeViewId)
                m_closeAccepted = frame().closeBox();
            return;
        case Way::SessionEnd:
            frame().windowHandle()->close();
            return;
        case Way::RestoreRestart:
            RunWatchingModals(
                [this] { MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Възстанови от архив..."_s); },
                [this](QWidget* dialog) { runRestore(dialog); }, WatchedPopups::Leave);
            return;
        }
    }

    // The small toolbar's third button, which the home view shows as "Изход".
    void clickHomeExit() {
        auto* toolbar = frame().findChild<QToolBar*>(u"smallToolbar"_s);
        ASSERT_NE(toolbar, nullptr);
        QAction* exit = toolbar->actions().last();
        ASSERT_EQ(exit->text(), u"Изход"_s);
        QTest::mouseClick(toolbar->widgetForAction(exit), Qt::LeftButton);
    }

    // The close box's close event was accepted: the window closes (the event alone does not close
    // it here).
    bool m_closeAccepted = false;
};

class EndingTheProgramTest : public EndingTheProgram, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingTheProgramTest, TheProgramEndsOverADocumentOnlyWithTheOperatorsWord) {
    const EndCase& c = GetParam();
    if (c.way == Way::RestoreRestart) {
        prepareArchive();
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(showProgramFrame());
    const bool withLine = c.open != Open::NothingUnsaved;
    const QPointer<CModuleView> view = openDocument(c.kind, withLine);
    ASSERT_NE(view, nullptr);
    if (withLine) {
        ASSERT_EQ(ShownLines(view), u"1001|Болт М8"_s);
    }

    recorder().clear();
    if (withLine)
        recorder().pushAnswer(c.open == Open::LineKept ? mb::IdNo : mb::IdYes);
    if (c.way != Way::RestoreRestart)
        recorder().pushAnswer(mb::IdYes); // "Изход от Brinvastel?"
    endBy(c.way);
    QCoreApplication::processEvents();

    QStringList asked;
    if (withLine)
        asked << UnsavedQuestion;
    if (c.open != Open::LineKept)
        asked << (c.way == Way::RestoreRestart ? RestartText : ExitQuestion);
    EXPECT_EQ(recorder().texts().join(u"\n---\n"_s).toStdString(), asked.join(u"\n---\n"_s).toStdString());

    if (c.open != Open::LineKept) {
        // The program ends: its window closes, or the restore asks the program to quit.
        if (c.way == Way::RestoreRestart) {
            EXPECT_EQ(exitRequests(), (QList<std::pair<bool, int>>{{false, 0}}));
        } else if (c.way == Way::CloseBox) {
            EXPECT_TRUE(m_closeAccepted);
        } else {
            EXPECT_FALSE(frame().isVisible());
            EXPECT_TRUE(exitRequests().isEmpty());
        }
        return;
    }

    // His No: the program runs on with the document as it was, unsaved, and F9 stores it.
    EXPECT_TRUE(frame().isVisible());
    EXPECT_TRUE(exitRequests().isEmpty());
    ASSERT_EQ(frame().ActiveView(), view.data());
    EXPECT_EQ(ShownLines(view), u"1001|Болт М8"_s);
    EXPECT_TRUE(view->HasUnsavedData());
    // The keyboard is back in the document, wherever the way he took had left it.
    QWidget* keyboard = frame().focusWidget();
    EXPECT_TRUE(keyboard != nullptr && view->isAncestorOf(keyboard))
        << (keyboard != nullptr ? keyboard->metaObject()->className() : "nowhere");
    recorder().pushAnswer(mb::IdCancel); // after the save: stay in the document
    press(QKeyCombination(Qt::Key_F9));
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(rows(c.kind == Kind::Sale ? "SELECT item_code, ROUND(quantity, 5) FROM stokovi_items;"
                                        : "SELECT item_code, ROUND(quantity, 5) FROM supplies_items;"),
              QStringList{u"1001|3"_s});
    EXPECT_FALSE(view->HasUnsavedData());
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, EndingTheProgramTest,
    ::testing::Values(
        EndCase{"ExitMenuSaleKept", Way::ExitMenu, Kind::Sale, Open::LineKept},
        EndCase{"ExitMenuSaleGivenUp", Way::ExitMenu, Kind::Sale, Open::LineGivenUp},
        EndCase{"ExitMenuSaleNothingUnsaved", Way::ExitMenu, Kind::Sale, Open::NothingUnsaved},
        EndCase{"ExitMenuDeliveryKept", Way::ExitMenu, Kind::Delivery, Open::LineKept},
        EndCase{"ExitMenuDeliveryGivenUp", Way::ExitMenu, Kind::Delivery, Open::LineGivenUp},
        EndCase{"BackThenExitSaleKept", Way::BackThenExit, Kind::Sale, Open::LineKept},
        EndCase{"BackThenExitSaleGivenUp", Way::BackThenExit, Kind::Sale, Open::LineGivenUp},
        EndCase{"BackThenExitSaleNothingUnsaved", Way::BackThenExit, Kind::Sale, Open::NothingUnsaved},
        EndCase{"BackThenExitDeliveryKept", Way::BackThenExit, Kind::Delivery, Open::LineKept},
        EndCase{"CloseBoxSaleKept", Way::CloseBox, Kind::Sale, Open::LineKept},
        EndCase{"CloseBoxSaleGivenUp", Way::CloseBox, Kind::Sale, Open::LineGivenUp},
        EndCase{"CloseBoxSaleNothingUnsaved", Way::CloseBox, Kind::Sale, Open::NothingUnsaved},
        EndCase{"CloseBoxDeliveryKept", Way::CloseBox, Kind::Delivery, Open::LineKept},
        EndCase{"SessionEndSaleKept", Way::SessionEnd, Kind::Sale, Open::LineKept},
        EndCase{"SessionEndSaleGivenUp", Way::SessionEnd, Kind::Sale, Open::LineGivenUp},
        EndCase{"SessionEndSaleNothingUnsaved", Way::SessionEnd, Kind::Sale, Open::NothingUnsaved},
        EndCase{"SessionEndDeliveryKept", Way::SessionEnd, Kind::Delivery, Open::LineKept},
        EndCase{"RestoreRestartSaleKept", Way::RestoreRestart, Kind::Sale, Open::LineKept},
        EndCase{"RestoreRestartSaleGivenUp", Way::RestoreRestart, Kind::Sale, Open::LineGivenUp},
        EndCase{"RestoreRestartSaleNothingUnsaved", Way::RestoreRestart, Kind::Sale, Open::NothingUnsaved},
        EndCase{"RestoreRestartDeliveryKept", Way::RestoreRestart, Kind::Delivery, Open::LineKept}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// The end asked while the window waits (the session's end during a long job) is done once the wait
// is over: only then is the operator asked about his document, and his No keeps it.
TEST_F(EndingTheProgram, AnEndAskedDuringAWaitAsksAboutTheDocumentAfterIt) {
    ASSERT_TRUE(showProgramFrame());
    const QPointer<CModuleView> view = openDocument(Kind::Sale, true);
    ASSERT_NE(view, nullptr);
    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    {
        const UiWait::WaitScope waiting;
        frame().windowHandle()->close();
        EXPECT_EQ(recorder().count(), 0);
    }
    ASSERT_TRUE(WaitUntil([this] { return recorder().count() > 0; }));
    EXPECT_EQ(recorder().texts(), QStringList{UnsavedQuestion});
    EXPECT_TRUE(frame().isVisible());
    ASSERT_EQ(frame().ActiveView(), view.data());
    EXPECT_EQ(ShownLines(view), u"1001|Болт М8"_s);
    EXPECT_TRUE(view->HasUnsavedData());
}

// The operator gives his document up but then keeps the program: nothing is lost, the document
// stays as it was, and the next end asks about it again.
TEST_F(EndingTheProgram, AnEndRefusedAfterTheDocumentWasGivenUpKeepsTheDocument) {
    ASSERT_TRUE(showProgramFrame());
    const QPointer<CModuleView> view = openDocument(Kind::Sale, true);
    ASSERT_NE(view, nullptr);
    recorder().clear();
    recorder().pushAnswer(mb::IdYes); // the unsaved data may go
    recorder().pushAnswer(mb::IdNo);  // but the program stays
    MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Изход"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder().texts(), (QStringList{UnsavedQuestion, ExitQuestion}));
    EXPECT_TRUE(frame().isVisible());
    ASSERT_EQ(frame().ActiveView(), view.data());
    EXPECT_EQ(ShownLines(view), u"1001|Болт М8"_s);
    EXPECT_TRUE(view->HasUnsavedData());

    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Изход"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder().texts(), QStringList{UnsavedQuestion});
    EXPECT_TRUE(frame().isVisible());
    ASSERT_EQ(frame().ActiveView(), view.data());

    recorder().pushAnswer(mb::IdCancel); // after the save: stay in the document
    press(QKeyCombination(Qt::Key_F9));
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(rows("SELECT item_code, ROUND(quantity, 5) FROM stokovi_items;"), QStringList{u"1001|3"_s});
    EXPECT_FALSE(view->HasUnsavedData());
}

// The other documents whose header the operator types into: a name typed into a request, an
// offer, a transfer or a warranty card is asked about before the program ends. His No keeps the
// document with what he typed; his Yes ends the program.
struct TypedCase {
    std::string name;
    QString command; // in the "Операции" menu
    int viewId;
    int box; // the header box typed into
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class OtherDocumentsEndingTest : public EndingTheProgram, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(OtherDocumentsEndingTest, WhatTheOperatorTypedGoesOnlyWithHisWord) {
    const TypedCase& c = GetParam();
    TestStore(1, u"Магазин"_s).Insert(db());
    ASSERT_TRUE(showProgramFrame());
    MenuDriving::ChooseFromMenu(frame(), u"Операции"_s, c.command);
    QCoreApplication::processEvents();
    const QPointer<CModuleView> view = frame().ActiveView();
    ASSERT_TRUE(view != nullptr && view->ViewId() == c.viewId);
    auto* box = view->findChild<QLineEdit*>(QString::number(c.box));
    ASSERT_NE(box, nullptr);
    Retype(box, u"Иван Петров"_s);

    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Изход"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder().texts(), QStringList{UnsavedQuestion});
    EXPECT_TRUE(frame().isVisible());
    ASSERT_EQ(frame().ActiveView(), view.data());
    EXPECT_EQ(box->text(), u"Иван Петров"_s);
    EXPECT_TRUE(view->HasUnsavedData());

    recorder().clear();
    recorder().pushAnswer(mb::IdYes);
    recorder().pushAnswer(mb::IdYes);
    MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Изход"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder().texts(), (QStringList{UnsavedQuestion, ExitQuestion}));
    EXPECT_FALSE(frame().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    EveryTypedHeader, OtherDocumentsEndingTest,
    ::testing::Values(TypedCase{"Request", u"Заявки към доставчици"_s, 5, CRequestDlg::IdcPreparedBy},
                      TypedCase{"Offer", u"Оферти и ценови листи"_s, 16, COffersDlg::IdcToPerson},
                      TypedCase{"Transfer", u"Прехвърляне на стоки между обекти"_s, 30,
                                CTransfersDlg::IdcReason},
                      TypedCase{"WarrantyCard", u"Гаранционни Карти"_s, 28, CGKForm::IdcReceivedBy}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

} // namespace ending_the_program
