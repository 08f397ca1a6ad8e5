// The program's style in the dialogs an operator works by keys: no button is drawn as focused while
// the focus is elsewhere. A dialog's default button (Enter's target, whether set or taken by an
// automatic default button) is drawn as a plain button until the focus comes to it.

#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/partners/CStoresDlg.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/ProgramStyle.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QPushButton>
#include <QTest>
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
