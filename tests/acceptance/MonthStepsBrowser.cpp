// The month's documents through the document browser: reopened in their views, and documents of the
// step's own deleted by the frame's deletion commands.
#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/sales/CSellDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/DocumentBrowserChoice.h"
#include "tests/support/MenuDriving.h"

#include <QLabel>
#include <functional>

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

// What a document changes and its deletion must give back: the quantities of every store and of the
// firm, and the average costs as shown (2 decimals).
const QByteArray kStock = "SELECT 'store', store_id, code, printf('%.3f', quantity) FROM stores_qtty "
                          "UNION ALL SELECT 'firm', '', code, printf('%.3f at %.2f', quantity, cost_price) "
                          "FROM stocks ORDER BY 1, 2, 3;";

// The frame's deletion command of that kind, from "Операции" / "Изтриване на избрани операции и
// документи".
void RunDeletionCommand(QMainWindow& frame, const QString& kind) {
    MenuDriving::ChooseMenuPath(frame, {u"Операции"_s, u"Изтриване на избрани операции и документи"_s, kind});
}

} // namespace

void MonthFixture::ReopenDocuments() {
    // Each document's view, its keys and labels; both views name their lines list and their totals
    // list by the same ids.
    const struct {
        const char* name;
        QKeyCombination viewKey;
        QKeyCombination loadKey;
        const char16_t* browserTitle;
        int numberLabel;
        int partnerLabel;
        const char* partner;
        const char* sum;    // as the browser lists it
        const char* header; // the table of the document's header
        const char* lines;
        const char* totals;
    } documents[] = {
        // 10 x 4.80 + 2 x 18.00 = 84.00; VAT 20% 16.80.
        {"stock note", Qt::CTRL | Qt::Key_F5, Qt::CTRL | Qt::Key_F6, u"СТОКОВИ РАЗПИСКИ",
         CSellDlg::IdcNumberLabel, CSellDlg::IdcClientLabel, "Клиент Алфа ЕООД", "100.80", "stokovi_main",
         "101|Чаша стъклена|бр.|10|4.80|0|48.00||\n"
         "102|Кана порцеланова|бр.|2|18.00|0|36.00||",
         "СУМА:|84.00\nОТСТЪПКА:|0.00\nДАНЪЧНА ОСНОВА:|84.00\nДДС 20%:|16.80\nВСИЧКО:|100.80"},
        // 50 x 2.00 + 20 x 9.00 + 100 x 1.10 = 390.00; VAT 78.00.
        {"delivery", Qt::CTRL | Qt::Key_F4, QKeyCombination(Qt::Key_F6), u"СКЛАДОВИ РАЗПИСКИ ЗА ДОСТАВКИ",
         CDeliveryDlg::IdcNumberLabel, CDeliveryDlg::IdcSupplierLabel, "Доставчик Бета АД", "468.00",
         "supplies_main",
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
        QStringList listed;
        ChooseDocumentInBrowser(QString::fromUtf16(document.browserTitle), u"0000000001"_s, &listed);
        press(document.loadKey);
        // Number, date, partner and sum as the browser listed them.
        const std::string stored = table(QByteArray("SELECT strftime('%d.%m.%Y', doc_dt) FROM ") +
                                         document.header + " WHERE doc_id = 1;");
        EXPECT_EQ(listed.mid(0, 4).join(u'|').toStdString(),
                  "0000000001|" + stored + "|" + document.partner + "|" + document.sum);
        EXPECT_EQ(messages(), "");
        EXPECT_EQ(ShownLabel(view, document.numberLabel), "0000000001 ");
        EXPECT_EQ(ShownLabel(view, document.partnerLabel), document.partner);
        EXPECT_EQ(ShownRows(view, CSellDlg::IdcLines), document.lines);
        EXPECT_EQ(ShownRows(view, CSellDlg::IdcTotals), document.totals);
    }
    CheckInvariants("reopened documents");
}

void MonthFixture::DeleteThroughBrowser() {
    // Each document of this step: keyed in, then deleted by the frame's command through the browser.
    const struct {
        const char* name;
        std::function<void()> keyIn;
        const char16_t* partner;
        int numberLabel;
        const char16_t* menuItem; // the deletion command in "Операции" / "Изтриване на избрани ..."
        const char16_t* browserTitle;
        QByteArray header; // the tables of the document's header and of its lines
        QByteArray lines;
    } documents[] = {
        {"stock note",
         [this] {
             KeyInStockNote(u"Клиент Алфа ЕООД"_s, {{u"101"_s, u"3"_s}}, u"Боян Бонев"_s);
         },
         u"Клиент Алфа ЕООД", CSellDlg::IdcNumberLabel, u"Продажби (стокови разписки)", u"СТОКОВИ РАЗПИСКИ",
         "stokovi_main", "stokovi_items"},
        // At a unit price above the average: the average cost rises and must come back.
        {"delivery",
         [this] {
             KeyInDelivery(u"Доставчик Бета АД"_s, {{u"101"_s, u"5"_s, u"3.50"_s}}, u"Борис Бетов"_s);
         },
         u"Доставчик Бета АД", CDeliveryDlg::IdcNumberLabel, u"Доставки", u"СКЛАДОВИ РАЗПИСКИ ЗА ДОСТАВКИ",
         "supplies_main", "supplies_items"},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.name);
        const int partner = value("SELECT partner_id FROM partners WHERE partner_name = '" +
                                  ToAnsi(QString::fromUtf16(document.partner)) + "';")
                                .toInt();
        ASSERT_GT(partner, 0);
        double debtsBefore[3];
        ASSERT_EQ(doc().GetPartnerDebts(partner, debtsBefore, {}), 1);
        const std::string stockBefore = table(kStock);

        document.keyIn();
        if (HasFatalFailure())
            return;
        const QString number =
            QString::fromStdString(ShownLabel(frame().ActiveView(), document.numberLabel)).trimmed();
        const QByteArray id = QByteArray::number(number.toLongLong());
        // Its header rows and line rows.
        const QByteArray rowsOfTheDocument = "SELECT (SELECT COUNT(*) FROM " + document.header +
                                             " WHERE doc_id = " + id + ") || '|' || (SELECT COUNT(*) FROM " +
                                             document.lines + " WHERE doc_id = " + id + ");";
        ASSERT_EQ(table(rowsOfTheDocument), "1|1") << messages();
        ASSERT_NE(table(kStock), stockBefore);
        CheckInvariants("document to delete");

        recorder().clear();
        ChooseDocumentInBrowser(QString::fromUtf16(document.browserTitle), number);
        recorder().pushAnswer(mb::IdYes);
        RunDeletionCommand(frame(), QString::fromUtf16(document.menuItem));
        if (HasFatalFailure())
            return;
        EXPECT_EQ(recorder().texts(), (QStringList{u"Потвърждавате ли изтриването на този документ?"_s,
                                                   u"Документът беше изтрит успешно."_s}));
        // The document was not left open in its view while it went.
        EXPECT_EQ(frame().ActiveView()->ViewId(), HomeViewId);
        EXPECT_EQ(table(rowsOfTheDocument), "0|0");
        EXPECT_EQ(table(kStock), stockBefore);
        double debtsAfter[3];
        ASSERT_EQ(doc().GetPartnerDebts(partner, debtsAfter, {}), 1);
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_DOUBLE_EQ(debtsAfter[kind], debtsBefore[kind]) << kind;
        CheckInvariants("deleted document");
    }
}

