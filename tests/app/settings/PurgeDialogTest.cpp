// The data purge dialog driven by keys: the boxes each mode ticks and opens, the refusals of OK, a
// purge of the days up to a cut day, and the dialog after a purge that failed.
#include "app/data/CBrinvastelDoc.h"
#include "app/settings/CPeriodFinalizationDlg.h"
#include "app/settings/SettingsModule.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "tests/app/settings/PurgeData.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CPeriodFinalizationDlg;

const QString kQuestion =
    u"Всички избрани документи за посочения период ще бъдат унищожени! Желаете ли да продължите?"_s;

class PurgeDialogTest : public PurgeFixture {
protected:
    PurgeDialogTest() { AddPurgeData(); }

    template <typename T = QAbstractButton> static T* Control(QWidget* dialog, int id) {
        auto* control = dialog->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // Focuses a radio button or check box and presses Space on it, as the operator does.
    static void Press(QWidget* dialog, int id) {
        QAbstractButton* button = Control(dialog, id);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    // Tabs into a date box and types the day's digits.
    static void TypeDate(QWidget* dialog, int id, const QDate& day) {
        auto* edit = Control<QDateEdit>(dialog, id);
        // A loaded machine may leave the dialog inactive, and a box of an inactive window gets no
        // focus-in to select its first section: the operator's click activates it, and the day is
        // chosen explicitly before typing.
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            (void)WaitForActive(dialog);
        }
        edit->clearFocus();
        edit->setFocus(Qt::TabFocusReason);
        edit->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(edit, day.toString(u"ddMMyyyy"_s));
    }
    // Enter where the focus is: the boxes leave it to the dialog's default button, OK.
    static void Enter(QWidget* dialog) {
        QWidget* focused = dialog->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : dialog, Qt::Key_Return);
    }
    static void Escape(QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }

    // Which of the boxes are ticked ("x"), open ("o") or neither ("-"), ticked and closed ("X").
    static QString States(QWidget* dialog, std::initializer_list<int> ids) {
        QString states;
        for (const int id : ids) {
            const QAbstractButton* button = Control(dialog, id);
            states += button->isChecked() ? (button->isEnabled() ? u'x' : u'X')
                                          : (button->isEnabled() ? u'o' : u'-');
        }
        return states;
    }

    // Chooses the previous-period purge up to the cut day, without an archive.
    static void ChoosePreviousPeriod(QWidget* dialog) {
        Press(dialog, Dlg::IdcPreviousPeriod);
        TypeDate(dialog, Dlg::IdcCutDate, Cut());
        Press(dialog, Dlg::IdcBackupFirst);
    }

    int CutDayLines() {
        return intValue(SqlGateway::Format("SELECT COUNT(*) FROM stokovi_items WHERE doc_dt <= '%s';",
                                           Sql(Cut()).constData()));
    }
};

const std::initializer_list<int> kDocuments = {
    Dlg::IdcStockNotes, Dlg::IdcSupplies,      Dlg::IdcInvoices,  Dlg::IdcRevisions,
    Dlg::IdcProduction, Dlg::IdcSoldMaterials, Dlg::IdcProformas, Dlg::IdcOffers,
    Dlg::IdcRequests,   Dlg::IdcCashRegister,  Dlg::IdcWarranty,  Dlg::IdcTransfers};
const std::initializer_list<int> kRegisters = {Dlg::IdcPartners, Dlg::IdcItems, Dlg::IdcGroups,
                                               Dlg::IdcBanks,    Dlg::IdcUnits, Dlg::IdcVirtualStores};
const std::initializer_list<int> kDays = {Dlg::IdcAllDates, Dlg::IdcUpToDate, Dlg::IdcInPeriod};
const std::initializer_list<int> kEnd = {Dlg::IdcBackupFirst, Dlg::IdcZeroStock};

} // namespace

