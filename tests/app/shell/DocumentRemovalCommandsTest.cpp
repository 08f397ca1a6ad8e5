#include "app/data/SqlGateway.h"
#include "app/data/records/st_store.h"
#include "app/shell/CommandIds.h"
#include "tests/app/shell/CommandsTestViews.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/SaleDocumentRows.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>
#include <optional>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString ConfirmDeletion = u"Потвърждавате ли изтриването на този документ?"_s;
const QString Deleted = u"Документът беше изтрит успешно."_s;

// The frame's deletion commands with a browser that records the modes it is opened in and answers
// the document the test chose.
class DocumentRemovalTest : public ShellCommandsTest {
protected:
    DocumentRemovalTest() {
        CompleteFirmData();
        TestStore(1, u"Склад"_s).Insert(db());
        TestItem(u"A"_s).Name(u"A"_s).Quantity(9).InStore(1, 9).Insert(db());
    }

    void choose(qint64 number, int docType = -1) {
        browser.answer = ChosenDocument{number, QDateTime::currentDateTime(), docType};
    }
    // The modes the browser was opened in since the command started; every deletion passes no
    // partner, single choice and no text.
    QList<int> modes() const {
        QList<int> opened;
        for (const DocumentBrowserRequest& request : browser.requests) {
            EXPECT_EQ(request.partnerId, 0);
            EXPECT_FALSE(request.multiSelect);
            EXPECT_TRUE(request.text.isEmpty());
            opened.append(request.mode);
        }
        return opened;
    }
    // Runs the command with the operator's answers to its messages, in order (the default answer
    // after them).
    void run(int command, std::initializer_list<int> answers) {
        recorder().clear();
        browser.requests.clear();
        for (const int answer : answers)
            recorder().pushAnswer(answer);
        EXPECT_TRUE(frame->HandleAdminCommand(command));
    }

    // An invoice-family document of the kind with its stock note in store 1 (moving `quantity` of
    // item A) and the sale's cash operation.
    void addSale(qint64 number, int docType, qint64 noteId, double quantity, int cashId) {
        AddSaleWithStockNote(db(), number, docType, noteId, u"A"_s, quantity, 1, cashId, u"2024-05-02"_s);
    }
    // The stock of item A in store 1 and in the whole firm, which always move together here.
    double stockOfA() {
        const double store =
            value("SELECT quantity FROM stores_qtty WHERE code = 'A' AND store_id = 1;").toDouble();
        EXPECT_DOUBLE_EQ(value("SELECT quantity FROM stocks WHERE code = 'A';").toDouble(), store);
        return store;
    }
    // "invoiced/invoice_id" of a stock note, empty when it is gone.
    QString noteLink(qint64 noteId) {
        return rows(SqlGateway::Format(
                        "SELECT invoiced || '/' || invoice_id FROM stokovi_main WHERE doc_id = %lld;",
                        static_cast<long long>(noteId)))
            .join(u',');
    }
    QString cashInvoice(int cashId) {
        return value(SqlGateway::Format("SELECT invoice_id FROM cash_register WHERE rec_id = %d;", cashId));
    }
    QStringList invoiceRows(qint64 number) {
        return rows(SqlGateway::Format(
            "SELECT doc_type || ':' || canceled FROM invoices_main WHERE doc_id = %lld ORDER BY doc_type;",
            static_cast<long long>(number)));
    }

    FakeDocumentBrowser browser;
};

} // namespace

