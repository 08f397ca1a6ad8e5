/*
 * Tests CGKDetailsDlg, the dialog that edits a card's conditions text and placement, and
 * WarrantyConditionsFile, which writes that text to a file. Run builds the dialog over the
 * fixture's conditions and schedules operate for when the modal dialog becomes active, then
 * returns what DoModal answers. The conditions start at placement 0 with one line, and only OK
 * copies the box and radio buttons back into them.
 */
#include "app/stockops/CGKDetailsDlg.h"
#include "app/stockops/WarrantyConditionsFile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The UTF-8 byte order mark that every written conditions file is expected to start with.
const QByteArray Bom("\xEF\xBB\xBF");

class WarrantyConditionsDialogTest : public DatabaseFixture {
protected:
    int Run(std::function<void(CGKDetailsDlg&)> operate) {
        dialog = std::make_unique<CGKDetailsDlg>(&doc(), &conditions);
        OnNextModal([this, operate](QWidget*) {
            // If the dialog never becomes active, the test fails and the dialog is rejected, so
            // DoModal still returns instead of hanging.
            if (!WaitForActive(dialog.get())) {
                ADD_FAILURE() << "the dialog never became active";
                dialog->reject();
                return;
            }
            operate(*dialog);
        });
        return dialog->DoModal();
    }
    static QPlainTextEdit* Text(CGKDetailsDlg& d) {
        return qobject_cast<QPlainTextEdit*>(d.Control(CGKDetailsDlg::IdText));
    }
    static void Click(CGKDetailsDlg& d, int id) { QTest::mouseClick(d.Control(id), Qt::LeftButton); }
    // Moves to the end, presses Return to start a new line, then sends each character as its own
    // key event, so the text lands on its own line after the existing text.
    static void TypeLine(CGKDetailsDlg& d, const QString& text) {
        QPlainTextEdit* box = Text(d);
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    st_gk_conditions conditions{0, u"Гаранцията важи"_s};
    std::unique_ptr<CGKDetailsDlg> dialog;
};

TEST_F(WarrantyConditionsDialogTest, OkTakesOverTheTypedTextAndPlacement) {
    const int answer = Run([](CGKDetailsDlg& d) {
        EXPECT_EQ(Text(d)->toPlainText(), u"Гаранцията важи"_s);
        // Placement 0 shows as the "above" radio button checked.
        EXPECT_TRUE(qobject_cast<QRadioButton*>(d.Control(CGKDetailsDlg::IdAbove))->isChecked());
        TypeLine(d, u"при правилна употреба."_s);
        Click(d, CGKDetailsDlg::IdUnder);
        Click(d, CGKDetailsDlg::IdOk);
    });
    EXPECT_EQ(answer, int(mb::IdOk));
    EXPECT_EQ(conditions.placement, 1);
    // The typed line is joined to the existing text with a newline, and choosing "under" stores
    // placement 1.
    EXPECT_EQ(conditions.text, u"Гаранцията важи\nпри правилна употреба."_s);
}

TEST_F(WarrantyConditionsDialogTest, CancelLeavesTheCardsConditionsUntouched) {
    conditions.placement = 1;
    const int answer = Run([](CGKDetailsDlg& d) {
        EXPECT_TRUE(qobject_cast<QRadioButton*>(d.Control(CGKDetailsDlg::IdUnder))->isChecked());
        TypeLine(d, u"друго"_s);
        Click(d, CGKDetailsDlg::IdAbove);
        Click(d, CGKDetailsDlg::IdCancel);
    });
    EXPECT_EQ(answer, int(mb::IdCancel));
    EXPECT_EQ(conditions.placement, 1);
    EXPECT_EQ(conditions.text, u"Гаранцията важи"_s);
}

TEST_F(WarrantyConditionsDialogTest, ExportWritesTheTextAsItStandsInTheBoxBeforeOk) {
    const QString chosen = tempPath() + u"/условия"_s;
    // The two queued answers serve the two exports in order. The first gets the path, and the
    // second gets an empty string, which cancels it.
    fileDialogs().push(chosen);
    fileDialogs().push(QString());
    Run([](CGKDetailsDlg& d) {
        TypeLine(d, u"и 24 месеца."_s);
        Click(d, CGKDetailsDlg::IdExport);
        Click(d, CGKDetailsDlg::IdExport); // cancelled: nothing more is written
        Click(d, CGKDetailsDlg::IdCancel);
    });
    ASSERT_EQ(fileDialogs().requests().size(), 2);
    EXPECT_EQ(fileDialogs().requests()[0].title, u"Експорт в TXT..."_s);
    EXPECT_EQ(fileDialogs().requests()[0].filter,
              u"TXT документи (*.txt)|*.txt|Всички документи (*.*)|*.*||"_s);
    // ".txt" is added to a name chosen without an extension. The file holds the box as typed,
    // while the conditions stay unchanged because the dialog was cancelled.
    EXPECT_EQ(ReadAll(chosen + u".txt"_s), Bom + u"Гаранцията важи\nи 24 месеца."_s.toUtf8());
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(conditions.text, u"Гаранцията важи"_s);
}

TEST_F(WarrantyConditionsDialogTest, AnExistingFileIsEmptiedAndAnUnwritableOneIsRefused) {
    const QString path = tempPath() + u"/c.TXT"_s;
    // The file first holds 500 bytes, so the check below shows that the write replaces the old
    // content entirely.
    WriteAll(path, QByteArray(500, 'x'));
    ASSERT_TRUE(WarrantyConditionsFile::Write(path, u"кратко"_s));
    // A name that already ends in ".TXT" is written as given, without another extension.
    EXPECT_EQ(ReadAll(path), Bom + u"кратко"_s.toUtf8());
    // A path in a missing directory cannot be written, and Write reports false.
    EXPECT_FALSE(WarrantyConditionsFile::Write(tempPath() + u"/няма/c.txt"_s, u"x"_s));
}

} // namespace
