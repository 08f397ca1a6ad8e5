/*
 * Drives the warranty line dialog, CGKEditItemDlg, modally against the test database and checks
 * what it shows and what it answers. Run builds the dialog for code A1 dated 31.08.2025, queues a
 * callback for the next modal loop, and then blocks in DoModal. The callback waits for the dialog
 * to become active and hands it to the test's operate step, which must end the loop itself, by
 * reject or by an accepting Enter. The dialog stays in the member after Run returns, so tests can
 * read its Get* results afterwards.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewStockDlg.h"
#include "app/stockops/CGKEditItemDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WarrantyLineDialogTest : public DatabaseFixture {
protected:
    // The callback is queued before DoModal because DoModal does not return until the dialog
    // closes. If the dialog never becomes active, it is rejected so that DoModal returns with a
    // recorded failure instead of hanging.
    int Run(double quantity, int term, std::function<void(CGKEditItemDlg&)> operate) {
        dialog = std::make_unique<CGKEditItemDlg>(&doc(), QDate(2025, 8, 31), u"A1"_s, QString(), u"Лаптоп"_s,
                                                  quantity, u"бр."_s, term, QString());
        OnNextModal([this, operate](QWidget*) {
            if (!WaitForActive(dialog.get())) {
                ADD_FAILURE() << "the dialog never became active";
                dialog->reject();
                return;
            }
            operate(*dialog);
        });
        return dialog->DoModal();
    }
    // qobject_cast gives null when the control at that id is not a CNumericEdit. Label
    // dereferences its cast without a check, so it must only be given ids of QLabel controls.
    static CNumericEdit* Box(CGKEditItemDlg& d, int id) { return qobject_cast<CNumericEdit*>(d.Control(id)); }
    static QString Label(CGKEditItemDlg& d, int id) { return qobject_cast<QLabel*>(d.Control(id))->text(); }
    // Clears the box with select-all and Backspace, then sends each character as its own key event
    // with Key_unknown and the character as text. The box's own key handling, such as digit limits
    // and balloons, therefore sees every character as typed, which setText would bypass.
    static void Type(CGKEditItemDlg& d, int id, const QString& text) {
        CNumericEdit* box = Box(d, id);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Enter in the dialog's focused box (its own focus child: the offscreen platform may not have
    // made the dialog the active window yet).
    static void Enter() {
        QWidget* dialog = QApplication::activeModalWidget();
        QWidget* focused = dialog != nullptr ? dialog->focusWidget() : nullptr;
        QTest::keyClick(focused != nullptr ? focused : QApplication::focusWidget(), Qt::Key_Return);
    }

    // Kept after Run so tests can query the closed dialog's values; each Run replaces it.
    std::unique_ptr<CGKEditItemDlg> dialog;
};

TEST_F(WarrantyLineDialogTest, OpensOnTheLineWithItsExpiryAndTheUnitsToChooseFrom) {
    // The units table is refilled with м first and бр. second. The combo later lists them as бр.,
    // м, so it does not follow the table's insertion order.
    exec(ToAnsi(u"DELETE FROM units; INSERT INTO units VALUES ('м'); INSERT INTO units VALUES ('бр.');"_s));
    Run(2, 1, [](CGKEditItemDlg& d) {
        EXPECT_EQ(d.windowTitle(), u"Данни на артикула"_s);
        EXPECT_EQ(Label(d, CGKEditItemDlg::IdCode), u" КОД:A1 "_s);
        EXPECT_EQ(QApplication::focusWidget(), d.Control(CGKEditItemDlg::IdSerial));
        EXPECT_EQ(Box(d, CGKEditItemDlg::IdName)->text(), u"Лаптоп"_s);
        EXPECT_EQ(Box(d, CGKEditItemDlg::IdQuantity)->text(), u"2"_s);
        auto* units = qobject_cast<QComboBox*>(d.Control(CGKEditItemDlg::IdUnits));
        EXPECT_EQ(units->currentText(), u"бр."_s);
        ASSERT_EQ(units->count(), 2);
        EXPECT_EQ(units->itemText(0), u"бр."_s);
        EXPECT_EQ(units->itemText(1), u"м"_s);
        EXPECT_TRUE(d.Control(CGKEditItemDlg::IdNoPicture)->isVisible());
        // A term of 1 month from 31.08.2025 is shown as 01.10.2025, not 30.09.2025.
        EXPECT_EQ(Label(d, CGKEditItemDlg::IdExpiry), u"Срокът изтича на 01.10.2025 г."_s);
        d.reject();
    });
}

TEST_F(WarrantyLineDialogTest, TheExpiryFollowsTheTypedTermAndAFourthDigitIsCutOff) {
    // A term of -1 shows as 0 with no expiry. Typing 6 gives 01.03.2026 from 31.08.2025. Typing
    // 1000 leaves only the last three digits, 000, selected, and raises one balloon; the expiry
    // clears and the accepted term is 0.
    Run(1, -1, [this](CGKEditItemDlg& d) {
        EXPECT_EQ(Box(d, CGKEditItemDlg::IdTerm)->text(), u"0"_s);
        EXPECT_EQ(Label(d, CGKEditItemDlg::IdExpiry), QString());
        Type(d, CGKEditItemDlg::IdTerm, u"6"_s);
        EXPECT_EQ(Label(d, CGKEditItemDlg::IdExpiry), u"Срокът изтича на 01.03.2026 г."_s);
        EXPECT_EQ(recorder().count(), 0);
        Type(d, CGKEditItemDlg::IdTerm, u"1000"_s);
        EXPECT_EQ(Box(d, CGKEditItemDlg::IdTerm)->text(), u"000"_s);
        EXPECT_EQ(Box(d, CGKEditItemDlg::IdTerm)->selectedText(), u"000"_s);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder().last().caption, u"Невалиден срок"_s);
        EXPECT_EQ(recorder().last().text,
                  u"Гаранционният срок се посочва в месеци и не може да съдържа повече от 3 цифри."_s);
        EXPECT_EQ(Label(d, CGKEditItemDlg::IdExpiry), QString());
        Enter();
    });
    EXPECT_EQ(dialog->GetTerm(), 0);
}

TEST_F(WarrantyLineDialogTest, OkNeedsAQuantityAboveZeroButNoSerialNumber) {
    // With quantity 0, Enter refuses with one message and the dialog stays open. After 1.5 is
    // typed, the second Enter closes it with IdOk and adds no message, even though the serial box
    // is left empty.
    const int answer = Run(0, 12, [this](CGKEditItemDlg& d) {
        Box(d, CGKEditItemDlg::IdNote)->setFocus();
        Enter();
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, u"Не сте попълнили всички необходими полета."_s);
        EXPECT_TRUE(d.isVisible());
        Type(d, CGKEditItemDlg::IdQuantity, u"1.5"_s);
        Type(d, CGKEditItemDlg::IdNote, u"бел."_s);
        Type(d, CGKEditItemDlg::IdTerm, u"24"_s);
        Enter();
    });
    EXPECT_EQ(answer, int(mb::IdOk));
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(dialog->GetSerial(), QString());
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), 1.5);
    EXPECT_EQ(dialog->GetUnits(), u"бр."_s);
    EXPECT_EQ(dialog->GetTerm(), 24);
    EXPECT_EQ(dialog->GetNote(), u"бел."_s);
    EXPECT_EQ(dialog->GetName(), u"Лаптоп"_s);
}

TEST_F(WarrantyLineDialogTest, AnItemThatIsNotStoredHasNoCardToShow) {
    Run(1, 12, [this](CGKEditItemDlg& d) {
        // Code A1 has no stocks row in this test, so the item button answers with an information
        // message instead of opening a card.
        QTest::mouseClick(d.Control(CGKEditItemDlg::IdViewItem), Qt::LeftButton);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().caption, u"Несъществуващ артикул"_s);
        EXPECT_EQ(recorder().last().text, u"В базата данни няма информация за този артикул."_s);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconInformation));
        d.reject();
    });
}

TEST_F(WarrantyLineDialogTest, AStoredItemWithoutAGroupShowsItsCard) {
    st_stock_item item;
    item.code = u"A1"_s;
    item.stock_name = u"Лаптоп"_s;
    item.stock_group = 0; // as the CSV import stores an item
    item.units = u"бр."_s;
    ASSERT_EQ(doc().AddItem(item), 1);
    bool itemCard = false;
    Run(1, 12, [&itemCard](CGKEditItemDlg& d) {
        // Queued from inside the line dialog's callback, so it catches the item card that the
        // button opens next. It records whether that modal is a CNewStockDlg and rejects it, which
        // returns control to the line dialog.
        OnNextModal([&itemCard](QWidget* modal) {
            auto* card = qobject_cast<CNewStockDlg*>(modal);
            itemCard = card != nullptr;
            qobject_cast<QDialog*>(modal)->reject();
        });
        QTest::mouseClick(d.Control(CGKEditItemDlg::IdViewItem), Qt::LeftButton);
        d.reject();
    });
    EXPECT_TRUE(itemCard);
    // No message may appear: a stored item with group 0 opens its card directly.
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'\n').toStdString();
}

} // namespace