// Every command tests its right before anything else, leaves its module's view, and opens the
// browser in its mode; a cancelled browser or a "No" changes nothing.
TEST_F(DocumentRemovalTest, CommandsTestRightsLeaveTheirViewAndOpenTheBrowserInTheirMode) {
    struct Case {
        int command;
        int right;
        int view; // 0: no view is left
        int mode;
    };
    const Case cases[] = {
        {cmd::DeleteRequests, 95, 5, 8},         {cmd::DeleteDeliveries, 34, 4, 0},
        {cmd::DeleteProductions, 44, 15, 7},     {cmd::DeleteTransfers, 164, 30, 16},
        {cmd::DeleteStockCounts, 114, 14, 6},    {cmd::DeleteStockNotes, 59, 6, 1},
        {cmd::DeleteInvoices, 60, 6, 3},         {cmd::DeleteDebitNotes, 60, 6, 12},
        {cmd::DeleteCreditNotes, 60, 6, 13},     {cmd::DeleteProformas, 62, 6, 4},
        {cmd::DeleteWarrantyCards, 124, 28, 11}, {cmd::DeleteOffers, 84, 16, 5},
        {cmd::AnnulInvoice, 77, 0, 15},
    };
    BecomeUser(u"ivan"_s, Rights({95, 34, 44, 164, 114, 59, 60, 62, 124, 84, 77}));
    MakeFrame();
    addSale(100, 0, 500, 2, 40);
    for (const Case& c : cases) {
        const int startView = c.view != 0 ? c.view : 29;
        frame->SwitchView(startView);
        run(c.command, {});
        EXPECT_EQ(modes(), QList<int>()) << c.command;
        ASSERT_EQ(recorder().count(), 1) << c.command;
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError)) << c.command;
        EXPECT_EQ(activeId(), startView) << c.command;
    }

    exec("UPDATE users SET permissions = '" + QByteArray(170, '1') + "';");
    doc().SetCurrentUser(u"ivan"_s);
    for (const Case& c : cases) {
        const int startView = c.view != 0 ? c.view : 29;
        frame->SwitchView(startView);
        browser.answer.reset();
        run(c.command, {});
        EXPECT_EQ(modes(), QList<int>{c.mode}) << c.command;
        EXPECT_EQ(recorder().count(), 0) << c.command;
        EXPECT_EQ(activeId(), c.view != 0 ? 1 : startView) << c.command;

        // Chosen, but the operator answers No.
        choose(c.command == cmd::DeleteStockNotes ? 500 : 100, c.command == cmd::AnnulInvoice ? 0 : -1);
        run(c.command, {mb::IdNo});
        ASSERT_EQ(recorder().count(), 1) << c.command;
        EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning)) << c.command;
        if (c.command == cmd::AnnulInvoice)
            EXPECT_EQ(recorder().last().text, u"Потвърждавате ли анулирането на този документ?"_s);
        else
            EXPECT_EQ(recorder().last().text, ConfirmDeletion) << c.command;
    }
    EXPECT_EQ(invoiceRows(100), QStringList{u"0:0"_s});
    EXPECT_EQ(noteLink(500), u"1/100"_s);
}

// With an active store the transfers of that store are offered.
TEST_F(DocumentRemovalTest, TransfersOfTheActiveStoreOnly) {
    MakeFrame();
    st_store store;
    store.id = 1;
    doc().SetActiveStore(store);
    run(cmd::DeleteTransfers, {});
    EXPECT_EQ(modes(), QList<int>{17});
}

// A credit note goes with the stock note of its returned goods (the stock they brought back goes
// out again) and with its own copy and lines; the invoice of the same number, its copy, lines, note
// and cash operation stay as they were.
TEST_F(DocumentRemovalTest, DeletingACreditNoteLeavesTheInvoiceOfTheSameNumber) {
    MakeFrame();
    for (const int browserType : {2, -1}) { // named by the browser, or found by the command's kind
        exec("DELETE FROM invoices_main; DELETE FROM invoices_items; DELETE FROM invoices_partners; DELETE "
             "FROM "
             "stokovi_main; DELETE FROM stokovi_items; DELETE FROM cash_register; UPDATE stocks SET quantity "
             "= 9; UPDATE stores_qtty "
             "SET "
             "quantity = 9;");
        addSale(100, 0, 500, 2, 40);
        addSale(100, 2, 501, -1, 41);
        frame->SwitchView(6);
        choose(100, browserType);
        run(cmd::DeleteCreditNotes, {mb::IdYes});
        EXPECT_EQ(modes(), QList<int>{13});
        EXPECT_EQ(activeId(), 1);
        EXPECT_EQ(recorder().texts(), (QStringList{ConfirmDeletion, Deleted}));
        EXPECT_EQ(recorder().messages().first().caption, u"Изтриване?"_s);
        EXPECT_EQ(recorder().last().caption, u"Изтриване"_s);

        EXPECT_EQ(invoiceRows(100), QStringList{u"0:0"_s});
        EXPECT_EQ(rows("SELECT quantity FROM invoices_items WHERE doc_id = 100;"), QStringList{u"2"_s})
            << "the invoice's own line";
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_partners WHERE doc_id = 100;"), 1);
        EXPECT_EQ(noteLink(500), u"1/100"_s);
        EXPECT_EQ(cashInvoice(40), u"100"_s);
        EXPECT_EQ(noteLink(501), QString());
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_items WHERE doc_id = 501;"), 0);
        EXPECT_EQ(cashInvoice(41), QString());
        EXPECT_DOUBLE_EQ(stockOfA(), 8);
    }
}

