// Sale documents composed from the frame by keys alone, as an operator composes them: the view by
// Ctrl+F5, the kind by its key, the client through the partner picker, lines through the item
// picker, the barcode prompt, the free-text line and the line dialog, then changes, moves and
// deletions; the line cells and the totals panel checked after each step.
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/sales/CNewOfferFreeItem.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/sales/SalesModule.h"
#include "app/sales/st_sell_line_cells.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using Cell = st_sell_line_cells;

namespace sale_composition {

// Presses Enter in the dialog's focused box, as the operator closes it.
void PressEnter(QWidget* dialog) {
    QWidget* focus = dialog->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : dialog, Qt::Key_Return);
}

// The line dialog, as the operator fills it: the price caption and price it proposed are
// recorded, the quantity and the line discount typed when given, then Enter.
struct LineDialogInput {
    QString quantity;
    QString discount;
};
struct LineDialogSeen {
    QString priceCaption;
    QString price;
    bool discountOpen = true;
};
void FillLineDialog(const LineDialogInput& input, LineDialogSeen* seen) {
    WhenDialog<CSellNewStockDlg>([input, seen](CSellNewStockDlg* dialog) {
        seen->priceCaption = qobject_cast<QLabel*>(dialog->Control(CSellNewStockDlg::IdPriceCaption))->text();
        seen->price = qobject_cast<QLineEdit*>(dialog->Control(CSellNewStockDlg::IdPrice))->text();
        auto* discount = qobject_cast<QLineEdit*>(dialog->Control(CSellNewStockDlg::IdDiscount));
        seen->discountOpen = !discount->isReadOnly();
        if (!input.quantity.isEmpty())
            Retype(dialog->Control(CSellNewStockDlg::IdQuantity), input.quantity);
        if (!input.discount.isEmpty())
            Retype(discount, input.discount);
        PressEnter(dialog);
    });
}

// Chooses the client on the given row of the partner picker: arrows, Enter.
void ChooseClient(int row) {
    WhenDialog<CContragentSelectionDlg>([row](CContragentSelectionDlg* picker) {
        if (!WaitUntil([picker] { return !picker->IsLoading() && picker->RowCount() > 0; })) {
            ADD_FAILURE() << "no clients listed";
            picker->reject();
            return;
        }
        picker->List()->setFocus();
        QTest::keyClick(picker->List(), Qt::Key_Home);
        for (int step = 0; step < row; ++step)
            QTest::keyClick(picker->List(), Qt::Key_Down);
        QTest::keyClick(picker->List(), Qt::Key_Return);
    });
}