void MonthFixture::DeleteInvoiceThenItsNote() {
    const std::string stockBefore = table(kStock);
    KeyInStockNote(u"Клиент Алфа ЕООД"_s, {{u"102"_s, u"2"_s}}, u"Галя Ганева"_s);
    if (HasFatalFailure())
        return;
    auto* view = activeView<CSellDlg>();
    ASSERT_NE(view, nullptr);
    const QString note = view->NumberLabel()->text().trimmed();
    const std::string stockWithTheNote = table(kStock);

    // The note invoiced by the sale view's conversion.
    ChooseDocumentInBrowser(u"СТОКОВИ РАЗПИСКИ БЕЗ ФАКТУРА"_s, note);
    runNewSaleOperation(u"Фактура към издадена стокова разписка..."_s);
    ASSERT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: ФАКТУРА"_s) << messages();
    const QString invoice = view->NumberLabel()->text().trimmed();
    type(view->findChild<QWidget*>(QString::number(CSellDlg::IdcCompiledBy)), u"Лора Лирова"_s);
    recorder().clear();
    recorder().pushAnswer(mb::IdCancel); // the next step after the save: stay
    press(Qt::Key_F9);
    ASSERT_EQ(messages(), kInvoiceSavedText);
    const QByteArray noteState = "SELECT m.invoiced, m.invoice_id, GROUP_CONCAT(i.invoiced || ':' || "
                                 "i.invoice_id) FROM stokovi_main AS m JOIN stokovi_items AS i ON i.doc_id = "
                                 "m.doc_id WHERE m.doc_id = " +
                                 QByteArray::number(note.toLongLong()) + " GROUP BY m.doc_id;";
    const std::string invoiceId = QByteArray::number(invoice.toLongLong()).toStdString();
    ASSERT_EQ(table(noteState), "1|" + invoiceId + "|1:" + invoiceId);

    // The invoice deleted, its stock note kept: the note can be invoiced again, the goods stay sold.
    recorder().clear();
    ChooseDocumentInBrowser(u"ФАКТУРИ"_s, invoice);
    for (const int answer : {mb::IdYes, mb::IdOk, mb::IdNo})
        recorder().pushAnswer(answer);
    RunDeletionCommand(frame(), u"Фактури"_s);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recorder().texts(),
              (QStringList{
                  u"Потвърждавате ли изтриването на този документ?"_s, u"Документът беше изтрит успешно."_s,
                  u"Програмата установи, че към тази фактура е издадена стокова разписка №"_s + note +
                      u". Желаете ли да я изтриете?\n\nЗабележка: Ако стоковата разписка не бъде изтрита, "
                      u"наличностите в склада няма да бъдат актуализирани автоматично след изтриването "
                      u"на фактурата."_s}));
    EXPECT_EQ(table("SELECT COUNT(*) FROM invoices_main WHERE doc_id = " +
                    QByteArray::fromStdString(invoiceId) + ";"),
              "0");
    EXPECT_EQ(table(noteState), "0|0|0:0");
    EXPECT_EQ(table(kStock), stockWithTheNote);
    CheckInvariants("invoice deleted");

    // Then the note itself: no invoice to ask about any more, and its goods are back.
    recorder().clear();
    ChooseDocumentInBrowser(u"СТОКОВИ РАЗПИСКИ"_s, note);
    recorder().pushAnswer(mb::IdYes);
    RunDeletionCommand(frame(), u"Продажби (стокови разписки)"_s);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recorder().texts(), (QStringList{u"Потвърждавате ли изтриването на този документ?"_s,
                                               u"Документът беше изтрит успешно."_s}));
    EXPECT_EQ(table(noteState), "");
    EXPECT_EQ(table(kStock), stockBefore);
    CheckInvariants("its stock note deleted");
}