// An invoice goes with its own lines; its stock note is no longer invoiced and, on request, goes too
// with its goods back in stock. The credit note of the same number is left alone.
TEST_F(DocumentRemovalTest, DeletingAnInvoiceReleasesOrDeletesItsStockNote) {
    MakeFrame();
    for (const bool deleteNote : {false, true}) {
        exec("DELETE FROM invoices_main; DELETE FROM invoices_items; DELETE FROM invoices_partners; DELETE "
             "FROM "
             "stokovi_main; DELETE FROM stokovi_items; DELETE FROM cash_register; UPDATE stocks SET quantity "
             "= 9; UPDATE stores_qtty "
             "SET "
             "quantity = 9;");
        addSale(100, 0, 500, 2, 40);
        addSale(100, 2, 501, -1, 41);
        choose(100, 0);
        run(cmd::DeleteInvoices, {mb::IdYes, mb::IdOk, deleteNote ? mb::IdYes : mb::IdNo});
        EXPECT_EQ(modes(), QList<int>{3});
        QStringList expected{ConfirmDeletion, Deleted,
                             u"Програмата установи, че към тази фактура е издадена стокова разписка "
                             u"№0000000500. Желаете ли да я "
                             u"изтриете?\n\nЗабележка: Ако стоковата разписка не бъде изтрита, наличностите "
                             u"в склада няма да бъдат "
                             u"актуализирани автоматично след изтриването на фактурата."_s};
        if (deleteNote)
            expected.append(Deleted);
        EXPECT_EQ(recorder().texts(), expected);

        EXPECT_EQ(invoiceRows(100), QStringList{u"2:0"_s});
        EXPECT_EQ(rows("SELECT quantity FROM invoices_items WHERE doc_id = 100;"), QStringList{u"-1"_s});
        EXPECT_EQ(noteLink(501), u"1/100"_s);
        EXPECT_EQ(cashInvoice(41), u"100"_s);
        if (deleteNote) {
            EXPECT_EQ(noteLink(500), QString());
            EXPECT_EQ(cashInvoice(40), QString());
            EXPECT_DOUBLE_EQ(stockOfA(), 11);
        } else {
            EXPECT_EQ(noteLink(500), u"0/0"_s);
            EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_items WHERE doc_id = 500 AND invoiced = 0 AND "
                               "invoice_id = 0;"),
                      1);
            EXPECT_EQ(cashInvoice(40), u"0"_s);
            EXPECT_DOUBLE_EQ(stockOfA(), 9);
        }
    }
}

// A debit note asks about its note in its own words.
TEST_F(DocumentRemovalTest, DeletingADebitNoteAsksInItsOwnWords) {
    MakeFrame();
    addSale(300, 1, 700, 1, 50);
    choose(300);
    run(cmd::DeleteDebitNotes, {mb::IdYes, mb::IdOk, mb::IdNo});
    EXPECT_EQ(modes(), QList<int>{12});
    ASSERT_EQ(recorder().count(), 3);
    EXPECT_EQ(
        recorder().last().text,
        u"Програмата установи, че към това известие е издадена стокова разписка №0000000700. Желаете ли да я "
        u"изтриете?\n\nЗабележка: Ако стоковата разписка не бъде изтрита, наличностите в склада няма да "
        u"бъдат "
        u"актуализирани автоматично след изтриването на известието."_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconQuestion));
    EXPECT_EQ(invoiceRows(300), QStringList());
    EXPECT_EQ(noteLink(700), u"0/0"_s);
}