// Types the barcode into the barcode prompt and presses Enter.
void ScanBarcode(const QString& barcode) {
    WhenDialog<CEditValueDlg>([barcode](CEditValueDlg* prompt) {
        auto* box = prompt->findChild<QLineEdit*>();
        QTest::keyClicks(box, barcode);
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// The free-text line dialog filled field by field, then Enter.
void FillFreeLine(const QString& code, const QString& name, const QString& quantity, const QString& price) {
    WhenDialog<CNewOfferFreeItem>([=](CNewOfferFreeItem* dialog) {
        Retype(dialog->Control(CNewOfferFreeItem::IdCode), code);
        Retype(dialog->Control(CNewOfferFreeItem::IdName), name);
        Retype(dialog->Control(CNewOfferFreeItem::IdQuantity), quantity);
        Retype(dialog->Control(CNewOfferFreeItem::IdPrice), price);
        PressEnter(dialog);
    });
}

class SaleCompositionTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
             "20);");
        exec(
            "DELETE FROM stores; INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, "
            "invoice_to, users, is_hidden) VALUES (0, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        // A client with a trade discount, a payment term and special prices as its default kind;
        // a second one without terms, selling at the first sale price.
        TestPartner(1, u"Бор ООД"_s)
            .Set("partner_is_customer", 1)
            .Mol(u"Петър Петров"_s)
            .DefaultDiscount(15)
            .Set("defer_payment", 10)
            .Set("default_price", 5)
            .Insert(db());
        TestPartner(2, u"Дъб ЕТ"_s).Set("partner_is_customer", 1).Mol(u"Мария"_s).Insert(db());
        // Partner codes are in use: a client's own code of an item reaches its line.
        CBrinvastelDoc::SetUsePartnerCodes(1);
        TestItem(u"1001"_s)
            .Name(u"Болт М8"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Price1(99.99)
            .Barcode(u"3800001"_s)
            .Quantity(50)
            .InStore(0, 50)
            .Insert(doc());
        TestItem(u"1002"_s)
            .Name(u"Гайка М8"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Price1(0.5)
            .Barcode(u"3800002"_s)
            .Quantity(50)
            .InStore(0, 50)
            .PartnerCode(1, u"БОР-2"_s)
            .Insert(doc());
        TestItem(u"1003"_s)
            .Name(u"Шайба"_s)
            .Group(1)
            .Units(u"кг"_s)
            .Price1(120.0)
            .Price1Vat()
            .Quantity(50)
            .InStore(0, 50)
            .Insert(doc());
        TestItem(u"1004"_s)
            .Name(u"Монтаж на табела"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Quantity(5)
            .InStore(0, 5)
            .Insert(doc());
        exec("INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) VALUES "
             "('1002', 1, 0.4, 0);");
    }

    // The frame, and the sale view opened in it by Ctrl+F5.
    void OpenSaleView() {
        ShellModules modules;
        AddSalesModule(modules);
        startFrame(std::move(modules));
        frame().show();
        ASSERT_TRUE(WaitForActive(&frame()));
        QTest::keyClick(&frame(), Qt::Key_F5, Qt::ControlModifier);
        m_view = qobject_cast<CSellDlg*>(frame().ActiveView());
        ASSERT_NE(m_view, nullptr);
    }
    // A key pressed in the line list (the offscreen platform gives the focus back to no window
    // when a dialog closes).
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        frame().activateWindow();
        ASSERT_TRUE(WaitForActive(&frame()));
        QTest::keyClick(m_view->LineList(), Qt::Key(keyCode), modifiers);
    }
    // Waits until no dialog is open any more.
    static bool DialogsClosed() {
        return WaitUntil([] { return QApplication::activeModalWidget() == nullptr; });
    }
    // Puts the focus on the line's row, as the arrows do.
    void goToLine(int row) {
        frame().activateWindow();
        ASSERT_TRUE(WaitForActive(&frame()));
        CSortedListCtrl* list = m_view->LineList();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = 0; step < row; ++step)
            QTest::keyClick(list, Qt::Key_Down);
    }

    // Every shown cell of a line, as the list shows them: code, name, unit, quantity, price,
    // discount, value, client's code.
    QStringList shownLine(int row) const {
        QStringList texts;
        for (int column = 0; column <= Cell::ClientCode; ++column)
            texts << m_view->LineList()->GetItemText(row, column);
        return texts;
    }
    QStringList column(int cell) const { return SaleLineTestRows::Column(m_view->m_lines, cell); }
    QStringList totals() const {
        QStringList texts;
        for (int row = 0; row < 5; ++row)
            texts << m_view->TotalsList()->GetItemText(row, 1);
        return texts;
    }
    QString discountBox() const {
        return m_view->findChild<CNumericEdit*>(QString::number(CSellDlg::IdcDiscount))->text();
    }

    CSellDlg* m_view = nullptr;
};

TEST_F(SaleCompositionTest, EachNewDocumentKindIsComposedByKeys) {
    const struct Kind {
        Qt::KeyboardModifier modifier; // with F7
        int kind;
        QString heading;
    } kinds[] = {
        {Qt::ControlModifier, 1, u"ПРОДАЖБА: СТОКОВА РАЗПИСКА"_s},
        {Qt::AltModifier, 2, u"ПРОДАЖБА: ФАКТУРА"_s},
        {Qt::ShiftModifier, 5, u"ПРОДАЖБА: ПРОФОРМА ФАКТУРА"_s},
    };
    OpenSaleView();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        recorder().clear();
        if (m_view->HasUnsavedData())
            recorder().pushAnswer(mb::IdYes); // the previous kind's lines are given up
        key(Qt::Key_F7, k.modifier);
        ASSERT_EQ(m_view->m_docType, k.kind) << recorder().texts().join(u'|').toStdString();
        EXPECT_EQ(m_view->TitleLabel()->text(), k.heading);
        EXPECT_EQ(m_view->m_lines.LineCount(), 0);
        EXPECT_EQ(totals(), (QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}));

        // F8: the client's trade discount and payment term change neither the discount nor the due
        // date; the operator types the discount.
        ChooseClient(0);
        key(Qt::Key_F8);
        ASSERT_TRUE(DialogsClosed());
        ASSERT_EQ(m_view->m_partner.partner_id, 1) << recorder().texts().join(u'|').toStdString();
        EXPECT_EQ(m_view->ClientLabel()->text(), u"Бор ООД"_s);
        EXPECT_EQ(discountBox(), u"0"_s);
        EXPECT_EQ(m_view->findChild<QDateTimeEdit*>(QString::number(CSellDlg::IdcPayDate))->date(),
                  QDate::currentDate());
        Retype(m_view->findChild<CNumericEdit*>(QString::number(CSellDlg::IdcDiscount)), u"15"_s);
        EXPECT_EQ(discountBox(), u"15"_s);

        // F2: the item from the picker; no special price for it, so its first sale price. The
        // document discount leaves the line's discount closed.
        LineDialogSeen seen;
        ChooseItemInPicker(u"1001"_s);
        FillLineDialog({}, &seen);
        key(Qt::Key_F2);
        ASSERT_TRUE(DialogsClosed());
        ASSERT_EQ(m_view->m_lines.LineCount(), 1);
        EXPECT_EQ(seen.priceCaption, u"Прод. цена #1:"_s);
        EXPECT_FALSE(seen.discountOpen);
        EXPECT_EQ(shownLine(0), (QStringList{u"1001"_s, u"Болт М8"_s, u"бр."_s, u"1"_s, u"99.99"_s, u"0"_s,
                                             u"99.99"_s, QString()}));
        EXPECT_EQ(totals(), (QStringList{u"99.99"_s, u"15.00"_s, u"84.99"_s, u"17.00"_s, u"101.99"_s}));

        // F1: the scanned item at the client's special price, with the client's own code.
        ScanBarcode(u"3800002"_s);
        FillLineDialog({u"5"_s, {}}, &seen);
        key(Qt::Key_F1);
        ASSERT_TRUE(DialogsClosed());
        ASSERT_EQ(m_view->m_lines.LineCount(), 2);
        EXPECT_EQ(seen.priceCaption, u"Специална цена:"_s);
        EXPECT_EQ(seen.price, u"0.4"_s);
        EXPECT_EQ(shownLine(1), (QStringList{u"1002"_s, u"Гайка М8"_s, u"бр."_s, u"5"_s, u"0.40"_s, u"0"_s,
                                             u"2.00"_s, u"БОР-2"_s}));

        // F2: a price stored with VAT comes into the line without it.
        ChooseItemInPicker(u"1003"_s);
        FillLineDialog({}, &seen);
        key(Qt::Key_F2);
        ASSERT_TRUE(DialogsClosed());
        ASSERT_EQ(m_view->m_lines.LineCount(), 3);
        EXPECT_EQ(seen.priceCaption, u"Прод. цена #1 с ДДС:"_s);
        EXPECT_EQ(seen.price, u"120"_s);
        EXPECT_EQ(shownLine(2).mid(3, 4), (QStringList{u"1"_s, u"100.00"_s, u"0"_s, u"100.00"_s}));

        // Shift+F2: a free-text line.
        FillFreeLine(u"М-1"_s, u"Монтаж"_s, u"2"_s, u"10"_s);
        key(Qt::Key_F2, Qt::ShiftModifier);
        ASSERT_TRUE(DialogsClosed());
        ASSERT_EQ(m_view->m_lines.LineCount(), 4);
        EXPECT_EQ(shownLine(3).mid(0, 2), (QStringList{u"М-1"_s, u"Монтаж"_s}));
        EXPECT_EQ(shownLine(3).mid(3, 4), (QStringList{u"2"_s, u"10.00"_s, u"0"_s, u"20.00"_s}));
        EXPECT_EQ(column(Cell::LineNumber), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));

        // F3 on the second line: ten instead of five, the special price kept.
        goToLine(1);
        FillLineDialog({u"10"_s, {}}, &seen);
        key(Qt::Key_F3);
        ASSERT_TRUE(DialogsClosed());
        EXPECT_EQ(shownLine(1), (QStringList{u"1002"_s, u"Гайка М8"_s, u"бр."_s, u"10"_s, u"0.40"_s, u"0"_s,
                                             u"4.00"_s, u"БОР-2"_s}));

        // Ctrl+Up on the free-text line, then Delete on the first line.
        goToLine(3);
        key(Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(column(Cell::Code), (QStringList{u"1001"_s, u"1002"_s, u"М-1"_s, u"1003"_s}));
        EXPECT_EQ(column(Cell::LineNumber), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
        goToLine(0);
        recorder().pushAnswer(mb::IdYes);
        key(Qt::Key_Delete);
        EXPECT_EQ(recorder().last().text, u"Изтриване на избрания ред от документа?"_s);
        EXPECT_EQ(column(Cell::Code), (QStringList{u"1002"_s, u"М-1"_s, u"1003"_s}));

        // 124.00 less 15 % is 105.40; its VAT 21.08.
        EXPECT_EQ(totals(), (QStringList{u"124.00"_s, u"18.60"_s, u"105.40"_s, u"21.08"_s, u"126.48"_s}));
        EXPECT_EQ(m_view->StatsList()->GetItemText(0, 1), u"3 "_s);
        EXPECT_TRUE(m_view->HasUnsavedData());
    }
}

TEST_F(SaleCompositionTest, LineDiscountsAndNegativeLinesKeepTheirOwnFigures) {
    OpenSaleView();
    key(Qt::Key_F7, Qt::AltModifier);
    ASSERT_EQ(m_view->m_docType, 2);
    ChooseClient(1);
    key(Qt::Key_F8);
    ASSERT_TRUE(DialogsClosed());
    ASSERT_EQ(m_view->m_partner.partner_id, 2);
    EXPECT_EQ(discountBox(), u"0"_s);

    // A line discount of 15 % on 99.99, and a negative free-text line (a price taken back).
    LineDialogSeen seen;
    ChooseItemInPicker(u"1001"_s);
    FillLineDialog({{}, u"15"_s}, &seen);
    key(Qt::Key_F2);
    ASSERT_TRUE(DialogsClosed());
    EXPECT_TRUE(seen.discountOpen);
    FillFreeLine(u"В-1"_s, u"Върнат амбалаж"_s, u"1"_s, u"-50"_s);
    key(Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_TRUE(DialogsClosed());
    ASSERT_EQ(m_view->m_lines.LineCount(), 2);
    EXPECT_EQ(shownLine(0).mid(3, 4), (QStringList{u"1"_s, u"99.99"_s, u"15"_s, u"84.99"_s}));
    EXPECT_EQ(shownLine(1).mid(3, 4), (QStringList{u"1"_s, u"-50.00"_s, u"0"_s, u"-50.00"_s}));
    // 99.99 - 50.00 = 49.99, less the line's 15.00 is 34.99; its VAT 7.00 (6.998).
    EXPECT_EQ(totals(), (QStringList{u"49.99"_s, u"15.00"_s, u"34.99"_s, u"7.00"_s, u"41.99"_s}));

    // An item without a price: 120.00 typed with "с ДДС" ticked is 100.00 on the line.
    WhenDialog<CSellNewStockDlg>([&seen](CSellNewStockDlg* dialog) {
        seen.priceCaption = qobject_cast<QLabel*>(dialog->Control(CSellNewStockDlg::IdPriceCaption))->text();
        QWidget* price = dialog->Control(CSellNewStockDlg::IdPrice);
        EXPECT_EQ(dialog->focusWidget(), price);
        Retype(price, u"120"_s);
        QWidget* withVat = dialog->Control(CSellNewStockDlg::IdWithVat);
        withVat->setFocus();
        QTest::keyClick(withVat, Qt::Key_Space);
        PressEnter(dialog);
    });
    ChooseItemInPicker(u"1004"_s);
    key(Qt::Key_F2);
    ASSERT_TRUE(DialogsClosed());
    ASSERT_EQ(m_view->m_lines.LineCount(), 3);
    EXPECT_EQ(seen.priceCaption, u"въведете цена:"_s);
    EXPECT_EQ(shownLine(2).mid(3, 4), (QStringList{u"1"_s, u"100.00"_s, u"0"_s, u"100.00"_s}));
    EXPECT_EQ(column(Cell::PriceKind), (QStringList{u"1"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(totals(), (QStringList{u"149.99"_s, u"15.00"_s, u"134.99"_s, u"27.00"_s, u"161.99"_s}));

    // The lines carry discounts: the document discount is refused.
    auto* discount = m_view->findChild<CNumericEdit*>(QString::number(CSellDlg::IdcDiscount));
    Retype(discount, u"5"_s);
    EXPECT_EQ(recorder().last().text,
              u"Начисляването на отстъпка за целия документ не е допустимо, ако вече сте "
              u"въвели отстъпка на отделни редове от документа."_s);
    EXPECT_EQ(discountBox(), u"0"_s);
}

} // namespace sale_composition
