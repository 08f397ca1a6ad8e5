// A sale of an earlier month for the sales reports: a second customer made in the partners register
// and a stock note to him dated in the month before the current one, by the sale view's keys.
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/sales/CSellDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/PartnerPickerChoice.h"

#include <QDate>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

void MonthFixture::SellInAnEarlierMonth() {
    press(Qt::CTRL | Qt::Key_F3);
    ASSERT_NE(activeView<CPartnersDlg>(), nullptr);
    using Card = CNewContragentDlg;
    withNextDialog(QKeyCombination(Qt::Key_F5), [](QWidget* dialog) {
        auto* card = qobject_cast<Card*>(dialog);
        ASSERT_NE(card, nullptr);
        type(card->Field(Card::IdcName), u"Клиент Гама ООД"_s);
        type(card->Field(Card::IdcCity), u"Бургас"_s);
        type(card->Field(Card::IdcAddress), u"ул. Морска 7"_s);
        type(card->Field(Card::IdcTaxId), u"148137574"_s);
        click(card->Button(Card::IdOk));
    });
    ASSERT_EQ(
        value("SELECT COUNT(*) FROM partners WHERE partner_name = '" + ToAnsi(u"Клиент Гама ООД"_s) + "';"),
        u"1"_s)
        << messages();

    // The 10th of the month before this one.
    const QDate day = QDate::currentDate().addMonths(-1);
    const QDate date(day.year(), day.month(), 10);
    press(Qt::CTRL | Qt::Key_F5);
    auto* view = activeView<CSellDlg>();
    ASSERT_NE(view, nullptr);
    press(Qt::CTRL | Qt::Key_F7);
    ASSERT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: СТОКОВА РАЗПИСКА"_s) << messages();
    // The date keyed into the date box: the day stepped by the arrows, then the month and the year
    // typed into their sections.
    auto* dateBox = view->findChild<QDateTimeEdit*>(QString::number(CSellDlg::IdcDocDate));
    ASSERT_NE(dateBox, nullptr);
    dateBox->setFocus();
    QTest::keyClick(dateBox, Qt::Key_Home);
    for (int steps = dateBox->date().day() - date.day(); steps != 0; steps += steps > 0 ? -1 : 1)
        QTest::keyClick(dateBox, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    for (const QChar ch : date.toString(u".MM.yyyy"_s))
        QTest::sendKeyEvent(QTest::Click, dateBox, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::keyClick(dateBox, Qt::Key_Tab);
    ASSERT_EQ(dateBox->date().toString(u"dd.MM.yyyy"_s).toStdString(),
              date.toString(u"dd.MM.yyyy"_s).toStdString())
        << dateBox->displayFormat().toStdString() << " " << dateBox->text().toStdString();
    ChoosePartnerInPicker(u"Клиент Гама ООД"_s);
    press(Qt::Key_F8);
    addSaleLines({{u"102"_s, u"1"_s}, {u"101"_s, u"4"_s}});
    type(view->findChild<QWidget*>(QString::number(CSellDlg::IdcReceivedBy)), u"Гергана Гамова"_s);
    recorder().pushAnswer(mb::IdCancel); // the next step after the save: stay
    press(Qt::Key_F9);
    EXPECT_EQ(table("SELECT m.doc_dt, m.doc_type, m.oblagaema_sum, m.total_sum FROM stokovi_main AS m JOIN "
                    "partners AS p ON p.partner_id = m.partner_id WHERE p.partner_name = '" +
                    ToAnsi(u"Клиент Гама ООД"_s) + "';"),
              date.toString(u"yyyy-MM-dd"_s).toStdString() + "|0|37.2|44.64")
        << messages();
    CheckInvariants("sale of an earlier month");
}