// A stock note goes with its goods back in stock; the invoice made from it goes only on request,
// and only the kind the note was made with.
TEST_F(DocumentRemovalTest, DeletingAStockNoteOffersItsInvoice) {
    MakeFrame();
    addSale(100, 0, 500, 2, 40);
    addSale(100, 2, 501, -1, 41);
    choose(500);
    run(cmd::DeleteStockNotes, {mb::IdYes, mb::IdOk, mb::IdNo});
    EXPECT_EQ(modes(), QList<int>{1});
    const QString question = u"Програмата установи, че към тази стокова разписка е издадена фактура/известие "
                             u"№0000000100. Желаете ли да я "
                             u"изтриете?"_s;
    EXPECT_EQ(recorder().texts(), (QStringList{ConfirmDeletion, Deleted, question}));
    EXPECT_EQ(noteLink(500), QString());
    EXPECT_DOUBLE_EQ(stockOfA(), 11);
    EXPECT_EQ(invoiceRows(100), (QStringList{u"0:0"_s, u"2:0"_s}));

    // The credit note's own note names the credit note.
    choose(501);
    run(cmd::DeleteStockNotes, {mb::IdYes, mb::IdOk, mb::IdYes});
    EXPECT_EQ(recorder().texts(), (QStringList{ConfirmDeletion, Deleted, question, Deleted}));
    EXPECT_EQ(invoiceRows(100), QStringList{u"0:0"_s});
    EXPECT_DOUBLE_EQ(stockOfA(), 10);
}

// An annulled invoice stays stored under its number, marked; its stock note is kept free for a
// new invoice or deleted, as the operator chooses. Its own lines are marked with it; the credit
// note's of the same number stay valid.
TEST_F(DocumentRemovalTest, AnnullingAnInvoiceKeepsItsNumberUsed) {
    MakeFrame();
    addSale(100, 0, 500, 2, 40);
    addSale(100, 2, 501, -1, 41);
    frame->SwitchView(6);
    choose(100, 0);
    run(cmd::AnnulInvoice, {mb::IdYes, mb::IdYes});
    EXPECT_EQ(modes(), QList<int>{15});
    EXPECT_EQ(activeId(), 6);
    EXPECT_EQ(
        recorder().texts(),
        (QStringList{u"Потвърждавате ли анулирането на този документ?"_s,
                     u"Желаете ли да запазите стоковата разписка към тази фактура, за да можете да издадете "
                     u"нова фактура към нея?"_s,
                     u"Фактурата беше анулирана успешно."_s}));
    EXPECT_EQ(invoiceRows(100), (QStringList{u"0:1"_s, u"2:0"_s}));
    EXPECT_EQ(rows("SELECT quantity FROM invoices_items WHERE doc_id = 100 AND canceled = 0;"),
              QStringList{u"-1"_s});
    EXPECT_EQ(noteLink(500), u"0/0"_s);
    EXPECT_EQ(noteLink(501), u"1/100"_s);
    EXPECT_DOUBLE_EQ(stockOfA(), 9);

    // Alone under its number, with the note deleted.
    addSale(200, 0, 600, 3, 42);
    choose(200, 0);
    run(cmd::AnnulInvoice, {mb::IdYes, mb::IdNo});
    EXPECT_EQ(recorder().last().text, u"Фактурата беше анулирана успешно."_s);
    EXPECT_EQ(invoiceRows(200), QStringList{u"0:1"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_items WHERE doc_id = 200 AND canceled = 1;"), 1);
    EXPECT_EQ(noteLink(600), QString());
    EXPECT_DOUBLE_EQ(stockOfA(), 12);
}

// Without the right to delete stock notes, the operator who wanted the note deleted is told so and
// nothing is annulled.
TEST_F(DocumentRemovalTest, AnnulmentWithoutTheNoteRightChangesNothing) {
    BecomeUser(u"ivan"_s, Rights({59}));
    MakeFrame();
    addSale(100, 0, 500, 2, 40);
    choose(100, 0);
    run(cmd::AnnulInvoice, {mb::IdYes, mb::IdNo});
    ASSERT_EQ(recorder().count(), 3);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    EXPECT_EQ(invoiceRows(100), QStringList{u"0:0"_s});
    EXPECT_EQ(noteLink(500), u"1/100"_s);
}

// A stock count's differences are taken back in its store; lines that matched change nothing.
TEST_F(DocumentRemovalTest, DeletingAStockCountTakesBackItsDifferences) {
    MakeFrame();
    TestItem(u"B"_s).Name(u"B"_s).Quantity(3).InStore(1, 3).Insert(db());
    TestRow("revisions").Set("doc_id", 7).Set("doc_dt", u"2024-05-02"_s).Set("store_id", 1).Insert(db());
    for (const auto& [code, projected, actual] :
         {std::tuple{"A", 7.0, 9.0}, std::tuple{"B", 3.0, 3.0}}) // A: 2 found over what was expected
        TestRow("revisions_cmp")
            .Set("doc_id", 7)
            .Set("item_code", code)
            .Set("projected_quantity", projected)
            .Set("actual_quantity", actual)
            .Insert(db());
    choose(7);
    run(cmd::DeleteStockCounts, {mb::IdYes});
    EXPECT_EQ(modes(), QList<int>{6});
    EXPECT_EQ(recorder().texts(), (QStringList{ConfirmDeletion, Deleted}));
    EXPECT_DOUBLE_EQ(stockOfA(), 7);
    EXPECT_EQ(value("SELECT quantity FROM stocks WHERE code = 'B';").toDouble(), 3);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions;"), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp;"), 0);
}

