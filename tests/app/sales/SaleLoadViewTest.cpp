/*
 * Stores sale documents the way the save does and loads them back into the sale view by its keys
 * and its F6 menu, then compares the view's header fields, line cells and totals with what was
 * stored. Store runs the save statements and the transaction, and keeps the companion stock note
 * of each invoice, debit note and credit note in m_companionStockNotes. Choose installs a
 * DocumentBrowserHook that answers one number and records the mode the browser was asked in. Load
 * then sends the command, so Choose must come before Load. Other tests check what a failed,
 * refused or cancelled load leaves behind.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleDocumentReader.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "app/sales/st_sell_line_cells.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/sales/SaleKindsTestSupport.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sale_load {

// One stored line whose name, client code and description are built from the item code. The
// discount sum comes from the percent: 2 × 10 at 10% gives 2.00.
CDBStockSellEntry StoredLine(int seq, const QString& code, double quantity, double price, double discount) {
    CDBStockSellEntry line;
    line.seq_id = seq;
    line.sel_price = 1;
    line.item_code = code;
    line.item_name = u"Стока "_s + code;
    line.item_group = 1;
    line.item_units = u"бр."_s;
    line.quantity = quantity;
    line.price = price;
    line.discount = discount;
    line.discount_sum = quantity * price * discount / 100.0;
    line.vis_code = u"К-"_s + code;
    line.item_description = u"описание "_s + code;
    return line;
}

// The stored documents every loading case chooses from.
constexpr qint64 StockNoteNumber = 5;
// Debit and credit notes built by Input refer to this number through toInvoiceId.
constexpr qint64 InvoiceNumber = 20;
constexpr qint64 DebitNoteNumber = 21;
constexpr qint64 CreditNoteNumber = 22;
constexpr qint64 ProformaNumber = 30;
constexpr qint64 ReturnedGoodsNumber = 40;

class SaleLoadViewTest : public SaleViewFixture {
protected:
    // A and B cost 4.5 and 2, and these come back as the last cell of each loaded line except on a
    // proforma. Partner 7's current name differs from the document's copy, and its price kind is
    // 4, so a load shows which fields come from the copy and which from today's record. Bank
    // account 2 is the one Input names.
    void SetUp() override {
        UseStore();
        TestItem(u"A"_s).Group(1).Quantity(50).CostPrice(4.5).InStore(1, 50).Insert(doc());
        TestItem(u"B"_s).Group(1).Quantity(50).CostPrice(2).InStore(1, 50).Insert(doc());
        // The client as it is today: another name than the document's copy, and its price kind.
        TestPartner(7, u"Клиент днес"_s).Set("default_price", 4).Insert(doc());
        exec("INSERT INTO banks (id, name, branch, code, acc, hidden, defacc) "
             "VALUES (2, 'Bank', 'Varna', 'BNBGBGSF', 'BG80BNBG96611020345678', 0, 0);");
    }
    // The hook captures this, so it is removed before the fixture goes away.
    void TearDown() override {
        DocumentBrowserHook::Install({});
        SaleViewFixture::TearDown();
    }

    static SaleSaveInput Input(int kind, qint64 number) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = number;
        in.docDate = QDateTime(QDate(2026, 11, 3), QTime(10, 0));
        in.recvDate = QDateTime(QDate(2026, 11, 4), QTime(0, 0));
        in.payDate = QDateTime(QDate(2026, 11, 13), QTime(0, 0));
        in.taxEventDate = in.docDate;
        in.givenBy = u"Иван"_s;
        in.receivedBy = u"Петър"_s;
        in.compiledBy = u"Мария"_s;
        in.transportedBy = u"Спиди"_s;
        in.osnovanie = u"договор"_s;
        in.place = u"Варна"_s;
        in.partner.partner_id = 7;
        in.partner.partner_name = u"Клиент по документ"_s;
        in.partner.partner_city = u"Русе"_s;
        in.partner.partner_tax_id = u"BG123"_s;
        in.firm.firm_name = u"Фирма по документ"_s;
        in.firm.city = u"София"_s;
        in.firm.vat_value = 20.0;
        in.bankAccountId = 2;
        in.payBy = 1;
        in.storeId = 1;
        in.vatReason = u"чл. 113"_s;
        in.notes = u"бележка"_s;
        // The sums agree with the lines: 2 × 10 + 7.5 = 27.5, less the 2.0 discount gives 25.5
        // taxable, 20% VAT is 5.1, and the total is 30.6.
        in.sums = {27.5, 2.0, 25.5, 5.1, 30.6};
        in.lines = {StoredLine(1, u"A"_s, 2, 10, 10), StoredLine(2, u"B"_s, 1, 7.5, 0)};
        if (kind == SaleKind::DebitNote || kind == SaleKind::CreditNote) {
            in.toInvoiceId = InvoiceNumber;
            in.toInvoiceDate = in.docDate;
        }
        return in;
    }

    // Stores the document as the save does; answers its companion stock note (0 for none).
    qint64 Store(const SaleSaveInput& in) {
        // BuildNew takes a stock builder over these statements. Its list, which names the
        // companion stock note, runs as one transaction.
        SaleStockStatements stock(doc(), 2);
        const SaleSaveStatementList list =
            SaleSaveStatements::BuildNew(doc(), in, SaleSaveStatements::StockBuilder(doc(), stock));
        EXPECT_TRUE(list.ok);
        EXPECT_TRUE(RunSaleTransaction(doc().GetDB(), SaleSaveStatements::ForTransaction(list)));
        return list.stockNoteId;
    }

    // Every kind once; the returned goods are a stock note of negative lines with doc_type 2.
    void StoreEveryKind() {
        Store(Input(SaleKind::StockNote, StockNoteNumber));
        const std::pair<qint64, int> invoices[] = {
            {InvoiceNumber, SaleKind::Invoice},
            {DebitNoteNumber, SaleKind::DebitNote},
            {CreditNoteNumber, SaleKind::CreditNote},
        };
        for (const auto& [number, kind] : invoices)
            m_companionStockNotes[number] = Store(Input(kind, number));
        Store(Input(SaleKind::Proforma, ProformaNumber));
        // Returned goods: every amount with the minus sign, as credit notes are stored.
        Store(Input(SaleKind::StockNote, ReturnedGoodsNumber));
        // These WHERE clauses name 40 as a literal, so they must agree with ReturnedGoodsNumber.
        exec("UPDATE stokovi_main SET doc_type = 2, all_sum = -all_sum, discount_sum = -discount_sum, "
             "oblagaema_sum = -oblagaema_sum, vat_sum = -vat_sum, total_sum = -total_sum WHERE doc_id = 40;");
        exec("UPDATE stokovi_items SET quantity = -quantity, price = -price, discount = -discount, "
             "discount_sum = -discount_sum, end_price = -end_price WHERE doc_id = 40;");
    }

    // The browser answers the number (and the row's doc_type) and records the modes it was asked in.
    void Choose(qint64 number, int docType = -1) {
        // Each call replaces the previous hook. The answer carries the number and the given
        // doc_type, or -1 when the case gives none.
        DocumentBrowserHook::Install(
            [this, number, docType](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
                m_modes.append(request.mode);
                return QList<ChosenDocument>{{number, QDateTime(QDate(2026, 11, 3), QTime(0, 0)), docType}};
            });
    }

    // A loading command by its key, or by its entry in the F6 menu (0 to 4).
    void Load(QKeyCombination key, int menuEntry) {
        // A negative entry means the key itself is pressed in the line list.
        if (menuEntry < 0) {
            QTest::keyClick(m_view->LineList(), key.key(), key.keyboardModifiers());
            return;
        }
        QTest::keyClick(m_view->LineList(), Qt::Key_F6);
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Entry n takes n + 1 Down presses; for example, entry 2 (the credit note) takes three.
        for (int down = 0; down <= menuEntry; ++down)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the entry runs once the menu has returned
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }

    // All st_sell_line_cells::Count cells of one row, in cell order, so a whole line compares as
    // one list.
    QStringList Cells(int row) const {
        QStringList cells;
        for (int cell = 0; cell < st_sell_line_cells::Count; ++cell)
            cells.append(m_view->m_lines.GetCell(row, cell));
        return cells;
    }

    // The companion stock note of each stored invoice, debit and credit note.
    QHash<qint64, qint64> m_companionStockNotes;
    // The browser modes in the order the hook was asked. The list stays empty when no browser
    // opened.
    QList<int> m_modes;
};

} // namespace sale_load

using namespace sale_load;

TEST_F(SaleLoadViewTest, EveryKindOpensAsStoredThroughItsCommand) {
    StoreEveryKind();
    // Each case gives the number the browser answers and the doc_type it reports, the command, the
    // mode the browser must be asked in, and the kind and negative-lines flag the view must show.
    // Ctrl+F6 asks in mode 1 and Alt+F6 in mode 3; menu entries 2, 3 and 4 ask in modes 13, 12 and
    // 4.
    const struct {
        const char* name;
        qint64 number;
        QKeyCombination key;
        int menuEntry;
        int chosenDocType;
        int mode;
        int kind;
        int negativeLines;
    } cases[] = {
        {"stock note by Ctrl+F6", StockNoteNumber, Qt::CTRL | Qt::Key_F6, -1, -1, 1, SaleKind::StockNote, 0},
        {"returned goods by Ctrl+F6", ReturnedGoodsNumber, Qt::CTRL | Qt::Key_F6, -1, -1, 1,
         SaleKind::ReturnedGoods, 1},
        {"invoice by Alt+F6", InvoiceNumber, Qt::ALT | Qt::Key_F6, -1, 0, 3, SaleKind::Invoice, 0},
        {"credit note by Alt+F6, kind looked up", CreditNoteNumber, Qt::ALT | Qt::Key_F6, -1, -1, 3,
         SaleKind::CreditNote, 0},
        {"debit note by Alt+F6, kind from the browser", DebitNoteNumber, Qt::ALT | Qt::Key_F6, -1, 1, 3,
         SaleKind::DebitNote, 0},
        {"credit note from the menu", CreditNoteNumber, {}, 2, 2, 13, SaleKind::CreditNote, 0},
        {"debit note from the menu", DebitNoteNumber, {}, 3, 1, 12, SaleKind::DebitNote, 0},
        {"proforma from the menu", ProformaNumber, {}, 4, -1, 4, SaleKind::Proforma, 0},
    };
    // One view loads every case in turn, each load taking the place of the last.
    Open();
    MessageRecorder messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_modes.clear();
        Choose(c.number, c.chosenDocType);
        Load(c.key, c.menuEntry);
        // Each load must show no message and make exactly one browser request.
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(m_modes, QList<int>{c.mode});
        CSellDlg& view = *m_view;
        EXPECT_EQ(view.m_docType, c.kind);
        EXPECT_EQ(view.m_isNew, 0);
        EXPECT_EQ(view.m_docId, c.number);
        // The number label is the formatted number followed by one space.
        EXPECT_EQ(view.NumberLabel()->text(), GetDocIDAsString(c.number, 0) + u' ');
        // Only the returned goods, stored with negative lines, set this flag.
        EXPECT_EQ(view.m_negativeLines, c.negativeLines);

        // The stored copies: the client and firm as on the document, the client's price kind today.
        EXPECT_EQ(view.m_partner.partner_id, 7);
        // The name and tax id come from the document's copy, while the price kind 4 comes from
        // today's partner record.
        EXPECT_EQ(view.ClientLabel()->text(), u"Клиент по документ"_s);
        EXPECT_EQ(view.m_partner.partner_tax_id, u"BG123"_s);
        EXPECT_EQ(view.m_partner.default_price, 4);
        EXPECT_EQ(view.m_firm.firm_name, u"Фирма по документ"_s);
        EXPECT_EQ(view.m_bankAccount.id, 2);
        EXPECT_EQ(view.m_bankAccount.acc, u"BG80BNBG96611020345678"_s);
        EXPECT_EQ(view.m_compiledBy, u"Мария"_s);
        EXPECT_EQ(view.m_receivedBy, u"Петър"_s);
        EXPECT_EQ(view.m_notes, u"бележка"_s);
        EXPECT_EQ(view.m_payBy, 1);
        EXPECT_EQ(view.m_docDate.date(), QDate(2026, 11, 3));
        EXPECT_EQ(view.m_payDate.date(), QDate(2026, 11, 13));
        if (c.kind == SaleKind::DebitNote || c.kind == SaleKind::CreditNote) {
            EXPECT_EQ(view.m_toInvoiceId, InvoiceNumber);
            EXPECT_EQ(view.m_toInvoiceDate.date(), QDate(2026, 11, 3));
        }

        // Credit notes and returned goods are stored negative and shown positive.
        EXPECT_DOUBLE_EQ(view.m_allSum, 27.5);
        EXPECT_DOUBLE_EQ(view.m_taxBase, 25.5);
        EXPECT_DOUBLE_EQ(view.m_vatSum, 5.1);
        EXPECT_DOUBLE_EQ(view.m_totalSum, 30.6);
        ASSERT_EQ(view.m_lines.LineCount(), 2);
        const bool proforma = c.kind == SaleKind::Proforma;
        // The cells run: code, name, units, quantity, price, discount, value (2 × 10 less 10% =
        // 18.00), client code, description, sequence, the 1s of sel_price and group, and cost. A
        // proforma has no client code and a cost of 0.
        EXPECT_EQ(Cells(0), (QStringList{u"A"_s, u"Стока A"_s, u"бр."_s, u"2"_s, u"10.00"_s, u"10"_s,
                                         u"18.00"_s, proforma ? QString() : u"К-A"_s, u"описание A"_s, u"1"_s,
                                         u"1"_s, u"1"_s, proforma ? u"0"_s : u"4.5"_s}));
        EXPECT_EQ(Cells(1), (QStringList{u"B"_s, u"Стока B"_s, u"бр."_s, u"1"_s, u"7.50"_s, u"0"_s, u"7.50"_s,
                                         proforma ? QString() : u"К-B"_s, u"описание B"_s, u"2"_s, u"1"_s,
                                         u"1"_s, proforma ? u"0"_s : u"2"_s}));
        // Sequences 1 and 2 were loaded, so the next new line takes 3.
        EXPECT_EQ(view.GetNextLineSeqId(), 3);
        EXPECT_FALSE(view.HasUnsavedData());

        // After Alt+F6 the note names the stock note stored with the document.
        const bool invoiceLoad = c.menuEntry < 0 && c.key.keyboardModifiers() == Qt::AltModifier;
        // Only a load by Alt+F6 fills the note's doc_id, with the stock note that Store returned;
        // the menu loads leave it 0.
        EXPECT_EQ(view.m_noteInfo.doc_id, invoiceLoad ? m_companionStockNotes.value(c.number) : 0);
        EXPECT_EQ(view.LineList()->currentIndex().row(), 0);
    }
}

TEST_F(SaleLoadViewTest, AStoredLineOfNegativeQuantityTurnsTheSignsFromThatLineOn) {
    // item_code .. end_price, vis_code, seq_id, sel_price, item_group, item_description, cost
    const QStringList stored[] = {
        {u"A"_s,
         u"a"_s,
         u"бр."_s,
         u"2"_s,
         u"10"_s,
         u"0"_s,
         u"20"_s,
         {},
         u"1"_s,
         u"1"_s,
         u"1"_s,
         {},
         u"4.5"_s},
        {u"B"_s,
         u"b"_s,
         u"бр."_s,
         u"-1"_s,
         u"-7.5"_s,
         u"-5"_s,
         u"-7.125"_s,
         {},
         u"2"_s,
         u"1"_s,
         u"1"_s,
         {},
         u"2"_s},
        {u"C"_s, u"c"_s, u"бр."_s, u"3"_s, u"1"_s, u"0"_s, u"3"_s, {}, u"3"_s, u"1"_s, u"1"_s, {}, u"0.5"_s},
    };
    // Row B's quantity of -1 turns the flag on, so B shows its figures positive, with 7.125 shown
    // as 7.13. Row C, stored positive, then shows its 3.00 as -3.00.
    const QStringList expected[] = {
        {u"2"_s, u"10.00"_s, u"0"_s, u"20.00"_s},
        {u"1"_s, u"7.50"_s, u"5"_s, u"7.13"_s},
        {u"3"_s, u"1.00"_s, u"0"_s, u"-3.00"_s},
    };
    int negativeLines = 0;
    for (int i = 0; i < 3; ++i) {
        // negativeLines is carried from call to call through the pointer, so it starts at 0 and
        // keeps its value from row B on.
        const st_sell_line_cells line = SaleDocumentReader::LineCells(stored[i], 2, &negativeLines);
        EXPECT_EQ((QStringList{line[st_sell_line_cells::Quantity], line[st_sell_line_cells::Price],
                               line[st_sell_line_cells::Discount], line[st_sell_line_cells::Value]}),
                  expected[i])
            << i;
        EXPECT_EQ(negativeLines, i == 0 ? 0 : 1);
    }
}

TEST_F(SaleLoadViewTest, AFailedLoadLeavesANewEmptyDocument) {
    StoreEveryKind();
    // Each case either damages the database or asks for a number that is not stored. The dropped
    // tables stay dropped for the cases after it.
    const struct {
        const char* name;
        QByteArray damage;
        qint64 number;
        QKeyCombination key;
        int kind;
        QString message; // empty: the engine's error, reported with the error icon
    } cases[] = {
        {"lines unreadable",
         "DROP TABLE invoices_items;",
         InvoiceNumber,
         Qt::ALT | Qt::Key_F6,
         SaleKind::Invoice,
         {}},
        {"client copy unreadable",
         "DROP TABLE proforms_partners;",
         ProformaNumber,
         {},
         SaleKind::Proforma,
         {}},
        {"no such document",
         {},
         99,
         Qt::CTRL | Qt::Key_F6,
         SaleKind::StockNote,
         u"Документ № 0000000099 не е намерен."_s},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A document shown first: the failed load must not leave it, nor half of the other.
        Choose(StockNoteNumber);
        Load(Qt::CTRL | Qt::Key_F6, -1);
        ASSERT_EQ(m_view->m_isNew, 0);
        if (!c.damage.isEmpty())
            exec(c.damage);
        MessageRecorder messages;
        Choose(c.number, 0);
        // The proforma is loaded from menu entry 4; the other cases use their key.
        Load(c.key, c.kind == SaleKind::Proforma ? 4 : -1);
        ASSERT_EQ(messages.count(), 1);
        if (c.message.isEmpty())
            EXPECT_EQ(messages.last().flags & mb::IconMask, unsigned(mb::IconError));
        else
            EXPECT_EQ(messages.last().text, c.message);
        // The view is left as a new document of the kind the command loads, with no lines, no
        // client and no unsaved data.
        EXPECT_EQ(m_view->m_isNew, 1);
        EXPECT_EQ(m_view->m_docType, c.kind);
        EXPECT_EQ(m_view->m_lines.LineCount(), 0);
        EXPECT_EQ(m_view->m_partner.partner_id, 0);
        EXPECT_EQ(m_view->ClientLabel()->text(), QString());
        EXPECT_NE(m_view->m_docId, c.number);
        EXPECT_FALSE(m_view->HasUnsavedData());
    }
}

TEST_F(SaleLoadViewTest, ARefusalACancelledBrowserOrNoToUnsavedLinesChangesNothing) {
    StoreEveryKind();
    Open();
    MessageRecorder messages;
    Choose(StockNoteNumber);

    // Without the listed right, the command refuses before any browser opens, so no mode is
    // recorded. The rights are then given back.
    LoginWithoutRights(doc(), {63});
    Load(Qt::CTRL | Qt::Key_F6, -1);
    EXPECT_EQ(messages.texts(), QStringList{kSaleRefusal});
    EXPECT_TRUE(m_modes.isEmpty());
    LoginWithoutRights(doc(), {});

    // A line put straight into the store and shown makes the document unsaved. Answering No to the
    // question keeps the line and opens no browser.
    st_sell_line_cells unsaved;
    unsaved.Reset();
    unsaved[st_sell_line_cells::Code] = u"A"_s;
    m_view->m_lines.InsertRow(unsaved);
    m_view->RefreshLines();
    messages.clear();
    messages.pushAnswer(mb::IdNo);
    Load(Qt::CTRL | Qt::Key_F6, -1);
    EXPECT_EQ(messages.texts(), QStringList{kSaleUnsavedData});
    EXPECT_TRUE(m_modes.isEmpty());
    EXPECT_EQ(m_view->m_isNew, 1);
    EXPECT_EQ(m_view->m_lines.LineCount(), 1);

    // This browser returns no document, as when it is cancelled. After Yes it is asked in mode 1,
    // and the new document keeps its line.
    DocumentBrowserHook::Install([this](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
        m_modes.append(request.mode);
        return QList<ChosenDocument>{};
    });
    messages.clear();
    messages.pushAnswer(mb::IdYes);
    Load(Qt::CTRL | Qt::Key_F6, -1);
    EXPECT_EQ(m_modes, QList<int>{1});
    EXPECT_EQ(m_view->m_isNew, 1);
    EXPECT_EQ(m_view->m_lines.LineCount(), 1);
}

TEST_F(SaleLoadViewTest, AnInvoiceAndACreditNoteOfOneNumberOpenWithTheirOwnHeaders) {
    SaleSaveInput invoice = Input(SaleKind::Invoice, InvoiceNumber);
    invoice.compiledBy = u"Фактурист"_s;
    Store(invoice);
    SaleSaveInput credit = Input(SaleKind::CreditNote, InvoiceNumber); // corrects the invoice
    credit.compiledBy = u"Кредитор"_s;
    Store(credit);
    Open();
    // The doc_type the browser reports picks between the two documents: 0 gives the invoice and 2
    // the credit note, each with its own compiler and invoice reference.
    const struct {
        int chosenDocType;
        int kind;
        qint64 toInvoiceId;
        QString compiledBy;
    } cases[] = {
        {0, SaleKind::Invoice, 0, u"Фактурист"_s},
        {2, SaleKind::CreditNote, InvoiceNumber, u"Кредитор"_s},
    };
    for (const auto& c : cases) {
        Choose(InvoiceNumber, c.chosenDocType);
        Load(Qt::ALT | Qt::Key_F6, -1);
        EXPECT_EQ(m_view->m_docType, c.kind);
        EXPECT_EQ(m_view->m_toInvoiceId, c.toInvoiceId);
        EXPECT_EQ(m_view->m_compiledBy, c.compiledBy);
    }
}

// An invoice, its debit note and its credit note stored under one number by the save (the debit note
// right after the invoice): Alt+F6 opens each with its own stock note and lines, and the invoice,
// no collective invoice, prints the number of its stock note.
TEST_F(SaleLoadViewTest, EachDocumentOfASharedNumberOpensWithItsOwnStockNoteAndLinesAndPrintsIt) {
    const qint64 invoiceNote = Store(Input(SaleKind::Invoice, InvoiceNumber));
    SaleSaveInput debit = Input(SaleKind::DebitNote, InvoiceNumber);
    debit.lines = {StoredLine(1, u"B"_s, 3, 7.5, 0)};
    const qint64 debitNote = Store(debit);
    SaleSaveInput credit = Input(SaleKind::CreditNote, InvoiceNumber);
    credit.lines = {StoredLine(1, u"A"_s, 1, 10, 0)};
    const qint64 creditNote = Store(credit);
    // Stock note numbers are allowed on the print, invoices need codes, and print mode 0 is used
    // for the print at the end.
    CBrinvastelDoc::SetAllowPrintingOfStockNoteNumber(1);
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(0);
    Profile::WriteInt(Profile::SessionData, u"SellsPrintMode"_s, 0);
    Open();
    // The invoice is loaded last, so it is the document the final print shows.
    const struct {
        int chosenDocType;
        int kind;
        qint64 stockNote;
        QString lines;
    } cases[] = {
        {1, SaleKind::DebitNote, debitNote, u"B|3"_s},
        {2, SaleKind::CreditNote, creditNote, u"A|1"_s},
        {0, SaleKind::Invoice, invoiceNote, u"A|2 B|1"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        MessageRecorder messages;
        Choose(InvoiceNumber, c.chosenDocType);
        Load(Qt::ALT | Qt::Key_F6, -1);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(m_view->m_docType, c.kind);
        EXPECT_EQ(m_view->m_noteInfo.doc_id, c.stockNote);
        // Each document is a single note, not a collective one.
        EXPECT_EQ(m_view->m_noteInfo.single_note, 1);
        QStringList lines;
        for (int row = 0; row < m_view->m_lines.LineCount(); ++row)
            lines.append(Cells(row).mid(0, 1).join(QString()) + u'|' + Cells(row).value(3));
        EXPECT_EQ(lines.join(u' '), c.lines);
    }
    QStringList pages;
    {
        // The hook renders each printed view to its own PDF in the temp folder and keeps the text
        // of its first page. The hook is removed when this scope ends.
        ScopedHook printer(ProgramPrinter::SetPrintHook, [&](PrintableView& view, const QString&) {
            pages.append(
                PdfText::PrintAndRead(view, tempPath() + u"/print%1.pdf"_s.arg(pages.size())).value(0));
            return true;
        });
        QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    }
    ASSERT_FALSE(pages.isEmpty());
    // The invoice's page must name its own stock note, not the stock note of the debit or credit
    // note.
    EXPECT_TRUE(pages[0].contains(u"КЪМ СТОКОВА РАЗПИСКА № "_s + GetDocIDAsString(invoiceNote, 0)))
        << pages[0].toStdString();
}

// The payment methods are one Tab stop, the method the document shows, whoever chose it: the
// operator by the arrows, or the program for a new or a loaded document. Tab and Shift+Tab, each
// round the view from the line list, stop on it and on no other method.
TEST_F(SaleLoadViewTest, KeyboardStopsOnThePaymentTheDocumentShowsWhoeverChoseIt) {
    KeyboardConventions::Install();
    SaleSaveInput paidByCard = Input(SaleKind::Invoice, InvoiceNumber);
    paidByCard.payBy = CSellDlg::PayCard;
    Store(paidByCard);
    const struct {
        const char* name;
        bool cardByArrow; // the operator first chooses "С карта" by the arrow
        QKeyCombination key;
        int shown;
    } cases[] = {
        {"a new stock note by Ctrl+F7", true, Qt::CTRL | Qt::Key_F7, CSellDlg::IdcPayCash},
        {"a new invoice by Alt+F7", true, Qt::ALT | Qt::Key_F7, CSellDlg::IdcPayCash},
        {"an invoice paid by card by Alt+F6", false, Qt::ALT | Qt::Key_F6, CSellDlg::IdcPayCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        QList<QWidget*> methods;
        for (const int id : {CSellDlg::IdcPayCash, CSellDlg::IdcPayCard, CSellDlg::IdcPayBankTransfer,
                             CSellDlg::IdcPayCashOnDelivery})
            methods.append(control<QWidget>(id));
        // The methods Tab (or Shift+Tab) stops on in one round from the line list.
        const auto stopsOfARound = [&](Qt::KeyboardModifiers modifiers) {
            QList<QWidget*> stops;
            m_view->LineList()->setFocus();
            // The 200 presses bound the round in case the focus never comes back to the line list.
            for (int press = 0; press < 200; ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                QWidget* focus = QApplication::focusWidget();
                if (focus == m_view->LineList())
                    break;
                // Each method is kept once, in the order it is first reached.
                if (methods.contains(focus) && !stops.contains(focus))
                    stops.append(focus);
            }
            return stops;
        };
        // A fresh view stops only on cash.
        ASSERT_EQ(stopsOfARound(Qt::NoModifier), QList<QWidget*>{control<QWidget>(CSellDlg::IdcPayCash)});
        if (c.cardByArrow) {
            m_view->LineList()->setFocus();
            // The first Tab from the line list must land on cash; Right then chooses card.
            QTest::keyClick(m_view->LineList(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(CSellDlg::IdcPayCash));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            ASSERT_EQ(m_view->m_payBy, CSellDlg::PayCard);
        }
        // The hook is installed for every case, but the F7 cases make a new document instead of
        // loading one.
        Choose(InvoiceNumber, 0);
        Load(c.key, -1);
        ASSERT_TRUE(control<QAbstractButton>(c.shown)->isChecked());
        EXPECT_EQ(stopsOfARound(Qt::NoModifier), QList<QWidget*>{control<QWidget>(c.shown)});
        EXPECT_EQ(stopsOfARound(Qt::ShiftModifier), QList<QWidget*>{control<QWidget>(c.shown)});
        // The view is destroyed so that the next case's Open builds a new one.
        m_view.reset();
    }
}

// An invoice (H1, F1: 20.00), its debit note (G2 x 3: 6.00) and its credit note saved under one
// number, the credit note with a line typed with the quantity 0 or a correction line typed
// negative: Alt+F6 opens each document with the lines its own save wrote and their sum.
TEST_F(SaleLoadViewTest, ACreditNoteLineOfQuantity0OrACorrectionLineStaysWithTheCreditNote) {
    for (const char* code : {"H1", "F1", "G2", "F2", "F3", "F4"})
        TestItem(QString::fromLatin1(code)).Quantity(50).CostPrice(1).InStore(1, 50).Insert(doc());
    // Each document's sums all equal its line total, with no discount and no VAT.
    const auto documents = [](int kind, QList<CDBStockSellEntry> lines, double sum) {
        SaleSaveInput in = Input(kind, InvoiceNumber);
        in.sums = {sum, 0, sum, 0, sum};
        in.lines = lines;
        return in;
    };
    Open();
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "a correction line" : "a line of quantity 0");
        // The invoice tables are emptied so that each pass stores its three documents under
        // InvoiceNumber from scratch.
        exec("DELETE FROM invoices_main; DELETE FROM invoices_items; DELETE FROM invoices_partners; DELETE "
             "FROM "
             "invoices_firmdata;");
        Store(documents(SaleKind::Invoice,
                        {StoredLine(1, u"H1"_s, 1, 12, 0), StoredLine(2, u"F1"_s, 2, 4, 0)}, 20));
        Store(documents(SaleKind::DebitNote, {StoredLine(1, u"G2"_s, 3, 2, 0)}, 6));
        // The credit note holds F2 at 5.00 plus either F3 (-1 × 2 = -2.00) for a sum of 3.00, or
        // F4 (0 × 3 = 0.00) for a sum of 5.00.
        Store(documents(SaleKind::CreditNote,
                        {StoredLine(1, u"F2"_s, 1, 5, 0),
                         correction ? StoredLine(2, u"F3"_s, -1, 2, 0) : StoredLine(2, u"F4"_s, 0, 3, 0)},
                        correction ? 3 : 5));
        const struct {
            int docType;
            QString lines; // code and line value of each line, then the sum and the total shown
        } cases[] = {
            {0, u"H1 12.00, F1 8.00 = 20.00 20.00"_s},
            {1, u"G2 6.00 = 6.00 6.00"_s},
            {2, correction ? u"F2 5.00, F3 -2.00 = 3.00 3.00"_s : u"F2 5.00, F4 0.00 = 5.00 5.00"_s},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.docType);
            MessageRecorder messages;
            Choose(InvoiceNumber, c.docType);
            Load(Qt::ALT | Qt::Key_F6, -1);
            EXPECT_EQ(messages.texts(), QStringList());
            QStringList lines;
            for (int row = 0; row < m_view->m_lines.LineCount(); ++row)
                lines.append(Cells(row).value(0) + u' ' + Cells(row).value(6));
            EXPECT_EQ(lines.join(u", "_s) + u" = "_s + m_view->TotalsList()->GetItemText(0, 1) + u' ' +
                          m_view->TotalsList()->GetItemText(4, 1),
                      c.lines);
        }
    }
}
