// A warranty card is made for goods sold: the card "from an invoice" lists no credit note in its
// browser, and a credit note reached any other way is refused with the operator's message.
#include "app/browser/BrowserModule.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/shell/ShellModules.h"
#include "tests/app/stockops/WarrantyViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

class WarrantyCardCreditNoteTest : public WarrantyViewFixture {
protected:
    void SetUp() override {
        WarrantyViewFixture::SetUp();
        TestPartner(7, u"Клиент ООД"_s).Set("partner_is_customer", 1).Insert(doc());
        // Invoice 2000000007 of 3 laptops, then credit note 2000000008 taking 6 back (the newest,
        // the list's last row), and number 2000000009 held by an invoice of 2 and its credit note.
        Document(TestDocument::Invoice(2000000007), 0, u"2026-02-20"_s, 3);
        Document(TestDocument::Invoice(2000000008), 2, u"2026-02-21"_s, -6);
        Document(TestDocument::Invoice(2000000009), 0, u"2026-02-18"_s, 2);
        Document(TestDocument::Invoice(2000000009), 2, u"2026-02-19"_s, -1);
        // Stock note 7 of 3 laptops sold, then stock note 8 of the 6 returned (the newest).
        Document(TestDocument::StockNote(7), 0, u"2026-02-20"_s, 3);
        Document(TestDocument::StockNote(8), 2, u"2026-02-21"_s, -6);
    }
    void Document(TestDocument document, int docType, const QString& date, double quantity) {
        document.Date(date)
            .Type(docType)
            .PartnerId(7)
            .Store(0)
            .Set("total_sum", quantity * 100)
            .PartnerName(u"Клиент ООД"_s)
            .Line(TestDocumentLine(u"A"_s).Name(u"Лаптоп"_s).Quantity(quantity).Set("item_units", "бр."))
            .Insert(doc());
    }
    // F7 and the menu's entry reached by the arrows, Enter.
    void NewCardByKeys(const QString& entry) {
        Key(Qt::Key_F7);
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (int step = 0; step <= menu->actions().size(); ++step) {
            if (menu->activeAction() != nullptr && menu->activeAction()->text() == entry)
                break;
            QTest::keyClick(menu, Qt::Key_Down);
        }
        ASSERT_NE(menu->activeAction(), nullptr);
        ASSERT_EQ(menu->activeAction()->text(), entry);
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the entry runs once the menu has returned
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }
};

// Through the real browser: the documents listed for a card are those of goods sold (invoices and
// debit notes, or stock notes of a sale), never a credit note or the stock note of returned goods;
// End and Enter take the last listed row, whose lines the card takes.
TEST_F(WarrantyCardCreditNoteTest, TheBrowserForACardListsNoCreditNoteNorReturnedGoods) {
    ShellModules modules;
    AddBrowserModule(modules);
    const struct Case {
        QString entry, title;
        QStringList listed;
    } cases[] = {
        {u"Гаранционна карта към Фактура..."_s,
         u"ФАКТУРИ"_s,
         {u"2000000009 200.00"_s, u"2000000007 300.00"_s}},
        {u"Гаранционна карта към Стокова Разписка..."_s, u"СТОКОВИ РАЗПИСКИ"_s, {u"0000000007 300.00"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        CGKForm& form = Open();
        recorder().clear();
        QStringList listed;
        WhenDialog<CSelectOldDocumentDlg>([&listed, c](CSelectOldDocumentDlg* browser) {
            EXPECT_EQ(browser->TitleText(), c.title);
            if (!WaitUntil([browser] { return browser->IsIdle(); })) {
                ADD_FAILURE() << "the list did not load";
                browser->reject();
                return;
            }
            for (int row = 0; row < browser->List()->GetItemCount(); ++row)
                listed << browser->List()->GetItemText(row, 0) + u' ' + browser->List()->GetItemText(row, 3);
            browser->List()->setFocus();
            QTest::keyClick(browser->List(), Qt::Key_End);
            QTest::keyClick(browser->List(), Qt::Key_Return);
        });
        NewCardByKeys(c.entry);
        EXPECT_EQ(listed, c.listed);
        for (const UserMessage& message : recorder().messages())
            ADD_FAILURE() << message.text.toStdString();
        EXPECT_TRUE(form.HasUnsavedData());
        EXPECT_EQ(Rows(), QStringList{u"A|Лаптоп|бр.|3||12*|20.02.2027|"_s});
    }
}

// A credit note or its stock note of returned goods reached otherwise (a browser row of its kind, a
// number without its kind) is refused with the message and no card is started; a number an invoice
// shares with its credit note gives the invoice's lines.
TEST_F(WarrantyCardCreditNoteTest, ACreditNoteReachedAnyOtherWayIsRefusedWithTheReason) {
    const QString creditNote = u"Кредитното известие не може да бъде основа за гаранционна карта: с него "
                               u"стоките се връщат, а не се продават.\n\nИзберете фактура или дебитно "
                               u"известие."_s;
    const QString returnedGoods = u"Стоковата разписка за върнати стоки (към кредитно известие) не може да "
                                  u"бъде основа за гаранционна карта: с нея стоките се връщат, а не се "
                                  u"продават.\n\nИзберете стокова разписка за продажба."_s;
    const struct Case {
        int command;
        qint64 number;
        int docType; // as the browser answers it; -1: not known, as for a typed number
        QString refusal;
        QStringList rows;
    } cases[] = {
        {CGKForm::IdCardFromInvoice, 2000000008, 2, creditNote, {}},
        {CGKForm::IdCardFromInvoice, 2000000008, -1, creditNote, {}},
        {CGKForm::IdCardFromInvoice, 2000000009, 2, creditNote, {}},
        {CGKForm::IdCardFromInvoice, 2000000009, -1, {}, {u"A|Лаптоп|бр.|2||12*|20.02.2027|"_s}},
        {CGKForm::IdCardFromInvoice, 2000000007, 0, {}, {u"A|Лаптоп|бр.|3||12*|20.02.2027|"_s}},
        {CGKForm::IdCardFromStockNote, 8, -1, returnedGoods, {}},
        {CGKForm::IdCardFromStockNote, 7, -1, {}, {u"A|Лаптоп|бр.|3||12*|20.02.2027|"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of kind %2").arg(c.number).arg(c.docType).toStdString());
        DocumentBrowserHook::Install([c](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
            EXPECT_EQ(request.mode, c.command == CGKForm::IdCardFromInvoice ? 3 : 1);
            EXPECT_TRUE(request.withoutCreditNotes);
            return QList<ChosenDocument>{{c.number, QDateTime(QDate(2026, 2, 20), QTime(0, 0)), c.docType}};
        });
        CGKForm& form = Open();
        recorder().clear();
        form.HandleCommand(c.command);
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(recorder().count(), 1);
            EXPECT_EQ(recorder().last().text, c.refusal);
            EXPECT_FALSE(form.HasUnsavedData());
        } else {
            EXPECT_EQ(recorder().count(), 0);
            EXPECT_TRUE(form.HasUnsavedData());
        }
        EXPECT_EQ(Rows(), c.rows);
    }
}

} // namespace