// Requests, warranty cards, offers and proformas go with their rows; another number stays.
TEST_F(DocumentRemovalTest, PlainDocumentsGoWithTheirRows) {
    struct Case {
        int command;
        std::vector<const char*> tables;
    };
    const Case cases[] = {
        {cmd::DeleteRequests, {"requests_main", "requests_items"}},
        {cmd::DeleteWarrantyCards, {"gk_main", "gk_items"}},
        {cmd::DeleteOffers, {"offers", "offers_cmp"}},
        {cmd::DeleteProformas, {"proforms_main", "proforms_partners", "proforms_firmdata", "proforms_items"}},
    };
    MakeFrame();
    for (const Case& c : cases) {
        for (const char* table : c.tables) {
            for (const int number : {5, 6}) {
                TestRow row(table);
                row.Set("doc_id", number);
                if (QByteArray(table).startsWith("gk_"))
                    row.Set("doc_dt", u"2024-05-02"_s).Set("customer_id", 0);
                if (QByteArray(table) == "gk_main")
                    row.Set("customer_name", u""_s).Set("received_by", u""_s);
                if (QByteArray(table) == "gk_items")
                    row.Set("seq_id", 1)
                        .Set("item_code", u"A"_s)
                        .Set("item_name", u"A"_s)
                        .Set("item_units", u""_s);
                row.Insert(db());
            }
        }
        choose(5);
        run(c.command, {mb::IdYes});
        EXPECT_EQ(recorder().texts(), (QStringList{ConfirmDeletion, Deleted})) << c.command;
        for (const char* table : c.tables)
            EXPECT_EQ(rows(QByteArray("SELECT doc_id FROM ") + table + ";"), QStringList{u"6"_s}) << table;
    }
}

