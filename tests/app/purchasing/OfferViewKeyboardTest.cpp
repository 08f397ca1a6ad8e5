// The offer's validity by keys, under the program's keyboard rules: the choices are one Tab stop,
// the chosen one, and Tab passing through the validity boxes changes no choice; the operator who
// goes to a box to fill it in chooses its validity.
#include "app/shell/widgets/KeyboardConventions.h"
#include "tests/app/purchasing/OfferViewFixture.h"
#include "tests/support/FakeDocumentBrowser.h"

#include <QDateEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

using Dlg = COffersDlg;

class OfferViewKeyboardTest : public OfferViewFixture {
protected:
    OfferViewKeyboardTest() { KeyboardConventions::Install(); }
    ~OfferViewKeyboardTest() override { m_view.reset(); }

    QList<QWidget*> choices() {
        return {control<QWidget>(Dlg::IdcNoValidity), control<QWidget>(Dlg::IdcValidUntilChoice),
                control<QWidget>(Dlg::IdcOtherValidity)};
    }
    // Presses Tab (or Shift+Tab) from where the keyboard is until it reaches `target`; answers the
    // controls it stopped on before, or an empty list when a round passed without reaching it.
    static QList<QWidget*> tabTo(const QWidget* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QList<QWidget*> passed;
        for (int press = 0; press < 100; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QWidget* focus = QApplication::focusWidget();
            if (focus == target || focus->parentWidget() == target)
                return passed;
            if (passed.isEmpty() || passed.last() != focus)
                passed.append(focus);
        }
        ADD_FAILURE() << "Tab never reached " << target->objectName().toStdString();
        return {};
    }
};

// Shift+Tab from the other condition's box back to the line list stops on the chosen validity (and
// on no other), whichever was chosen: by the operator's arrow or by the program on a new offer.
TEST_F(OfferViewKeyboardTest, ShiftTabFromTheValidityTextToTheLinesStopsOnTheChosenValidity) {
    Dlg& view = Open();
    auto* text = control<QWidget>(Dlg::IdcValidityText);
    const struct {
        const char* name;
        int chosen;
    } cases[] = {{"as the offer opens", Dlg::IdcNoValidity}, {"after the arrow", Dlg::IdcValidUntilChoice}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.chosen == Dlg::IdcValidUntilChoice) {
            view.LineList()->setFocus();
            tabTo(control<QWidget>(Dlg::IdcNoValidity));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            ASSERT_EQ(view.m_validity, Dlg::ValidUntilDate);
        }
        view.LineList()->setFocus();
        tabTo(text);
        const int validity = view.m_validity;
        const QList<QWidget*> passed = tabTo(view.LineList(), Qt::ShiftModifier);
        QList<QWidget*> choicesPassed;
        for (QWidget* widget : passed)
            if (choices().contains(widget))
                choicesPassed.append(widget);
        EXPECT_EQ(choicesPassed, QList<QWidget*>{control<QWidget>(c.chosen)});
        EXPECT_TRUE(passed.contains(control<QWidget>(Dlg::IdcValidUntil)));
        EXPECT_EQ(view.m_validity, validity);
        EXPECT_TRUE(control<QRadioButton>(c.chosen)->isChecked());
    }
}

// "Валидна до:" with its date, and Tab from the date across the other condition's box to the
// compiler's name: the offer is stored and loads back valid until that date.
TEST_F(OfferViewKeyboardTest, TabAcrossTheOtherConditionKeepsTheChosenDateThroughSaveAndLoad) {
    Dlg& view = Open();
    PutLine(u"Монтаж"_s, u"2"_s, u"50"_s);
    view.LineList()->setFocus();
    tabTo(control<QWidget>(Dlg::IdcNoValidity));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(view.m_validity, Dlg::ValidUntilDate);
    auto* date = control<QDateEdit>(Dlg::IdcValidUntil);
    if (!date->hasFocus())
        tabTo(date);
    QTest::keyClick(date, Qt::Key_Up);
    const QDate chosen = date->date();
    const QList<QWidget*> passed = tabTo(control<QWidget>(Dlg::IdcCompiledBy));
    EXPECT_TRUE(passed.contains(control<QWidget>(Dlg::IdcValidityText)));
    EXPECT_EQ(view.m_validity, Dlg::ValidUntilDate);
    EXPECT_TRUE(control<QRadioButton>(Dlg::IdcValidUntilChoice)->isChecked());
    type(QApplication::focusWidget(), u"Мария"_s);

    MessageRecorder messages;
    QTest::keyClick(view.LineList(), Qt::Key_F9);
    EXPECT_EQ(rows("SELECT validity, signed_by FROM offers;"),
              QStringList{u"%1|Мария"_s.arg(chosen.toString(u"yyyy-MM-dd"_s))});
    const qint64 savedNumber = view.m_offerNumber; // the view goes with the reset below
    m_view.reset();

    FakeDocumentBrowser browser;
    browser.answer = ChosenDocument{savedNumber, QDateTime(), -1};
    Dlg& loaded = Open();
    QTest::keyClick(loaded.LineList(), Qt::Key_F6);
    ASSERT_EQ(loaded.m_isNewOffer, 0);
    EXPECT_TRUE(control<QRadioButton>(Dlg::IdcValidUntilChoice)->isChecked());
    EXPECT_EQ(control<QDateEdit>(Dlg::IdcValidUntil)->date(), chosen);
}

// The operator who goes to a box to fill it in chooses its validity: by a click, or by typing into
// a box Tab brought him to.
TEST_F(OfferViewKeyboardTest, ClickingOrTypingIntoAValidityBoxChoosesItsValidity) {
    Dlg& view = Open();
    auto* text = control<QLineEdit>(Dlg::IdcValidityText);
    auto* date = control<QDateEdit>(Dlg::IdcValidUntil);
    view.LineList()->setFocus();
    tabTo(text);
    EXPECT_EQ(view.m_validity, Dlg::NoValidity);
    type(text, u"30 дни"_s);
    EXPECT_EQ(view.m_validity, Dlg::OtherValidity);
    EXPECT_TRUE(control<QRadioButton>(Dlg::IdcOtherValidity)->isChecked());

    tabTo(date, Qt::ShiftModifier);
    EXPECT_EQ(view.m_validity, Dlg::OtherValidity);
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(view.m_validity, Dlg::ValidUntilDate);

    QTest::mouseClick(text, Qt::LeftButton);
    EXPECT_EQ(view.m_validity, Dlg::OtherValidity);
    EXPECT_EQ(text->text(), u"30 дни"_s);
}

} // namespace
