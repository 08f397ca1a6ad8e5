/*
 * Tests the bank accounts dialog against a real database. The list shows the accounts not marked
 * hidden, with "*" on the one whose defacc is 1. The editor panel opens for a new or a selected
 * account, and Enter in it stores the account. Helpers write rows straight into banks, open the
 * dialog and wait until it is active so keys reach it, and read the list back as
 * "mark|name|IBAN|BIC|branch". Questions are answered from the recorder's queued replies. Triggers
 * and dropped tables make SQL fail, to check that a failed change leaves the table, the list and
 * the operator's input as they were.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/partners/CBanksDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kAskDelete = u"Изтриване на тази банкова сметка?"_s;
const QString kUnsaved =
    u"Има незаписани данни, които ще бъдат загубени. Сигурни ли сте, че желаете да продължите?"_s;

// Table order differs from list order: the table keeps name, branch, BIC (code) and IBAN (acc),
// then hidden and defacc. Account 3 below reads "3|Банка Б|Пловдив|BICB|BG11IBAN|0|1".
const QByteArray kBanks = "SELECT id, name, branch, code, acc, hidden, defacc FROM banks ORDER BY id;";

class BanksDialogTest : public DatabaseFixture {
protected:
    std::unique_ptr<CBanksDlg> open() {
        auto dialog = std::make_unique<CBanksDlg>(doc());
        dialog->show();
        EXPECT_TRUE(WaitForActive(dialog.get()));
        return dialog;
    }

    // Columns in table order, with hidden filling %3 and defacc filling %4; id 2 gives BIC2,
    // BG00IBAN2 and branch "клон".
    void addAccount(int id, const QString& name, int defacc, int hidden = 0) {
        exec(ToAnsi(
            u"INSERT INTO banks VALUES (%1, '%2', 'клон', 'BIC%1', 'BG00IBAN%1', '%3', '%4');"_s.arg(id)
                .arg(name)
                .arg(hidden)
                .arg(defacc)));
    }

    // Every listed row as "mark|name|IBAN|BIC|branch".
    static QStringList listed(const CBanksDlg& dialog) {
        QStringList texts;
        for (int row = 0; row < dialog.List()->GetItemCount(); ++row) {
            QStringList cells;
            // Five columns, the first holding only the default mark, so a non-default row starts
            // with "|".
            for (int column = 0; column < 5; ++column)
                cells << dialog.List()->GetItemText(row, column);
            texts << cells.join(u'|');
        }
        return texts;
    }

    // The editor filled as the operator types it; the default box toggled with the space bar.
    static void fill(const CBanksDlg& dialog, const QString& name, const QString& iban, const QString& bic,
                     const QString& branch, bool makeDefault) {
        TypeInto(dialog.Field(CBanksDlg::IdcBankName), name);
        TypeInto(dialog.Field(CBanksDlg::IdcIban), iban);
        TypeInto(dialog.Field(CBanksDlg::IdcBic), bic);
        TypeInto(dialog.Field(CBanksDlg::IdcBranch), branch);
        // Space flips the box, so it is pressed only when the state differs from the one wanted;
        // focus comes first so the key reaches the box as the operator's would.
        if (dialog.DefaultBox()->isChecked() != makeDefault) {
            dialog.DefaultBox()->setFocus();
            QTest::keyClick(dialog.DefaultBox(), Qt::Key_Space);
        }
    }

    static void press(QWidget* widget, Qt::Key key) {
        // Focus first, because how Enter acts depends on which widget holds the focus.
        widget->setFocus();
        QTest::keyClick(widget, key);
    }
};

} // namespace

TEST_F(BanksDialogTest, NewAccountsStoredWithEnterKeepOneDefault) {
    addAccount(1, u"Банка А"_s, 1);
    addAccount(2, u"Скрита"_s, 0, 1);
    const auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), u"Банкови сметки"_s);
    // Hidden account 2 is not listed.
    EXPECT_EQ(listed(*dialog), QStringList{u"*|Банка А|BG00IBAN1|BIC1|клон"_s});
    EXPECT_TRUE(dialog->List()->hasFocus());
    EXPECT_FALSE(dialog->Editor()->isVisible());

    // Enter on a button other than the focused list presses "НОВА СМЕТКА", the default button.
    QTest::mouseClick(dialog->Button(CBanksDlg::IdcNew), Qt::LeftButton);
    EXPECT_TRUE(dialog->Editor()->isVisible());
    EXPECT_TRUE(dialog->Field(CBanksDlg::IdcBankName)->hasFocus());
    // Store stays disabled until the required fields hold text.
    EXPECT_FALSE(dialog->Button(CBanksDlg::IdcStore)->isEnabled());
    fill(*dialog, u"Банка Б"_s, u"BG11IBAN"_s, u"BICB"_s, u"Пловдив"_s, true);
    EXPECT_TRUE(dialog->Button(CBanksDlg::IdcStore)->isEnabled());
    press(dialog->DefaultBox(), Qt::Key_Return); // Enter on the check box stores

    // The new account gets id 3 and defacc 1, and account 1 loses its mark in the same store; the
    // hidden account is untouched.
    EXPECT_EQ(rows(kBanks),
              (QStringList{u"1|Банка А|клон|BIC1|BG00IBAN1|0|0"_s, u"2|Скрита|клон|BIC2|BG00IBAN2|1|0"_s,
                           u"3|Банка Б|Пловдив|BICB|BG11IBAN|0|1"_s}));
    EXPECT_EQ(listed(*dialog),
              (QStringList{u"|Банка А|BG00IBAN1|BIC1|клон"_s, u"*|Банка Б|BG11IBAN|BICB|Пловдив"_s}));
    // Row 1 is the new account, selected; the hidden account takes no list row.
    EXPECT_EQ(dialog->List()->GetFirstSelectedItem(), 1);
    EXPECT_TRUE(dialog->List()->hasFocus());
    EXPECT_FALSE(dialog->Editor()->isVisible());
    // A stored change sets Changed to 1; the failed store below leaves it 0.
    EXPECT_EQ(dialog->Changed(), 1);

    // A second new default account takes the mark over; Enter in a text field stores too.
    QTest::mouseClick(dialog->Button(CBanksDlg::IdcNew), Qt::LeftButton);
    fill(*dialog, u"Банка В"_s, u"BG22IBAN"_s, u"BICC"_s, QString(), true);
    press(dialog->Field(CBanksDlg::IdcBic), Qt::Key_Return);
    // After a second default store, exactly one row still has defacc 1.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM banks WHERE defacc = 1;"), 1);
    EXPECT_EQ(value("SELECT name FROM banks WHERE defacc = 1;"), u"Банка В"_s);
    EXPECT_EQ(listed(*dialog).filter(QRegularExpression(u"^\\*"_s)),
              QStringList{u"*|Банка В|BG22IBAN|BICC|"_s});
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(BanksDialogTest, AMissingRequiredFieldIsShownOnItAndNothingIsStored) {
    const auto dialog = open();
    // With no accounts to list, the focus starts on the New button rather than on the list.
    EXPECT_TRUE(dialog->Button(CBanksDlg::IdcNew)->hasFocus());
    const struct {
        QString name, iban, bic;
        QString title, text;
        int focused;
    } cases[] = {
        {{},
         u"BG11"_s,
         u"BIC"_s,
         u"Въведете името на банката"_s,
         u"Името на банката се въвежда така, както бихте искали да се отпечатва в документите."_s,
         CBanksDlg::IdcBankName},
        {u"Банка"_s,
         u"BG11"_s,
         {},
         u"Въведете BIC код"_s,
         u"Въвеждането на BIC кода на банката е задължително."_s,
         CBanksDlg::IdcBic},
        {u"Банка"_s,
         {},
         u"BIC"_s,
         u"Въведете IBAN"_s,
         u"Пропуснали сте да въведете IBAN на банковата сметка."_s,
         CBanksDlg::IdcIban},
    };
    // The editor is opened once; each case refills it with one required field left empty.
    QTest::keyClick(dialog->Button(CBanksDlg::IdcNew), Qt::Key_Return);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        recorder().clear();
        fill(*dialog, c.name, c.iban, c.bic, u"клон"_s, false);
        press(dialog->Field(CBanksDlg::IdcBranch), Qt::Key_Return);
        ASSERT_EQ(recorder().count(), 1);
        // A missing field is reported as a balloon, not as a message box.
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder().last().caption, c.title);
        EXPECT_EQ(recorder().last().text, c.text);
        // The focus moves to the missing field, the other input stays, and nothing is stored.
        EXPECT_TRUE(dialog->Field(c.focused)->hasFocus());
        EXPECT_EQ(dialog->Field(CBanksDlg::IdcBranch)->text(), u"клон"_s);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM banks;"), 0);
    }
}

TEST_F(BanksDialogTest, EnterOnTheListChangesTheSelectedAccount) {
    addAccount(1, u"Банка А"_s, 1);
    addAccount(2, u"Банка Б"_s, 0);
    const auto dialog = open();
    // Down moves the selection to the second account, which Enter then opens in the editor.
    QTest::keyClick(dialog->List(), Qt::Key_Down);
    QTest::keyClick(dialog->List(), Qt::Key_Return);
    EXPECT_TRUE(dialog->Editor()->isVisible());
    EXPECT_EQ(dialog->Field(CBanksDlg::IdcBankName)->text(), u"Банка Б"_s);
    EXPECT_EQ(dialog->Field(CBanksDlg::IdcIban)->text(), u"BG00IBAN2"_s);
    EXPECT_EQ(dialog->Field(CBanksDlg::IdcBic)->text(), u"BIC2"_s);
    EXPECT_FALSE(dialog->DefaultBox()->isChecked());
    TypeInto(dialog->Field(CBanksDlg::IdcIban), u"BG99NEW"_s);

    // With the change unsaved, another account asks first; No keeps the input.
    recorder().pushAnswer(mb::IdNo);
    // New with an edit unsaved asks first; the queued No keeps the editor and its text.
    QTest::mouseClick(dialog->Button(CBanksDlg::IdcNew), Qt::LeftButton);
    EXPECT_EQ(recorder().texts(), QStringList{kUnsaved});
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning));
    EXPECT_EQ(dialog->Field(CBanksDlg::IdcIban)->text(), u"BG99NEW"_s);

    // The update rewrites row 2 under its own id and leaves account 1 as the default.
    press(dialog->Button(CBanksDlg::IdcStore), Qt::Key_Return);
    EXPECT_EQ(rows(kBanks),
              (QStringList{u"1|Банка А|клон|BIC1|BG00IBAN1|0|1"_s, u"2|Банка Б|клон|BIC2|BG99NEW|0|0"_s}));
    EXPECT_EQ(listed(*dialog),
              (QStringList{u"*|Банка А|BG00IBAN1|BIC1|клон"_s, u"|Банка Б|BG99NEW|BIC2|клон"_s}));
    EXPECT_EQ(dialog->List()->GetFirstSelectedItem(), 1);
}

TEST_F(BanksDialogTest, DeleteRemovesAnUnusedAccountAndHidesOneADocumentNames) {
    addAccount(1, u"Банка А"_s, 1);
    addAccount(2, u"Банка Б"_s, 0);
    addAccount(3, u"Банка В"_s, 0);
    // A document names account 2, so deleting it must hide the row, not remove it.
    exec("INSERT INTO invoices_firmdata (doc_id, firm_bank_id) VALUES (7, 2);");
    const auto dialog = open();

    // No keeps the account.
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(dialog->List(), Qt::Key_Delete);
    EXPECT_EQ(recorder().texts(), QStringList{kAskDelete});
    EXPECT_EQ(recorder().last().caption, u"Изтриване"_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM banks;"), 3);

    // Row 1 is account 2, which gets hidden = 1 and leaves the list. Row 0 is then account 1,
    // unused, so its row is removed. Account 3 is left unmarked even though the default was
    // deleted. After each step the selection falls on row 0.
    const struct {
        int row;
        QStringList stored;
        QStringList listed;
    } steps[] = {
        {1,
         {u"1|0"_s, u"2|1"_s, u"3|0"_s},
         {u"*|Банка А|BG00IBAN1|BIC1|клон"_s, u"|Банка В|BG00IBAN3|BIC3|клон"_s}},
        {0, {u"2|1"_s, u"3|0"_s}, {u"|Банка В|BG00IBAN3|BIC3|клон"_s}},
    };
    for (const auto& step : steps) {
        dialog->List()->SelectItem(step.row);
        recorder().pushAnswer(mb::IdYes);
        QTest::keyClick(dialog->List(), Qt::Key_Delete);
        EXPECT_EQ(rows("SELECT id, hidden FROM banks ORDER BY id;"), step.stored);
        EXPECT_EQ(listed(*dialog), step.listed);
        EXPECT_EQ(dialog->List()->GetFirstSelectedItem(), 0);
    }
    EXPECT_EQ(dialog->Changed(), 1);
}

// A use that cannot be checked is no answer: the failure is reported and the account stays, in the
// table and in the list.
TEST_F(BanksDialogTest, AnAccountWhoseUseCannotBeVerifiedStays) {
    addAccount(1, u"Банка А"_s, 1);
    // Without this table the use check's query fails, so the deletion cannot know whether the
    // account is used.
    exec("DROP TABLE proforms_firmdata;");
    const auto dialog = open();
    dialog->List()->SelectItem(0);
    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(dialog->List(), Qt::Key_Delete);
    EXPECT_EQ(recorder().texts(),
              (QStringList{kAskDelete, u"Възникна грешка в SQL заявката към базата данни."_s}));
    EXPECT_EQ(rows("SELECT id, hidden FROM banks ORDER BY id;"), QStringList{u"1|0"_s});
    EXPECT_EQ(listed(*dialog), QStringList{u"*|Банка А|BG00IBAN1|BIC1|клон"_s});
}

TEST_F(BanksDialogTest, AFailedStoreKeepsTheOldDefaultAndTheOperatorsInput) {
    addAccount(1, u"Банка А"_s, 1);
    // The trigger aborts every insert into banks, so storing a new account fails.
    exec("CREATE TRIGGER refuse_banks BEFORE INSERT ON banks BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const auto dialog = open();
    QTest::mouseClick(dialog->Button(CBanksDlg::IdcNew), Qt::LeftButton);
    fill(*dialog, u"Банка Б"_s, u"BG11IBAN"_s, u"BICB"_s, QString(), true);
    press(dialog->Field(CBanksDlg::IdcBankName), Qt::Key_Return);

    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().flags & unsigned(mb::IconError), unsigned(mb::IconError));
    // Clearing the default mark and storing the account are one change: neither happened.
    EXPECT_EQ(rows(kBanks), QStringList{u"1|Банка А|клон|BIC1|BG00IBAN1|0|1"_s});
    EXPECT_EQ(listed(*dialog), QStringList{u"*|Банка А|BG00IBAN1|BIC1|клон"_s});
    // The editor stays open with the typed name and the checked default box, so the operator can
    // retry.
    EXPECT_TRUE(dialog->Editor()->isVisible());
    EXPECT_EQ(dialog->Field(CBanksDlg::IdcBankName)->text(), u"Банка Б"_s);
    EXPECT_TRUE(dialog->DefaultBox()->isChecked());
    EXPECT_EQ(dialog->Changed(), 0);
}

// A Bulgarian IBAN has 22 characters; the list shows each whole, its column within the list's width.
TEST_F(BanksDialogTest, TheListShowsATwentyTwoCharacterIbanWhole) {
    const QStringList ibans{u"BG80BNBG96611020345678"_s, u"BG18RZBB91550123456789"_s,
                            u"BG27UNCR70001519562303"_s, u"BG03FINV91501017534825"_s};
    for (int id = 1; id <= ibans.size(); ++id)
        exec(
            ToAnsi(u"INSERT INTO banks VALUES (%1, 'Банка %1', 'клон', 'BIC', '%2', '0', '0');"_s.arg(id).arg(
                ibans[id - 1])));
    const auto dialog = open();
    const CSortedListCtrl* list = dialog->List();
    ASSERT_EQ(list->GetItemCount(), ibans.size());
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const QString iban = list->GetItemText(row, 2);
        ASSERT_EQ(iban.size(), 22);
        // Column 2 must be at least as wide as the drawn text of each 22-character IBAN.
        EXPECT_GE(list->GetColumnWidth(2), list->CellTextWidth(iban)) << iban.toStdString();
    }
    // The IBAN column also ends within the viewport, so it is seen whole without scrolling
    // sideways.
    EXPECT_LE(list->horizontalHeader()->sectionViewportPosition(2) + list->GetColumnWidth(2),
              list->viewport()->width());
}