// A failing statement rolls the whole deletion back and says so.
TEST_F(DocumentRemovalTest, AFailedDeletionChangesNothing) {
    MakeFrame();
    addSale(100, 2, 501, -1, 41);
    exec("CREATE TRIGGER refuse BEFORE DELETE ON stokovi_items BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    choose(100, 2);
    run(cmd::DeleteCreditNotes, {mb::IdYes});
    EXPECT_EQ(recorder().last().text, u"Документът не беше изтрит. Моля, опитайте отново."_s);
    EXPECT_EQ(recorder().last().caption, u"Грешка"_s);
    EXPECT_EQ(invoiceRows(100), QStringList{u"2:0"_s});
    EXPECT_EQ(noteLink(501), u"1/100"_s);
    EXPECT_DOUBLE_EQ(stockOfA(), 9);
}

// Annulling a credit note takes the stock note of its returned goods away without asking.
TEST_F(DocumentRemovalTest, AnnullingACreditNoteDeletesItsStockNote) {
    MakeFrame();
    addSale(100, 0, 500, 2, 40);
    addSale(100, 2, 501, -1, 41);
    choose(100, 2);
    run(cmd::AnnulInvoice, {mb::IdYes});
    EXPECT_EQ(recorder().texts(), (QStringList{u"Потвърждавате ли анулирането на този документ?"_s,
                                               u"Фактурата беше анулирана успешно."_s}));
    EXPECT_EQ(invoiceRows(100), (QStringList{u"0:0"_s, u"2:1"_s}));
    EXPECT_EQ(noteLink(501), QString());
    EXPECT_EQ(noteLink(500), u"1/100"_s);
    EXPECT_DOUBLE_EQ(stockOfA(), 8);
}

// An invoice made from several stock notes names none of them: each is released, nothing is asked.
TEST_F(DocumentRemovalTest, DeletingACollectiveInvoiceReleasesEveryNote) {
    MakeFrame();
    addSale(400, 0, 800, 1, 60);
    TestDocument::StockNote(801)
        .Store(1)
        .Set("invoiced", 1)
        .Set("invoice_id", 400)
        .Line(TestDocumentLine(u"A"_s).Quantity(1).Store(1).Set("invoiced", 1).Set("invoice_id", 400))
        .Insert(db());
    choose(400);
    run(cmd::DeleteInvoices, {mb::IdYes});
    EXPECT_EQ(recorder().texts(), (QStringList{ConfirmDeletion, Deleted}));
    EXPECT_EQ(noteLink(800), u"0/0"_s);
    EXPECT_EQ(noteLink(801), u"0/0"_s);
    EXPECT_EQ(cashInvoice(60), u"0"_s);
    EXPECT_EQ(invoiceRows(400), QStringList());
}

// A document the browser offered but another window or workstation deleted meanwhile is not
// reported as deleted (or annulled): every deletion finds it gone inside its transaction and
// refuses it with the gone record's text, as a re-save of it would, and says nothing else.
TEST_F(DocumentRemovalTest, ADocumentDeletedMeanwhileIsRefusedWithTheGoneRecordsText) {
    const auto gone = [](const QString& subject, const QString& deleted) {
        return subject + u" вече не съществува в базата данни ("_s + deleted +
               u" е междувременно).\n\nОперацията не е извършена."_s;
    };
    const QString document = gone(u"Документът"_s, u"изтрит"_s);
    const struct {
        int command;
        int docType; // as the browser names the chosen row; -1 none
        QString text;
    } cases[] = {
        {cmd::DeleteRequests, -1, gone(u"Заявката"_s, u"изтрита"_s)},
        {cmd::DeleteWarrantyCards, -1, gone(u"Гаранционната карта"_s, u"изтрита"_s)},
        {cmd::DeleteOffers, -1, gone(u"Офертата"_s, u"изтрита"_s)},
        {cmd::DeleteProformas, -1, document},
        {cmd::DeleteDeliveries, -1, gone(u"Доставката"_s, u"изтрита"_s)},
        {cmd::DeleteProductions, -1, gone(u"Документът за производство"_s, u"изтрит"_s)},
        {cmd::DeleteTransfers, -1, gone(u"Трансферът"_s, u"изтрит"_s)},
        {cmd::DeleteStockCounts, -1, gone(u"Ревизията"_s, u"изтрита"_s)},
        {cmd::DeleteStockNotes, -1, document},
        {cmd::DeleteInvoices, 0, document},
        {cmd::DeleteInvoices, -1, document},
        {cmd::DeleteDebitNotes, 1, document},
        {cmd::DeleteCreditNotes, 2, document},
    };
    MakeFrame();
    // Another sale of the same kinds stays as it was.
    addSale(100, 0, 500, 2, 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        choose(77, c.docType);
        run(c.command, {mb::IdYes});
        EXPECT_EQ(recorder().texts(), (QStringList{ConfirmDeletion, c.text}));
        EXPECT_EQ(invoiceRows(100), QStringList{u"0:0"_s});
        EXPECT_EQ(noteLink(500), u"1/100"_s);
        EXPECT_DOUBLE_EQ(stockOfA(), 9);
    }
    // An invoice annulled meanwhile elsewhere is not reported as annulled either.
    choose(77, 0);
    run(cmd::AnnulInvoice, {mb::IdYes});
    EXPECT_EQ(recorder().texts(),
              (QStringList{u"Потвърждавате ли анулирането на този документ?"_s, document}));
    EXPECT_EQ(invoiceRows(100), QStringList{u"0:0"_s});
}
