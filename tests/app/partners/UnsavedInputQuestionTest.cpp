/*
 * Checks, for the stores, users and banks dialogs alike, that moving from one record to another
 * asks the unsaved-input question only once the editor's box has been changed. Each dialog is
 * described by one kDialogs entry, and the parameterized fixture runs the single test once per
 * entry. SetUp refills the three tables with two rows each and logs in as admin, so every list has
 * at least two rows. The test drives the dialog with key presses and reads the message boxes
 * through the fixture's recorder, whose queued answers decide Yes or No.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/partners/CBanksDlg.h"
#include "app/partners/CStoresDlg.h"
#include "app/partners/CUsersDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The exact text the test expects from the recorder whenever a dialog asks before dropping changed
// input.
const QString kUnsavedInputQuestion =
    u"Има незаписани данни, които ще бъдат загубени. Сигурни ли сте, че желаете да продължите?"_s;

// One register dialog with a list above its editor: how the operator opens the selected record,
// the editor's box the test changes, and the list column that box shows.
struct RegisterDialog {
    // Printed by PrintTo and used as the test name suffix, so it must stay made of letters, digits
    // or underscores.
    const char* name;
    std::function<std::unique_ptr<QDialog>(CBrinvastelDoc&)> create;
    std::function<CSortedListCtrl*(QDialog&)> list;
    std::function<CNumericEdit*(QDialog&)> box;
    // Column of the list whose text the box shows for the opened row: 0 for stores, 1 for users
    // and banks.
    int column;
    // Users open a record with Space on their Edit button, the others with Return on the list.
    std::function<void(QDialog&)> openSelected;
};

// Lets gtest print the parameter by its name in failure messages instead of raw bytes.
void PrintTo(const RegisterDialog& dialog, std::ostream* out) {
    *out << dialog.name;
}

// Unchecked downcast, right only when the dialog really is a Dialog; each kDialogs entry pairs its
// create with casts to the same class.
template <typename Dialog> Dialog& As(QDialog& dialog) {
    return static_cast<Dialog&>(dialog);
}

// Gives the widget focus before the click, so it handles the key as it would for the operator.
void PressKeyOn(QWidget* widget, Qt::Key key) {
    widget->setFocus();
    QTest::keyClick(widget, key);
}

const RegisterDialog kDialogs[] = {
    {"stores", [](CBrinvastelDoc& doc) { return std::make_unique<CStoresDlg>(doc); },
     [](QDialog& d) { return As<CStoresDlg>(d).List(); },
     [](QDialog& d) { return As<CStoresDlg>(d).Field(CStoresDlg::IdcName); }, 0,
     [](QDialog& d) { PressKeyOn(As<CStoresDlg>(d).List(), Qt::Key_Return); }},
    {"users", [](CBrinvastelDoc& doc) { return std::make_unique<CUsersDlg>(doc); },
     [](QDialog& d) { return As<CUsersDlg>(d).List(); },
     [](QDialog& d) { return As<CUsersDlg>(d).Field(CUsersDlg::IdcRealName); }, 1,
     [](QDialog& d) { PressKeyOn(As<CUsersDlg>(d).Button(CUsersDlg::IdcEdit), Qt::Key_Space); }},
    {"banks", [](CBrinvastelDoc& doc) { return std::make_unique<CBanksDlg>(doc); },
     [](QDialog& d) { return As<CBanksDlg>(d).List(); },
     [](QDialog& d) { return As<CBanksDlg>(d).Field(CBanksDlg::IdcBankName); }, 1,
     [](QDialog& d) { PressKeyOn(As<CBanksDlg>(d).List(), Qt::Key_Return); }},
};

class UnsavedInputQuestionTest : public DatabaseFixture,
                                 public ::testing::WithParamInterface<RegisterDialog> {
protected:
    // Empties all three tables first, so each run sees exactly the rows inserted here whatever
    // earlier tests left behind.
    void SetUp() override {
        exec("DELETE FROM stores; DELETE FROM users; DELETE FROM banks;");
        TestStore(0, u"Основен склад"_s).City(u"София"_s).Insert(doc());
        TestStore(1, u"Магазин"_s).City(u"Пловдив"_s).Insert(doc());
        exec(ToAnsi(
            u"INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) "
            u"VALUES ('admin', '', 'Администратор', 1, '', 0), ('ivan', '', 'Иван Иванов', 0, '', 0);"_s));
        exec(ToAnsi(u"INSERT INTO banks VALUES (1, 'Първа банка', 'клон', 'BIC1', 'BG00IBAN1', '0', '1'), "
                    u"(2, 'Втора банка', 'клон', 'BIC2', 'BG00IBAN2', '0', '0');"_s));
        doc().SetCurrentUser(u"admin"_s);
    }

    // Moves the list's selection to the row with the arrow keys, from the top.
    static void selectRow(CSortedListCtrl* list, int row) {
        list->setFocus();
        // Ctrl+Home puts the selection on row 0 first, so row 2 takes two Down presses whatever
        // row was current.
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        for (int step = 0; step < row; ++step)
            QTest::keyClick(list, Qt::Key_Down);
        // A fatal failure here only leaves this helper; the calling test carries on.
        ASSERT_EQ(list->GetFirstSelectedItem(), row);
    }
};

} // namespace

TEST_P(UnsavedInputQuestionTest, TheQuestionComesOnlyAfterAChangeInTheEditor) {
    const RegisterDialog& kind = GetParam();
    const std::unique_ptr<QDialog> dialog = kind.create(doc());
    dialog->show();
    ASSERT_TRUE(WaitForActive(dialog.get()));
    CSortedListCtrl* list = kind.list(*dialog);
    CNumericEdit* box = kind.box(*dialog);
    ASSERT_GE(list->GetItemCount(), 2);

    // Opened one after another as they stand: nothing was changed, nothing is asked.
    for (const int row : {0, 1, 0}) {
        selectRow(list, row);
        kind.openSelected(*dialog);
        EXPECT_EQ(box->text(), list->GetItemText(row, kind.column)) << kind.name << " row " << row;
    }
    // An empty list means no message box appeared for any of the three openings.
    EXPECT_EQ(recorder().texts(), QStringList()) << kind.name;

    // A changed box is worth the question; No keeps the change in the editor.
    TypeInto(box, u"Ново име"_s);
    selectRow(list, 1);
    // Queued before the open so the question gets No as its answer.
    recorder().pushAnswer(mb::IdNo);
    kind.openSelected(*dialog);
    EXPECT_EQ(recorder().texts(), QStringList{kUnsavedInputQuestion}) << kind.name;
    EXPECT_EQ(box->text(), u"Ново име"_s) << kind.name;

    // Yes drops it for the chosen record.
    recorder().pushAnswer(mb::IdYes);
    kind.openSelected(*dialog);
    // The recorder is not cleared between steps, so its texts now hold both questions.
    EXPECT_EQ(recorder().texts(), (QStringList{kUnsavedInputQuestion, kUnsavedInputQuestion})) << kind.name;
    // After Yes the typed text is gone and the box shows row 1's cell.
    EXPECT_EQ(box->text(), list->GetItemText(1, kind.column)) << kind.name;
}

INSTANTIATE_TEST_SUITE_P(RegisterDialogs, UnsavedInputQuestionTest, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<RegisterDialog>& info) {
                             return std::string(info.param.name);
                         });
