// The program's style in the dialogs an operator works by keys: no button is drawn as focused while
// the focus is elsewhere. A dialog's default button (Enter's target, whether set or taken by an
// automatic default button) is drawn as a plain button until the focus comes to it.

#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CStoresDlg.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/ProgramStyle.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// One dialog as its opener runs it.
struct OpenedDialog {
    const char* name;
    std::function<void(CBrinvastelDoc&)> run;
};

template <typename Dialog> void RunModal(Dialog& dialog) {
    if constexpr (requires { dialog.DoModal(); })
        dialog.DoModal();
    else
        dialog.exec();
}

const OpenedDialog kDialogs[] = {
    {"stores",
     [](CBrinvastelDoc& doc) {
         CStoresDlg dialog(doc);
         RunModal(dialog);
     }},
    {"cash_operation",
     [](CBrinvastelDoc& doc) {
         CNewCaseOpDlg dialog(&doc);
         RunModal(dialog);
     }},
    {"payment",
     [](CBrinvastelDoc& doc) {
         CNewCaseOpNewPaymentDlg dialog(&doc, QDateTime::currentDateTime(), 100, 0);
         RunModal(dialog);
     }},
    {"value_prompt",
     [](CBrinvastelDoc&) {
         CEditValueDlg dialog(1, 0.0, u"текст"_s, 0, 0, -1, 0);
         RunModal(dialog);
     }},
};

void PrintTo(const OpenedDialog& dialog, std::ostream* out) {
    *out << dialog.name;
}

class FocusMarkTest : public DatabaseFixture, public ::testing::WithParamInterface<OpenedDialog> {
protected:
    // The style the program starts with.
    void SetUp() override { ProgramStyle::Install(); }
};

} // namespace

TEST_P(FocusMarkTest, OnlyTheFocusedButtonIsDrawnAsFocused) {
    bool checked = false;
    OnNextModal([&checked](QWidget* dialog) {
        checked = true;
        ASSERT_TRUE(WaitForActive(dialog));
        int defaults = 0;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (!button->isVisible() || button->hasFocus())
                continue;
            const bool isDefault = button->isDefault();
            defaults += isDefault ? 1 : 0;
            const QImage shown = button->grab().toImage();
            button->setDefault(false);
            const QImage plain = button->grab().toImage();
            button->setDefault(isDefault);
            EXPECT_TRUE(shown == plain)
                << "\"" << button->text().toStdString() << "\" " << (isDefault ? "(default)" : "");
        }
        // The case is worth its name: Enter's button is among those without the focus.
        EXPECT_GE(defaults, 1);
        dialog->close();
    });
    GetParam().run(doc());
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FocusMarkTest, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<OpenedDialog>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// True when the box is drawn with the program's focus mark: the highlight colour on its left edge.
bool ShowsTheFocusMark(QWidget* box) {
    const QImage shown = box->grab().toImage();
    const QColor mark = box->palette().color(QPalette::Highlight);
    const int middle = shown.height() / 2;
    return shown.pixelColor(0, middle) == mark;
}

const std::pair<const char*, std::function<QWidget*(QWidget*)>> kMarkedBoxes[] = {
    {"text", [](QWidget* parent) -> QWidget* { return new QLineEdit(parent); }},
    {"number", [](QWidget* parent) -> QWidget* { return new CNumericEdit(parent); }},
    {"choice",
     [](QWidget* parent) -> QWidget* {
         auto* box = new QComboBox(parent);
         box->addItems({u"едно"_s, u"две"_s});
         return box;
     }},
    {"typed_choice",
     [](QWidget* parent) -> QWidget* {
         auto* box = new QComboBox(parent);
         box->setEditable(true);
         return box;
     }},
    {"date", [](QWidget* parent) -> QWidget* { return CreateDateOnlyEdit(parent, 1); }},
    {"count", [](QWidget* parent) -> QWidget* { return new QSpinBox(parent); }},
    {"notes", [](QWidget* parent) -> QWidget* { return new QPlainTextEdit(parent); }},
    {"list", [](QWidget* parent) -> QWidget* { return new CSortedListCtrl(parent); }},
};

} // namespace

TEST(FocusMarkBoxesTest, EveryBoxThatHoldsTheKeyboardShowsTheMark) {
    ProgramStyle::Install();
    for (const auto& [name, create] : kMarkedBoxes) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* box = create(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        ASSERT_TRUE(WaitForActive(&window));
        box->setFocus();
        ASSERT_TRUE(WaitUntil([box] { return box->hasFocus(); })) << name;
        EXPECT_TRUE(ShowsTheFocusMark(box)) << name;
        other->setFocus();
        ASSERT_TRUE(WaitUntil([other] { return other->hasFocus(); })) << name;
        EXPECT_FALSE(ShowsTheFocusMark(box)) << name;
    }
}

class PartnerPickerFocusTest : public DatabaseFixture {
protected:
    void SetUp() override {
        ProgramStyle::Install();
        TestPartner(1, u"Алфа ООД"_s).Insert(db());
        TestPartner(2, u"Бета ЕТ"_s).Insert(db());
    }
};

// The picker opens with its first row chosen and the keyboard in the search box, which shows that
// it holds the keyboard; Enter there takes the keyboard to the list, which then shows it.
TEST_F(PartnerPickerFocusTest, TheSearchBoxHoldingTheKeyboardShowsTheMarkAndEnterMovesItToTheList) {
    bool checked = false;
    OnNextModal([&checked](QWidget* opened) {
        auto* picker = qobject_cast<CContragentSelectionDlg*>(opened);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(WaitUntil([picker] { return picker->List()->GetFirstSelectedItem() == 0; }));
        // the keyboard reaches the search box once the platform has activated the picker
        ASSERT_TRUE(WaitForActive(picker));
        EXPECT_TRUE(WaitUntil([picker] { return picker->SearchField()->hasFocus(); }));
        EXPECT_TRUE(ShowsTheFocusMark(picker->SearchField()));
        EXPECT_FALSE(ShowsTheFocusMark(picker->List()));
        QTest::keyClick(picker->SearchField(), Qt::Key_Return);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_TRUE(WaitUntil([picker] { return picker->List()->hasFocus(); }));
        EXPECT_TRUE(ShowsTheFocusMark(picker->List()));
        EXPECT_FALSE(ShowsTheFocusMark(picker->SearchField()));
        checked = true;
        picker->reject();
    });
    CContragentSelectionDlg picker(&doc(), 0, 1, 0, nullptr);
    picker.exec();
    EXPECT_TRUE(checked);
}
