/*
 * Runs the F7 conversions of the sale view from start to finish. Each test stores source documents
 * in the test database and opens the view. Choose makes the fake browser answer with a chosen
 * number, Convert runs a menu entry, and the test then reads the view's fields, lines and totals.
 * MessageRecorder answers message boxes in the order the answers were pushed and records their
 * texts, so each expected list also fixes the order of the questions. m_modes records every
 * browser request, which shows whether a conversion reached the browser at all.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/CEnterDocIdDateDlg.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/st_sell_line_cells.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/sales/SaleConversionTestSupport.h"
#include "tests/app/sales/SaleKindsTestSupport.h"
#include "tests/app/sales/SalesTestKeys.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sale_conversion {

// Message texts are compared exactly, including the CR-LF pairs, so a wording change in the
// program must be copied into these constants.
const QString kFirmQuestion =
    u"Данните на доставчика в оригиналния документ се различават от актуалните фирмени "
    u"данни.\r\n\r\nДа се приложат ли актуалните данни?"_s;
const QString kSourceQuestion =
    u"Желаете ли да изберете фактурата, към която ще издавате кредитното известие от "
    u"списъка на издадените фактури или ще въведете информацията ръчно?"_s;
const QString kLinesQuestion = u"Извличане и попълване на артикулите от оригиналната фактура?"_s;

class SaleConversionViewTest : public SaleConversionFixture {
protected:
    void SetUp() override {
        UseStore();
        // Equal items are joined only while this option is on. The stock-note test relies on it to
        // merge its two lines of item A.
        Profile::WriteInt(Profile::Settings, OptionKeys::kAutoJoinEqualItems.key, 1);
        // The client as it is today.
        TestPartner(7, u"Клиент днес"_s)
            .Mol(u"Управител"_s)
            .DefaultDiscount(12)
            .Set("responsible_person", u"Отговорник"_s)
            .Set("partner_prefer_payment", 1)
            .Insert(doc());
        // Account 2 is the one that StoredFirm's copies point to. Account 3 is the default
        // account, which a debit note paid by transfer takes.
        exec(
            "INSERT INTO banks (id, name, branch, code, acc, hidden, defacc) "
            "VALUES (2, 'Stored', 'Varna', 'B1', 'BG02', 0, 0), (3, 'Default', 'Ruse', 'B2', 'BG03', 0, 1);");
    }
    // Reads the shown text of every cell in every row, up to st_sell_line_cells::Count. A
    // comparison therefore covers all columns and fails if a column is added or reordered.
    QList<QStringList> Lines() const {
        QList<QStringList> lines;
        for (int row = 0; row < m_view->m_lines.LineCount(); ++row) {
            QStringList cells;
            for (int cell = 0; cell < st_sell_line_cells::Count; ++cell)
                cells.append(m_view->m_lines.GetCell(row, cell));
            lines.append(cells);
        }
        return lines;
    }

    // The stored firm copy of a source: another name than the firm's, stored bank account 2.
    void StoredFirm(const char* table, qint64 number) {
        // The firm name differs from the current firm's, so a conversion that compares stored and
        // current firm data finds a difference.
        exec(QByteArray("INSERT INTO ") + table +
             " (doc_id, firm_name, firm_city, firm_vat_reg, firm_vat_value, firm_bank_id) VALUES (" +
             QByteArray::number(number) + ", '" + ToAnsi(u"Стара фирма"_s) + "', 'Varna', 1, 20, 2);");
    }
};

// Line A carries its own 3 % discount, which the conversion drops. The proforma's stored firm copy
// differs from the current firm, so one question is expected.
TEST_F(SaleConversionViewTest, InvoiceForProformaTakesEveryLineGrossUnderTheDocumentDiscount) {
    TestDocument::Proforma(30)
        .PartnerId(7)
        .PartnerName(u"Клиент по проформа"_s)
        .Discount(5)
        .Set("given_by", u"Иван"_s)
        .Set("received_by", u"Петър"_s)
        .Set("osnovanie", u"договор"_s)
        .Set("pay_by", 1)
        .Set("invoiced", 0)
        .Set("invoice_id", 0)
        .Set("notes", u"бележка на проформата"_s)
        .Line(Line(1, u"A"_s, 2, 10).Discount(3))
        .Line(Line(2, u"B"_s, 1, 20))
        .Insert(doc());
    StoredFirm("proforms_firmdata", 30);
    Open();
    // Kept so the test can check that the conversion leaves the compiled-by value as the view had
    // it.
    const QString compiledBefore = m_view->m_compiledBy;
    // Pushed answers are used up in the order the questions come, so a missing or extra question
    // shifts every later answer.
    MessageRecorder messages;
    messages.pushAnswer(mb::IdNo); // keep the proforma's firm data
    Choose(30);
    Convert(InvoiceForProforma);

    // The browser is asked exactly once, in the mode this conversion uses.
    EXPECT_EQ(m_modes, QList<int>{4});
    EXPECT_EQ(messages.texts(), QStringList{kFirmQuestion});
    CSellDlg& view = *m_view;
    EXPECT_EQ(view.m_docType, SaleKind::Invoice);
    EXPECT_EQ(view.m_isNew, 1);
    EXPECT_EQ(view.m_toInvoiceId, 30);
    EXPECT_EQ(view.m_partner.partner_id, 7);
    EXPECT_EQ(view.ClientLabel()->text(), u"Клиент по проформа"_s);
    EXPECT_EQ(view.m_givenBy, u"Иван"_s);
    EXPECT_EQ(view.m_receivedBy, u"Петър"_s);
    EXPECT_EQ(view.m_osnovanie, u"договор"_s);
    EXPECT_EQ(view.m_payBy, 1);
    EXPECT_EQ(view.m_compiledBy, compiledBefore);
    // The proforma's notes are not carried over, while a credit note with lines does copy the
    // invoice's notes.
    EXPECT_EQ(view.m_notes, QString());
    EXPECT_EQ(view.m_firm.firm_name, u"Стара фирма"_s);
    EXPECT_EQ(view.m_bankAccount.id, 2);
    // The new invoice is dated today and gets the next number. With no invoice stored, that number
    // is 1, shown padded to ten digits with a trailing space.
    EXPECT_EQ(view.m_docDate.date(), QDate::currentDate());
    EXPECT_EQ(view.m_docId, 1);
    EXPECT_EQ(view.NumberLabel()->text(), u"0000000001 "_s);
    // Every line gross, no discount of its own; the document discount 5 % gives the amounts.
    EXPECT_EQ(Lines(), (QList<QStringList>{{u"A"_s, u"Стока A"_s, u"бр."_s, u"2"_s, u"10.00"_s, u"0"_s,
                                            u"20.00"_s, u""_s, u""_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s},
                                           {u"B"_s, u"Стока B"_s, u"бр."_s, u"1"_s, u"20.00"_s, u"0"_s,
                                            u"20.00"_s, u""_s, u""_s, u"2"_s, u"1"_s, u"1"_s, u"0"_s}}));
    EXPECT_EQ(view.m_discountPercent, 5.0);
    // Worked example: 2 × 10.00 + 1 × 20.00 = 40.00; 5 % of that is 2.00, which leaves a tax base
    // of 38.00.
    EXPECT_EQ(view.GetSum(), 40.0);
    EXPECT_EQ(view.GetDiscount(), 2.0);
    EXPECT_EQ(view.GetTaxBase(), 38.0);

    // Again, the lines in the view given up: Yes to the question takes the firm's current data.
    const QString unsaved = LoadMyString(ProgramString::UnsavedDataWillBeLost);
    // The view now holds two lines, so the unsaved-data warning comes first. Yes gives up the
    // lines, then Yes to the firm question takes the current firm data.
    messages.clear();
    messages.pushAnswer(mb::IdYes);
    messages.pushAnswer(mb::IdYes);
    Convert(InvoiceForProforma);
    EXPECT_EQ(messages.texts(), (QStringList{unsaved, kFirmQuestion}));
    EXPECT_EQ(view.m_firm.firm_name, view.m_firmCurrent.firm_name);

    // A proforma that an earlier save marked invoiced may be invoiced again: the mark refuses nothing.
    exec("UPDATE proforms_main SET invoiced = 1, invoice_id = 44 WHERE doc_id = 30;");
    messages.clear();
    messages.pushAnswer(mb::IdYes);
    messages.pushAnswer(mb::IdNo);
    // Yes gives up the lines and No keeps the stored firm data. The marked proforma still yields
    // both lines and its number as the source.
    Convert(InvoiceForProforma);
    EXPECT_EQ(messages.texts(), (QStringList{unsaved, kFirmQuestion}));
    EXPECT_EQ(view.m_docType, SaleKind::Invoice);
    EXPECT_EQ(view.m_toInvoiceId, 30);
    EXPECT_EQ(view.m_lines.LineCount(), 2);
}

TEST_F(SaleConversionViewTest, InvoiceForStockNoteTakesTheLinesNotYetInvoicedJoiningEqualOnes) {
    TestDocument::StockNote(5)
        .PartnerId(7)
        .PartnerName(u"Клиент по разписка"_s)
        .Set("transported_by", u"Спиди"_s)
        .Set("pay_dt", u"2026-11-20"_s)
        .Set("invoiced", 0)
        .Line(Line(1, u"A"_s, 2, 10).Discount(10).Set("vis_code", u"K-A"_s).CostPrice(4.5))
        .Line(Line(2, u"A"_s, 3, 10).Discount(10).Set("vis_code", u"K-A"_s).CostPrice(4.5))
        .Line(Line(3, u"B"_s, 1, 7).Set("invoiced", 1).Set("invoice_id", 9))
        .Insert(doc());
    // A stock note of type 2 with a negative quantity is the returned-goods case, which this
    // conversion refuses.
    TestDocument::StockNote(6).Type(2).Line(Line(1, u"A"_s, -1, 10)).Insert(doc());
    Open();
    // The stored firm copy repeats the current firm data field by field, so no firm question is
    // asked. It is written after Open because it reads m_firmCurrent.
    exec("INSERT INTO stokovi_firmdata (doc_id, firm_name, firm_city, firm_address, firm_mol, firm_tax_id, "
         "firm_bulstat, firm_vat_reg, firm_vat_value) VALUES (5, '" +
         ToAnsi(m_view->m_firmCurrent.firm_name) + "', '" + ToAnsi(m_view->m_firmCurrent.city) + "', '" +
         ToAnsi(m_view->m_firmCurrent.address) + "', '" + ToAnsi(m_view->m_firmCurrent.mol) + "', '" +
         ToAnsi(m_view->m_firmCurrent.tax_id) + "', '" + ToAnsi(m_view->m_firmCurrent.bulstat) +
         "', 1, 20);");
    MessageRecorder messages;
    Choose(5);
    Convert(InvoiceForStockNote);

    EXPECT_EQ(m_modes, QList<int>{2});
    EXPECT_EQ(messages.texts(), QStringList()); // the firm data did not change: no question
    CSellDlg& view = *m_view;
    EXPECT_EQ(view.m_docType, SaleKind::InvoiceForStockNote);
    EXPECT_EQ(view.m_isNew, 1);
    EXPECT_EQ(view.m_isStockNoteInvoice, 1);
    EXPECT_EQ(view.m_toInvoiceId, 5);
    EXPECT_EQ(view.ClientLabel()->text(), u"Клиент по разписка"_s);
    EXPECT_EQ(view.m_transportedBy, u"Спиди"_s);
    // The pay date comes from the stock note's stored pay_dt.
    EXPECT_EQ(view.m_payDate.date(), QDate(2026, 11, 20));
    EXPECT_EQ(Lines(),
              (QList<QStringList>{{u"A"_s, u"Стока A"_s, u"бр."_s, u"5"_s, u"10.00"_s, u"10"_s, u"45.00"_s,
                                   u"K-A"_s, u""_s, u"1"_s, u"1"_s, u"1"_s, u"4.50"_s}}));
    EXPECT_EQ(view.GetTaxBase(), 45.0);

    // Returned goods are refused; the invoice in the view stays.
    messages.clear();
    m_modes.clear();
    Choose(6);
    messages.pushAnswer(mb::IdYes);
    Convert(InvoiceForStockNote);
    EXPECT_EQ(messages.texts(),
              (QStringList{LoadMyString(ProgramString::UnsavedDataWillBeLost),
                           u"Кредитните известия и стоковите разписки към тях не са валиден "
                           u"избор в тази операция."_s}));
    EXPECT_EQ(messages.last().caption, u"Невалиден избор"_s);
    // After the Yes to the unsaved-data question and the refusal, the source number is cleared.
    // The kind and the already joined line stay.
    EXPECT_EQ(view.m_toInvoiceId, 0);
    EXPECT_EQ(view.m_docType, SaleKind::InvoiceForStockNote);
    EXPECT_EQ(view.m_lines.LineCount(), 1);
}

TEST_F(SaleConversionViewTest, DebitNoteStartsWithoutLinesForTheInvoicesClientAsItIsToday) {
    TestDocument::Invoice(20).PartnerId(7).PartnerName(u"Клиент по фактура"_s).Discount(5).Insert(doc());
    StoredFirm("invoices_firmdata", 20);
    Open();
    MessageRecorder messages;
    Choose(20, 0);
    Convert(DebitNote);

    // One request, in the mode the debit note uses.
    EXPECT_EQ(m_modes, QList<int>{15});
    EXPECT_EQ(messages.texts(), QStringList());
    CSellDlg& view = *m_view;
    EXPECT_EQ(view.m_docType, SaleKind::DebitNote);
    EXPECT_EQ(view.m_isNew, 1);
    EXPECT_EQ(view.m_toInvoiceId, 20);
    EXPECT_EQ(view.m_toInvoiceDate, kChosenDate);
    // The client is read as stored today, not under the name kept on the invoice. Its responsible
    // person fills received-by and its preferred payment fills the payment method.
    EXPECT_EQ(view.ClientLabel()->text(), u"Клиент днес"_s);
    EXPECT_EQ(view.m_receivedBy, u"Отговорник"_s);
    EXPECT_EQ(view.m_payBy, 1);
    EXPECT_EQ(view.m_bankAccount.id, 3); // the firm's default account for a bank transfer
    EXPECT_EQ(view.m_firm.firm_name, view.m_firmCurrent.firm_name);
    // Neither the invoice's 5 % nor the client's 12 % is applied, and no lines are taken.
    EXPECT_EQ(view.m_discountPercent, 0.0);
    EXPECT_EQ(view.m_lines.LineCount(), 0);

    // A credit note may be corrected by a debit note too.
    TestDocument::Invoice(22).Type(2).PartnerId(7).Insert(doc());
    messages.clear();
    // A row marked as a credit note is accepted as the source of a debit note.
    Choose(22, 2);
    Convert(DebitNote);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(view.m_docType, SaleKind::DebitNote);
    EXPECT_EQ(view.m_toInvoiceId, 22);
}

TEST_F(SaleConversionViewTest, CreditNoteFromTheListTakesTheInvoicesDiscountWithOrWithoutItsLines) {
    TestDocument::Invoice(20)
        .PartnerId(7)
        .Discount(5)
        .Set("notes", u"бележка на фактурата"_s)
        .Line(Line(1, u"A"_s, 2, 10).Set("vis_code", u"K-A"_s).CostPrice(4.5))
        .Line(Line(2, u"B"_s, 1, 20))
        .Insert(doc());
    StoredFirm("invoices_firmdata", 20);
    Open();
    // Runs once answering No and once Yes to the lines question. The discount comes from the
    // invoice either way; the stored firm data, bank account, notes and lines follow only with
    // Yes.
    for (const int takeLines : {mb::IdNo, mb::IdYes}) {
        SCOPED_TRACE(takeLines);
        MessageRecorder messages;
        messages.pushAnswer(mb::IdYes); // from the list
        messages.pushAnswer(takeLines);
        Choose(20, 0);
        Convert(CreditNote);
        EXPECT_EQ(messages.texts(), (QStringList{kSourceQuestion, kLinesQuestion}));
        EXPECT_EQ(messages.messages()[0].caption, u"Избор на фактура"_s);
        CSellDlg& view = *m_view;
        EXPECT_EQ(view.m_docType, SaleKind::CreditNote);
        EXPECT_EQ(view.m_toInvoiceId, 20);
        EXPECT_EQ(view.ClientLabel()->text(), u"Клиент днес"_s);
        // The invoice's discount, not the client's 12 %.
        EXPECT_EQ(view.m_discountPercent, 5.0);
        if (takeLines == mb::IdYes) {
            EXPECT_EQ(view.m_firm.firm_name, u"Стара фирма"_s);
            EXPECT_EQ(view.m_bankAccount.id, 2);
            EXPECT_EQ(view.m_notes, u"бележка на фактурата"_s);
            ASSERT_EQ(view.m_lines.LineCount(), 2);
            EXPECT_EQ(Lines()[0],
                      (QStringList{u"A"_s, u"Стока A"_s, u"бр."_s, u"2"_s, u"10.00"_s, u"0"_s, u"20.00"_s,
                                   u"K-A"_s, u""_s, u"1"_s, u"1"_s, u"1"_s, u"4.50"_s}));
            // 2 × 10.00 + 1 × 20.00 = 40.00, less the invoice's 5 % = 38.00.
            EXPECT_EQ(view.GetTaxBase(), 38.0);
        } else {
            // Without lines, the current firm data are used and nothing is copied.
            EXPECT_EQ(view.m_firm.firm_name, view.m_firmCurrent.firm_name);
            EXPECT_EQ(view.m_lines.LineCount(), 0);
        }
    }
}

TEST_F(SaleConversionViewTest, CreditNoteForAnInvoiceTypedByHandHasNoClientNoLinesAndNoLinesQuestion) {
    TestDocument::Invoice(22).Type(2).Insert(doc());
    // An older database's invoice 23 shares its number with a credit note: the number names the
    // invoice.
    TestDocument::Invoice(23).Type(0).Insert(doc());
    TestDocument::Invoice(23).Type(2).Insert(doc());
    Open();
    // 77 has no stored document and is still taken as typed. 23 names the type-0 invoice although
    // a credit note shares the number. 22 exists only as a credit note, so it is refused and no
    // source number is left.
    const struct {
        QString typed;
        qint64 number;
        QString refusal;
    } cases[] = {
        {u"0000000077"_s, 77, {}},
        {u"23"_s, 23, {}},
        {u"22"_s, 0, u"Кредитните известия не са валиден избор в тази операция."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MessageRecorder messages;
        messages.pushAnswer(mb::IdNo); // typed by hand
        // Registered before Convert because the prompt is modal and opens while Convert runs. The
        // handler replaces the number box's whole text and confirms with Return.
        WhenDialog<CEnterDocIdDateDlg>([&c](CEnterDocIdDateDlg* prompt) {
            auto* box = qobject_cast<CNumericEdit*>(prompt->Control(CEnterDocIdDateDlg::IdNumber));
            box->setFocus();
            box->selectAll();
            TypeKeys(box, c.typed);
            QTest::keyClick(box, Qt::Key_Return);
        });
        Convert(CreditNote);
        // A number typed by hand raises no lines question, so only the source question is
        // expected, plus the refusal for 22.
        QStringList expected{kSourceQuestion};
        if (!c.refusal.isEmpty())
            expected << c.refusal;
        EXPECT_EQ(messages.texts(), expected);
        EXPECT_EQ(m_view->m_toInvoiceId, c.number);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(m_view->m_docType, SaleKind::CreditNote);
            EXPECT_EQ(m_view->m_partner.partner_id, 0);
            EXPECT_EQ(m_view->ClientLabel()->text(), QString());
            EXPECT_EQ(m_view->m_lines.LineCount(), 0);
        }
    }
    // A credit note chosen in the list is refused by the row's kind.
    MessageRecorder messages;
    messages.pushAnswer(mb::IdYes);
    // The row kind passed to the browser marks the chosen row as a credit note, and that alone
    // causes the refusal.
    Choose(22, 2);
    Convert(CreditNote);
    EXPECT_EQ(messages.texts(),
              (QStringList{kSourceQuestion, u"Кредитните известия не са валиден избор в тази операция."_s}));
}

TEST_F(SaleConversionViewTest, ASourceThatCannotBeReadLeavesANewEmptyInvoice) {
    TestDocument::Proforma(30).Set("invoiced", 0).Line(Line(1, u"A"_s, 1, 10)).Insert(doc());
    Open();
    // Dropping the items table after Open makes the read of the proforma's lines fail.
    exec("DROP TABLE proforms_items;");
    MessageRecorder messages;
    Choose(30);
    Convert(InvoiceForProforma);
    EXPECT_EQ(messages.count(), 1); // the failed statement's report
    CSellDlg& view = *m_view;
    EXPECT_EQ(view.m_docType, SaleKind::Invoice);
    EXPECT_EQ(view.m_isNew, 1);
    // The failed read leaves no source number and no lines, but the view has already become a new
    // invoice.
    EXPECT_EQ(view.m_toInvoiceId, 0);
    EXPECT_EQ(view.m_lines.LineCount(), 0);
}

TEST_F(SaleConversionViewTest, WithoutAStoreOrWithNoToLosingTheLinesNothingChanges) {
    TestDocument::Invoice(20).PartnerId(7).Insert(doc());
    Open();
    // One hand-added line makes the view hold unsaved data, so every conversion would first ask
    // about losing it.
    st_sell_line_cells line;
    line.Reset();
    line[st_sell_line_cells::Code] = u"A"_s;
    m_view->m_lines.InsertRow(line);
    m_view->RefreshLines();
    const int kind = m_view->m_docType;
    Choose(20, 0);
    {
        MessageRecorder messages;
        messages.pushAnswer(mb::IdNo); // keep the unsaved line
        Convert(DebitNote);
        EXPECT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().flags & mb::IconMask, unsigned(mb::IconWarning));
    }
    {
        // Id -1 leaves no active store. The store refusal is the only message even though unsaved
        // lines exist, so the store check comes before the unsaved-data question.
        st_store none;
        none.id = -1;
        doc().SetActiveStore(none);
        MessageRecorder messages;
        Convert(CreditNote);
        EXPECT_EQ(messages.texts(),
                  QStringList{u"Тази функция изисква да изберете активен складов обект."_s});
    }
    // The browser was never asked, and both the hand-added line and the view's kind are unchanged.
    EXPECT_TRUE(m_modes.isEmpty());
    EXPECT_EQ(m_view->m_lines.LineCount(), 1);
    EXPECT_EQ(m_view->m_docType, kind);
}

TEST_F(SaleConversionViewTest, EachConversionAsksItsRightsFirst) {
    Open();
    const struct {
        MenuEntry entry;
        int missing;
    } cases[] = {{InvoiceForProforma, 66},  {InvoiceForProforma, 51}, {InvoiceForProforma, 52},
                 {InvoiceForStockNote, 52}, {DebitNote, 52},          {CreditNote, 52}};
    // The browser is installed so that any conversion getting past its rights check would record a
    // mode.
    Choose(1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        LoginWithoutRights(doc(), {c.missing});
        MessageRecorder messages;
        Convert(c.entry);
        EXPECT_EQ(messages.texts(), QStringList{kSaleRefusal});
    }
    EXPECT_TRUE(m_modes.isEmpty());
    // Every refusal left the view's kind as the stock note it was.
    EXPECT_EQ(m_view->m_docType, SaleKind::StockNote);
}

} // namespace sale_conversion