TEST_F(PurgeDialogTest, EachModeTicksAndOpensItsBoxes) {
    Dlg dialog(doc(), nullptr);
    dialog.show();
    ASSERT_TRUE(WaitForExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), u"Унищожаване на данни по тип и период"_s);
    // Selective, of all days, nothing ticked but the archive.
    EXPECT_EQ(States(&dialog, kDays), u"xoo"_s);
    EXPECT_EQ(States(&dialog, kDocuments), u"oooooooooooo"_s);
    EXPECT_EQ(States(&dialog, kRegisters), u"------"_s);
    EXPECT_EQ(States(&dialog, kEnd), u"x-"_s);

    Press(&dialog, Dlg::IdcFull);
    EXPECT_EQ(States(&dialog, kDays), u"x--"_s);
    EXPECT_EQ(States(&dialog, kDocuments), u"XXXXXXXXXXXX"_s);
    EXPECT_EQ(States(&dialog, kRegisters), u"xxxxx-"_s);
    EXPECT_EQ(States(&dialog, kEnd), u"x-"_s);
    // Without the items register their groups and units stay, and the stock may be zeroed.
    Press(&dialog, Dlg::IdcItems);
    EXPECT_EQ(States(&dialog, kRegisters), u"xo-x--"_s);
    EXPECT_EQ(States(&dialog, kEnd), u"xo"_s);
    Press(&dialog, Dlg::IdcZeroStock);
    Press(&dialog, Dlg::IdcBackupFirst);
    EXPECT_EQ(States(&dialog, kEnd), u"ox"_s);

    // A new mode asks for the archive again; the zeroing is not for part of the history.
    Press(&dialog, Dlg::IdcPreviousPeriod);
    EXPECT_EQ(States(&dialog, kDays), u"-x-"_s);
    EXPECT_TRUE(Control<QDateEdit>(&dialog, Dlg::IdcCutDate)->isEnabled());
    EXPECT_FALSE(Control<QDateEdit>(&dialog, Dlg::IdcPeriodFrom)->isEnabled());
    EXPECT_EQ(States(&dialog, kDocuments), u"XXxXXXxxxxxX"_s);
    EXPECT_EQ(States(&dialog, kRegisters), u"------"_s);
    EXPECT_EQ(States(&dialog, kEnd), u"x-"_s);

    // Selective mode: a period opens its days and button; zeroing needs all days.
    Press(&dialog, Dlg::IdcSelective);
    Press(&dialog, Dlg::IdcInPeriod);
    EXPECT_TRUE(Control<QDateEdit>(&dialog, Dlg::IdcPeriodFrom)->isEnabled());
    EXPECT_TRUE(Control(&dialog, Dlg::IdcPeriodButton)->isEnabled());
    EXPECT_FALSE(Control<QDateEdit>(&dialog, Dlg::IdcCutDate)->isEnabled());
    // The period button fills the period's two days.
    QTest::mouseClick(Control(&dialog, Dlg::IdcPeriodButton), Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QString lastYear = u"За предишната година"_s;
    for (int step = 0; step < 40 && !(menu->activeAction() && menu->activeAction()->text() == lastYear);
         ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    QCoreApplication::processEvents();
    const int year = QDate::currentDate().year() - 1;
    EXPECT_EQ(Control<QDateEdit>(&dialog, Dlg::IdcPeriodFrom)->date(), QDate(year, 1, 1));
    EXPECT_EQ(Control<QDateEdit>(&dialog, Dlg::IdcPeriodTo)->date(), QDate(year, 12, 31));
    EXPECT_EQ(dialog.Choice().periodFrom, QDate(year, 1, 1));
    EXPECT_EQ(dialog.Choice().periodTo, QDate(year, 12, 31));
    for (const int id : {Dlg::IdcSupplies, Dlg::IdcStockNotes, Dlg::IdcSoldMaterials, Dlg::IdcProduction,
                         Dlg::IdcTransfers, Dlg::IdcRevisions})
        Press(&dialog, id);
    EXPECT_EQ(States(&dialog, kEnd), u"x-"_s);
    Press(&dialog, Dlg::IdcAllDates);
    EXPECT_EQ(States(&dialog, kEnd), u"xo"_s);
}

TEST_F(PurgeDialogTest, OkRefusesNoKindAndAPeriodThatEndsBeforeItStarts) {
    const int lines = CutDayLines();
    int result = -1;
    OnNextModal([](QWidget* dialog) {
        Enter(dialog);
        Press(dialog, Dlg::IdcInPeriod);
        Press(dialog, Dlg::IdcStockNotes);
        TypeDate(dialog, Dlg::IdcPeriodFrom, Cut());
        TypeDate(dialog, Dlg::IdcPeriodTo, Cut().addDays(-1));
        Enter(dialog);
        EXPECT_TRUE(dialog->isVisible());
        Escape(dialog);
    });
    {
        Dlg dialog(doc(), nullptr);
        result = dialog.DoModal();
    }
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(recorder().texts(),
              (QStringList{u"Необходимо е да изберете поне един от типовете документи или операции."_s,
                           u"Началната дата на периода не може да бъде по-голяма от крайната."_s}));
    EXPECT_EQ(CutDayLines(), lines);
}

TEST_F(PurgeDialogTest, APurgeOfTheDaysUpToTheCutDay) {
    recorder().pushAnswer(mb::IdNo);
    recorder().pushAnswer(mb::IdYes);
    OnNextModal([](QWidget* dialog) {
        ChoosePreviousPeriod(dialog);
        Enter(dialog); // No: the dialog stays as it is
        EXPECT_TRUE(dialog->isVisible());
        Enter(dialog);
    });
    int result = -1;
    {
        Dlg dialog(doc(), nullptr);
        result = dialog.DoModal();
    }
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(recorder().texts(), (QStringList{kQuestion, kQuestion}));
    EXPECT_EQ(recorder().last().flags, mb::YesNo | mb::IconWarning);
    EXPECT_EQ(CutDayLines(), 0);
    EXPECT_EQ(intValue(SqlGateway::Format("SELECT COUNT(*) FROM revisions WHERE doc_dt = '%s';",
                                          Sql(Cut()).constData())),
              2);
}

// A purge that stopped inside its transaction changed nothing: the dialog is back with the choice
// as it was, for another try or Cancel.
TEST_F(PurgeDialogTest, AFailedPurgeBringsTheDialogBackAsItWas) {
    exec("CREATE TRIGGER refuse BEFORE DELETE ON transfers_items BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const int lines = CutDayLines();
    recorder().pushAnswer(mb::IdYes);
    bool cameBack = false;
    OnNextModal([&cameBack](QWidget* dialog) {
        ChoosePreviousPeriod(dialog);
        Enter(dialog);
        // The dialog is closed for the purge now; it comes back once the purge has stopped.
        OnNextModal([&cameBack, dialog](QWidget* again) {
            cameBack = again == dialog;
            EXPECT_EQ(States(again, kDays), u"-x-"_s);
            EXPECT_EQ(Control<QDateEdit>(again, Dlg::IdcCutDate)->date(), Cut());
            EXPECT_EQ(States(again, kEnd), u"o-"_s);
            Escape(again);
        });
    });
    int result = -1;
    {
        Dlg dialog(doc(), nullptr);
        result = dialog.DoModal();
    }
    EXPECT_TRUE(cameBack);
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().text, u"Възникна грешка в SQL заявката към базата данни."_s);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
    EXPECT_EQ(CutDayLines(), lines);
}

// After the deletions are committed a failed compaction is told, and the dialog ends as after a
// purge, never staying hidden.
TEST_F(PurgeDialogTest, AFailedCompactionEndsTheDialogAfterSayingSo) {
    recorder().pushAnswer(mb::IdYes);
    int result = -1;
    WhileReading(db(), [&result, this] {
        OnNextModal([](QWidget* dialog) {
            ChoosePreviousPeriod(dialog);
            Enter(dialog);
        });
        Dlg dialog(doc(), nullptr);
        result = dialog.DoModal();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(recorder().count(), 3);
    EXPECT_EQ(
        recorder().last().text,
        u"Базата данни не може да бъде оптимизирана в този момент.\nВероятно се използва от друг процес."_s);
    EXPECT_EQ(CutDayLines(), 0);
}

// The frame's command asks the administrator to be sure, the dialog purges, the frame says so.
TEST_F(PurgeDialogTest, TheFramesPurgeCommandPurgesThroughTheDialog) {
    doc().SetArchiveAutoPrompt(0);
    CBrinvastelDoc::SetAutoUpdateCheck(0);
    ShellModules modules;
    AddSettingsModule(modules);
    auto frame = std::make_unique<CMainFrame>(doc(), std::move(modules));
    frame->SwitchView(1);
    QCoreApplication::processEvents();
    recorder().clear();
    recorder().pushAnswer(mb::IdYes);
    recorder().pushAnswer(mb::IdYes);
    OnNextModal([](QWidget* dialog) {
        ChoosePreviousPeriod(dialog);
        Enter(dialog);
    });
    frame->HandleAdminCommand(cmd::DataPurge);
    ASSERT_EQ(recorder().count(), 3);
    EXPECT_EQ(recorder().messages()[0].caption, u"Внимание !!!"_s);
    EXPECT_EQ(recorder().messages()[1].text, kQuestion);
    EXPECT_EQ(recorder().last().text, u"Документите бяха унищожени успешно."_s);
    EXPECT_EQ(CutDayLines(), 0);
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
