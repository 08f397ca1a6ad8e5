// The month's documents through the document browser: reopened in their views, and one deleted by
// the frame's deletion command.
#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/sales/CSellDlg.h"
#include "app/shell/CommandIds.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/DocumentBrowserChoice.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The rows of a view's list as shown, one a line with their cells joined by "|".
std::string ShownRows(QWidget* view, int listId) {
    auto* list = view->findChild<CSortedListCtrl*>(QString::number(listId));
    if (list == nullptr)
        return "no list " + std::to_string(listId);
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            cells << list->GetItemText(row, column);
        rows << cells.join(u'|');
    }
    return rows.join(u'\n').toStdString();
}

// A label of the view by its control id, as shown.
std::string ShownLabel(QWidget* view, int labelId) {
    auto* label = view->findChild<QLabel*>(QString::number(labelId));
    return label == nullptr ? "no label " + std::to_string(labelId) : label->text().toStdString();
}

} // namespace

void MonthFixture::ReopenDocuments() {
    // Each view's ids: the lines, the totals, the number and the partner.
    const struct {
        const char* name;
        QKeyCombination viewKey;
        QKeyCombination loadKey;
        const char16_t* browserTitle;
        int numberLabel;
        int partnerLabel;
        const char* partner;
        const char* lines;
        const char* totals;
    } documents[] = {
        // 10 x 4.80 + 2 x 18.00 = 84.00; VAT 20% 16.80.
        {"stock note", Qt::CTRL | Qt::Key_F5, Qt::CTRL | Qt::Key_F6, u"СТОКОВИ РАЗПИСКИ",
         CSellDlg::IdcNumberLabel, CSellDlg::IdcClientLabel, "Клиент Алфа ЕООД",
         "101|Чаша стъклена|бр.|10|4.80|0|48.00||\n"
         "102|Кана порцеланова|бр.|2|18.00|0|36.00||",
         "СУМА:|84.00\nОТСТЪПКА:|0.00\nДАНЪЧНА ОСНОВА:|84.00\nДДС 20%:|16.80\nВСИЧКО:|100.80"},
        // 50 x 2.00 + 20 x 9.00 + 100 x 1.10 = 390.00; VAT 78.00.
        {"delivery", Qt::CTRL | Qt::Key_F4, QKeyCombination(Qt::Key_F6), u"СКЛАДОВИ РАЗПИСКИ ЗА ДОСТАВКИ",
         CDeliveryDlg::IdcNumberLabel, CDeliveryDlg::IdcSupplierLabel, "Доставчик Бета АД",
         "1|101|Чаша стъклена|бр.|50|2.00|0|100.00||||0.00|\n"
         "2|102|Кана порцеланова|бр.|20|9.00|0|180.00||||0.00|\n"
         "3|201|Глина бяла|кг|100|1.10|0|110.00||||0.00|",
         "СУМА:|390.00 \nОТСТЪПКА:|0.00 \nДАНЪЧНА ОСНОВА:|390.00 \nДДС:|78.00 \nВСИЧКО:|468.00 "},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.name);
        press(document.viewKey);
        QWidget* view = frame().ActiveView();
        ASSERT_NE(view, nullptr);
        ChooseDocumentInBrowser(QString::fromUtf16(document.browserTitle), u"0000000001"_s);
        press(document.loadKey);
        EXPECT_EQ(messages(), "");
        EXPECT_EQ(ShownLabel(view, document.numberLabel), "0000000001 ");
        EXPECT_EQ(ShownLabel(view, document.partnerLabel), document.partner);
        EXPECT_EQ(ShownRows(view, CSellDlg::IdcLines), document.lines);
        EXPECT_EQ(ShownRows(view, CSellDlg::IdcTotals), document.totals);
    }
    CheckInvariants("reopened documents");
}

void MonthFixture::DeleteThroughBrowser() {
    const QString customer = u"Клиент Алфа ЕООД"_s;
    const int customerId =
        value("SELECT partner_id FROM partners WHERE partner_name = '" + ToAnsi(customer) + "';").toInt();
    ASSERT_GT(customerId, 0);
    double debtsBefore[3];
    ASSERT_EQ(doc().GetPartnerDebts(customerId, debtsBefore, {}), 1);
    const QByteArray stockOfGlasses = "SELECT store_id, quantity FROM stores_qtty WHERE code = '101' "
                                      "ORDER BY store_id;";
    const std::string stockBefore = table(stockOfGlasses);

    KeyInStockNote(customer, {{u"101"_s, u"3"_s}}, u"Боян Бонев"_s);
    if (HasFatalFailure())
        return;
    auto* view = activeView<CSellDlg>();
    ASSERT_NE(view, nullptr);
    const QString number = view->NumberLabel()->text().trimmed();
    const QByteArray ofTheNote =
        "FROM stokovi_main WHERE doc_id = " + QByteArray::number(number.toLongLong());
    ASSERT_EQ(table("SELECT received_by, total_sum " + ofTheNote + ";"), "Боян Бонев|17.28") << messages();
    EXPECT_NE(table(stockOfGlasses), stockBefore);
    CheckInvariants("stock note to delete");

    // "Операции" / "Изтриване на избрани операции и документи" / "Продажби (стокови разписки)".
    recorder().clear();
    ChooseDocumentInBrowser(u"СТОКОВИ РАЗПИСКИ"_s, number);
    recorder().pushAnswer(mb::IdYes);
    frame().OnCommand(cmd::DeleteStockNotes);
    EXPECT_EQ(recorder().texts(), (QStringList{u"Потвърждавате ли изтриването на този документ?"_s,
                                               u"Документът беше изтрит успешно."_s}));
    // The note was not left open in the sale view while it went.
    EXPECT_EQ(activeView<CSellDlg>(), nullptr);
    EXPECT_EQ(table("SELECT COUNT(*) " + ofTheNote + ";"), "0");
    EXPECT_EQ(table("SELECT COUNT(*) FROM stokovi_items WHERE doc_id = " +
                    QByteArray::number(number.toLongLong()) + ";"),
              "0");
    EXPECT_EQ(table(stockOfGlasses), stockBefore);
    double debtsAfter[3];
    ASSERT_EQ(doc().GetPartnerDebts(customerId, debtsAfter, {}), 1);
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_DOUBLE_EQ(debtsAfter[kind], debtsBefore[kind]) << kind;
    CheckInvariants("deleted stock note");
}
