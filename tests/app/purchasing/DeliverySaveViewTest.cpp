// F9 in the delivery view: the delivery stored with its stock, the number that gives way to the next
// free one, a failed save that leaves the view unsaved, a stored delivery saved again and the
// checks that stop a save.
#include "app/data/RequiredItem.h"
#include "app/data/UserRight.h"
#include "app/items/CNewStockDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/app/purchasing/DeliveryViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/PreviewDriving.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

class DeliverySaveViewTest : public DeliveryViewFixture {
protected:
    void SetUp() override {
        UseStore();
        TestItem(u"A"_s).Name(u"Артикул A"_s).Quantity(10).CostPrice(2).InStore(1, 10).Insert(doc());
        TestPartner(7, u"Доставчик ООД"_s).Insert(doc()); // the supplier the deliveries name
    }
    // A delivery of 10 A at 3.00 from a chosen supplier, ready to be saved.
    CDeliveryDlg& Compose() {
        CDeliveryDlg& view = Open();
        AddLine(u"A"_s, 10, 3);
        view.m_supplier.partner_id = 7;
        view.m_supplier.partner_name = u"Доставчик ООД"_s;
        view.m_supplier.partner_vat_registered = 1;
        view.m_givenBy = u"Петров"_s;
        view.UpdateData(false);
        view.UpdateControls(true);
        return view;
    }
    // F9, the question after a successful save answered with Cancel.
    void PressF9() {
        recorder().pushAnswer(mb::IdCancel);
        QTest::keyClick(m_view.get(), Qt::Key_F9);
    }
    void TearDown() override {
        DocumentBrowserHook::Install({});
        PartnerPickerHook::Install({});
    }
    // Logs in a user who has every right but the one withheld.
    void LogInWithout(UserRight withheld) {
        QByteArray rights(170, '1');
        rights[int(withheld) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(u"ivan"_s);
    }
    // F6 with the browser choosing the stored delivery.
    void Load(qint64 number) {
        DocumentBrowserHook::Install([number](CBrinvastelDoc&, const DocumentBrowserRequest&, QWidget*) {
            return QList<ChosenDocument>{{number, QDateTime(QDate(2026, 12, 1), QTime(10, 0)), -1}};
        });
        QTest::keyClick(m_view.get(), Qt::Key_F6);
    }
    // F8 with the partner picker choosing the partner.
    void ChooseSupplier(int partnerId) {
        PartnerPickerHook::Install([partnerId](CBrinvastelDoc&, QWidget*, int, int, int* chosen, QString*) {
            *chosen = partnerId;
            return true;
        });
        QTest::keyClick(m_view.get(), Qt::Key_F8);
    }
    // Stores a delivery, loads it again as a user without the right, changes its invoice number and
    // presses F9; answers the stored amounts from before. The stock never changes.
    QString ResaveLoadedWithout(UserRight withheld) {
        Compose();
        PressF9();
        const QString amounts =
            value("SELECT all_sum || '|' || vat_sum || '|' || total_sum FROM supplies_main;");
        EXPECT_EQ(amounts, u"30.0|6.0|36.0"_s);
        const QString stockAfterSave = stock();
        LogInWithout(withheld);
        CDeliveryDlg& view = Open();
        Load(1);
        EXPECT_FALSE(view.IsNewDocument());
        view.m_invoiceNumber = u"4455"_s;
        view.UpdateData(false);
        recorder().clear();
        PressF9();
        EXPECT_EQ(stock(), stockAfterSave);
        return amounts;
    }
    QString stock() {
        return value(
                   "SELECT ROUND(quantity, 5) || '|' || ROUND(cost_price, 5) FROM stocks WHERE code = 'A';") +
               u'|' +
               value("SELECT ROUND(quantity, 5) || '' FROM stores_qtty WHERE store_id = 1 AND code = 'A';");
    }
};

TEST_F(DeliverySaveViewTest, F9StoresTheDeliveryAndItsStockAndTheViewTurnsToAStoredOne) {
    CDeliveryDlg& view = Compose();
    PressF9();
    EXPECT_EQ(stock(), u"20.0|2.5|20.0"_s);
    EXPECT_EQ(value("SELECT doc_id || '|' || partner_id || '|' || given_by FROM supplies_main;"),
              u"1|7|Петров"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_items WHERE doc_id = 1;"), 1);
    EXPECT_EQ(recorder().last().text, u"Доставката беше съхранена успешно. Как желаете да продължите?"_s);
    EXPECT_FALSE(view.IsNewDocument());
    EXPECT_TRUE(control<QLineEdit>(CDeliveryDlg::IdcNumberEdit)->isReadOnly());
    EXPECT_EQ(view.Lines().LineCount(), 1);
}

TEST_F(DeliverySaveViewTest, ANumberAlreadyStoredGivesWayToTheNextAfterTheLargest) {
    exec("INSERT INTO supplies_main (doc_id) VALUES (3); INSERT INTO supplies_main (doc_id) VALUES (8);");
    Compose();
    QLineEdit* number = control<QLineEdit>(CDeliveryDlg::IdcNumberEdit);
    EXPECT_EQ(number->text(), u"0000000009"_s);
    number->setText(u"3"_s);
    PressF9();
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_items WHERE doc_id = 9;"), 1);
    EXPECT_EQ(number->text(), u"0000000009"_s);
}

TEST_F(DeliverySaveViewTest, AFailedSaveLeavesTheStockAndTheUnsavedDelivery) {
    exec("CREATE TRIGGER refuse_delivery BEFORE INSERT ON supplies_main BEGIN SELECT RAISE(ABORT, "
         "'refused'); END;");
    CDeliveryDlg& view = Compose();
    QTest::keyClick(m_view.get(), Qt::Key_F9);
    EXPECT_EQ(stock(), u"10.0|2.0|10.0"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_items;"), 0);
    EXPECT_TRUE(view.IsNewDocument());
    EXPECT_EQ(view.Lines().LineCount(), 1);
    EXPECT_FALSE(control<QLineEdit>(CDeliveryDlg::IdcNumberEdit)->isReadOnly());
}

TEST_F(DeliverySaveViewTest, SavingAStoredDeliveryAgainChangesItsHeaderButNotTheStock) {
    CDeliveryDlg& view = Compose();
    PressF9();
    ASSERT_FALSE(view.IsNewDocument());
    QLineEdit* invoice = control<QLineEdit>(CDeliveryDlg::IdcInvoiceNumber);
    invoice->setFocus();
    type(invoice, u"4455"_s);
    PressF9();
    EXPECT_EQ(value("SELECT invoice_no FROM supplies_main;"), u"4455"_s);
    EXPECT_EQ(rows("SELECT invoice_no FROM supplies_items;"), QStringList{u"4455"_s});
    EXPECT_EQ(stock(), u"20.0|2.5|20.0"_s);
}

TEST_F(DeliverySaveViewTest, ALoadedDeliveryWithHiddenPricesSavedAgainKeepsItsAmounts) {
    const QString before = ResaveLoadedWithout(UserRight::CostPrices);
    EXPECT_EQ(value("SELECT invoice_no FROM supplies_main;"), u"4455"_s);
    EXPECT_EQ(rows("SELECT invoice_no FROM supplies_items;"), QStringList{u"4455"_s});
    EXPECT_EQ(value("SELECT all_sum || '|' || vat_sum || '|' || total_sum FROM supplies_main;"), before);
}

TEST_F(DeliverySaveViewTest, ALoadedDeliveryIsNotSavedAgainWithoutTheRightToChangeIt) {
    const QString before = ResaveLoadedWithout(UserRight::EditDeliveries);
    EXPECT_EQ(value("SELECT invoice_no FROM supplies_main;"), QString());
    EXPECT_EQ(value("SELECT all_sum || '|' || vat_sum || '|' || total_sum FROM supplies_main;"), before);
    EXPECT_TRUE(recorder().texts().contains(NoRightMessage()));
}

TEST_F(DeliverySaveViewTest, ChecksStopTheSaveWithTheirMessages) {
    const QString givenByQuestion =
        u"Не е въведено името на лицето, което е предало стоките. Желаете ли да го въведете преди да "
        u"запишете "
        u"операцията?\n\n(ако желаете, можете да изключите това предупреждение по всяко време от менюто "
        u"\"Настройки\")"_s;
    const struct Case {
        const char* name;
        bool line;
        bool supplier;
        double discount;
        QString givenBy;
        QString message;
    } cases[] = {
        {"no line", false, true, 0, u"Петров"_s, u"Добавете поне един артикул към документа."_s},
        {"no supplier", true, false, 0, u"Петров"_s, u"Моля, изберете доставчик."_s},
        {"discount above 100 %", true, true, 150, u"Петров"_s,
         u"Размерът на отстъпката не може да надвишава 100%."_s},
        {"no given-by name, the operator enters it", true, true, 0, QString(), givenByQuestion},
    };
    Profile::WriteInt(Profile::Settings, u"WarnOnMissingSupplyName"_s, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDeliveryDlg& view = Open();
        if (c.line)
            AddLine(u"A"_s, 10, 3);
        if (c.supplier) {
            view.m_supplier.partner_id = 7;
            view.m_supplier.partner_name = u"Доставчик ООД"_s;
        }
        view.m_discountPercent = c.discount;
        view.m_givenBy = c.givenBy;
        view.UpdateData(false);
        recorder().clear();
        recorder().pushAnswer(mb::IdYes);
        QTest::keyClick(m_view.get(), Qt::Key_F9);
        EXPECT_EQ(recorder().last().text, c.message);
        EXPECT_TRUE(view.IsNewDocument());
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_main;"), 0);
    }
}

TEST_F(DeliverySaveViewTest, AfterTheSaveANewDeliveryCanBeStarted) {
    CDeliveryDlg& view = Compose();
    recorder().pushAnswer(int(ProgramString::StartNewDelivery));
    QTest::keyClick(m_view.get(), Qt::Key_F9);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_main;"), 1);
    EXPECT_TRUE(view.IsNewDocument());
    EXPECT_EQ(view.Lines().LineCount(), 0);
    EXPECT_EQ(control<QLineEdit>(CDeliveryDlg::IdcNumberEdit)->text(), u"0000000002"_s);
}

// Equal lines join only in the same unit: every stored line's secondary quantity times its factor
// is its quantity.
TEST_F(DeliverySaveViewTest, EqualLinesInAnotherUnitStayApartAndEveryLineReadsRightInItsUnit) {
    TestItem(u"S"_s)
        .Name(u"Салфетки"_s)
        .Units(u"бр."_s)
        .SecondaryUnit(u"стек"_s, 12.0)
        .LastPrice(1.5)
        .InStore(1, 0)
        .Insert(doc());
    CDeliveryDlg& view = Open();
    // F2, the item chosen in the picker and the line dialog's proposal taken: one stack, or twelve
    // pieces in the base unit when the secondary unit is switched off.
    const auto addLine = [&](bool inStacks) {
        ChooseItemInPicker(u"S"_s);
        WhenDialog<CSupplyNewStockDlg>([inStacks](CSupplyNewStockDlg* d) {
            if (!inStacks) {
                auto* flag = qobject_cast<QCheckBox*>(d->Control(CSupplyNewStockDlg::IdSecondaryUnitFlag));
                flag->setFocus();
                QTest::keyClick(flag, Qt::Key_Space);
                Retype(d->Control(CSupplyNewStockDlg::IdQuantity), u"12"_s);
            }
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        });
        const int before = view.Lines().LineCount();
        QTest::keyClick(m_view.get(), Qt::Key_F2);
        ASSERT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == before + 1; }));
    };
    addLine(true);
    addLine(false);
    addLine(true);
    view.m_supplier.partner_id = 7;
    view.m_supplier.partner_name = u"Доставчик ООД"_s;
    view.m_supplier.partner_vat_registered = 1;
    view.UpdateData(false);
    PressF9();
    ASSERT_FALSE(view.IsNewDocument());
    EXPECT_EQ(rows("SELECT quantity || '|' || secondary_units || '|' || secondary_units_qtty || '|' || "
                   "secondary_units_conv_coef FROM supplies_items ORDER BY seq_id;"),
              (QStringList{u"24.0|стек|2.0|12.0"_s, u"12.0||0.0|0.0"_s}));
    EXPECT_EQ(value("SELECT ROUND(quantity, 5) || '' FROM stocks WHERE code = 'S';"), u"36.0"_s);
}

// The item given another code on its card, opened with Shift from the line dialog, is the same item
// when the card button is pressed again in that dialog, and the line is stored under its new code.
TEST_F(DeliverySaveViewTest, AnItemGivenANewCodeFromTheLineDialogIsShownAndStoredUnderIt) {
    exec("UPDATE stocks SET stock_group = 1 WHERE code = 'A';"); // a card with a group saves
    CDeliveryDlg& view = Open();
    ChooseItemInPicker(u"A"_s);
    WhenDialog<CSupplyNewStockDlg>([](CSupplyNewStockDlg* d) {
        Retype(d->Control(CSupplyNewStockDlg::IdUnitPrice), u"3"_s);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(m_view.get(), Qt::Key_F2);
    ASSERT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == 1; }));

    // Enter on the line; in its dialog Shift and the card button, the code changed and the card
    // saved; then the card button again, and the line's new quantity.
    QStringList shownOnCard;
    WhenDialog<CSupplyNewStockDlg>([this, &shownOnCard](CSupplyNewStockDlg* d) {
        auto* cardButton = d->Control(CSupplyNewStockDlg::IdItemCard);
        WhenDialog<CNewStockDlg>([this](CNewStockDlg* card) {
            recorder().pushAnswer(mb::IdYes); // "Промяна на номенклатурния код на този артикул?"
            QTest::mouseClick(qobject_cast<QAbstractButton*>(card->Control(CNewStockDlg::IdUnlockCode)),
                              Qt::LeftButton);
            Retype(card->Control(CNewStockDlg::IdCode), u"A-N"_s);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(card->Control(CNewStockDlg::IdOk)),
                              Qt::LeftButton);
        });
        QTest::mouseClick(cardButton, Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_TRUE(WaitUntil([d] { return QApplication::activeModalWidget() == d; }));
        WhenDialog<CNewStockDlg>([&shownOnCard](CNewStockDlg* card) {
            for (const int id : {CNewStockDlg::IdCode, CNewStockDlg::IdName})
                shownOnCard << qobject_cast<QLineEdit*>(card->Control(id))->text();
            QTest::keyClick(card, Qt::Key_Escape);
        });
        QTest::mouseClick(cardButton, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([d] { return QApplication::activeModalWidget() == d; }));
        Retype(d->Control(CSupplyNewStockDlg::IdQuantity), u"7"_s);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    select({0});
    QTest::keyClick(view.LineList(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return view.Lines().GetCell(0, st_supply_line_cells::Quantity) == u"7"_s; }));
    EXPECT_EQ(shownOnCard, (QStringList{u"A-N"_s, u"Артикул A"_s}));

    view.m_supplier.partner_id = 7;
    view.m_supplier.partner_name = u"Доставчик ООД"_s;
    view.m_supplier.partner_vat_registered = 1;
    view.UpdateData(false);
    PressF9();
    ASSERT_FALSE(view.IsNewDocument()) << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(rows("SELECT item_code || '|' || item_name || '|' || quantity FROM supplies_items;"),
              QStringList{u"A-N|Артикул A|7.0"_s});
    EXPECT_EQ(rows("SELECT code || '|' || ROUND(quantity, 5) FROM stocks;"), QStringList{u"A-N|17.0"_s});
    EXPECT_EQ(rows("SELECT code || '|' || ROUND(quantity, 5) FROM stores_qtty WHERE store_id = 1;"),
              QStringList{u"A-N|17.0"_s});
}

// A stored delivery saved again with another VAT rate or another supplier stores the VAT and total
// that go with the rate and supplier it stores: the header, the copies, the screen and the
// printout agree, also once the delivery is loaded again.
TEST_F(DeliverySaveViewTest, AStoredDeliverySavedAgainWithAnotherRateOrSupplierStoresItsNewAmounts) {
    TestPartner(8, u"Нерегистриран ЕТ"_s).Set("partner_vat_registered", 0).Insert(doc());
    const struct Case {
        const char* name;
        bool otherSupplier; // else the rate is retyped
        QString stored;     // vat_sum | total_sum | firm_vat_value | partner_vat_registered
        QString vat, total; // as the totals show them
    } cases[] = {
        {"rate 9 %", false, u"2.7|32.7|9.0|1"_s, u"2.70 "_s, u"32.70 "_s},
        {"supplier not registered for VAT", true, u"0.0|30.0|0.0|0"_s, u"0.00 "_s, u"30.00 "_s},
    };
    qint64 number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDeliveryDlg& view = Compose();
        PressF9();
        ++number;
        ASSERT_FALSE(view.IsNewDocument());
        if (c.otherSupplier)
            ChooseSupplier(8);
        else
            Retype(control<QWidget>(CDeliveryDlg::IdcVatRate), u"9"_s);
        PressF9();
        const QByteArray id = QByteArray::number(number);
        EXPECT_EQ(value("SELECT m.vat_sum || '|' || m.total_sum || '|' || f.firm_vat_value || '|' || "
                        "p.partner_vat_registered FROM supplies_main AS m, supplies_firmdata AS f, "
                        "supplies_partners AS p WHERE m.doc_id = " +
                        id + " AND f.doc_id = m.doc_id AND p.doc_id = m.doc_id;"),
                  c.stored);
        EXPECT_EQ(
            value("SELECT all_sum || '|' || oblagaema_sum FROM supplies_main WHERE doc_id = " + id + ";"),
            u"30.0|30.0"_s);
        for (const bool reloaded : {false, true}) {
            if (reloaded) {
                Open();
                Load(number);
            }
            const QStringList totals = panel(CDeliveryDlg::IdcTotals);
            EXPECT_EQ(totals.value(3), c.vat) << reloaded;
            EXPECT_EQ(totals.value(4), c.total) << reloaded;
            const DeliveryPrintDocument printed = m_view->PrintDocument();
            EXPECT_EQ(printed.totals[3], c.vat) << reloaded;
            EXPECT_EQ(printed.totals[4], c.total) << reloaded;
        }
    }
}

// A desk without a printer: after F9, "Отпечатай складова разписка", then Ctrl+P in the preview and
// Enter on the PDF file in the print dialog write the receipt to the file the dialog proposed.
TEST_F(DeliverySaveViewTest, TheSavedReceiptGoesToAPdfFileByKeysFromThePreview) {
    int printDialogs = 0;
    QString proposed;
    int previews = 0;
    int previewResult = -1;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        if (qobject_cast<QPrintDialog*>(&dialog) != nullptr) {
            ++printDialogs;
            return ChoosePdfFileInPrintDialog(dialog, {}, &proposed);
        }
        if (++previews > 1)
            return int(QDialog::Rejected);
        previewResult = PressCtrlPInPreview(dialog);
        return previewResult;
    });
    Compose();
    recorder().pushAnswer(int(ProgramString::PrintGoodsReceipt));
    QTest::keyClick(m_view.get(), Qt::Key_F9);
    dialogs.restore();
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_main;"), 1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(previewResult, int(QDialog::Accepted));
    // The file proposed is named after the receipt.
    EXPECT_EQ(proposed, documentsFolder() + u"Складова разписка "_s +
                            GetDocIDAsString(intValue("SELECT doc_id FROM supplies_main;"), 0) + u".pdf"_s);
    const QStringList pages = PdfText::Pages(proposed);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"СКЛАДОВА РАЗПИСКА"_s)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"Доставчик ООД"_s)) << pages[0].toStdString();
    // The one message is the question after the save.
    EXPECT_EQ(recorder().count(), 1);
}

// A line's item deleted meanwhile: F9 and the printout stop with a message naming its code, and
// nothing is stored or printed.
TEST_F(DeliverySaveViewTest, AnItemDeletedMeanwhileStopsTheSaveAndThePrintoutNamingItsCode) {
    int previews = 0;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog&) {
        ++previews;
        return int(QDialog::Rejected);
    });
    // F9 of a new delivery.
    {
        CDeliveryDlg& view = Compose();
        exec("DELETE FROM stocks WHERE code = 'A';");
        recorder().clear();
        QTest::keyClick(m_view.get(), Qt::Key_F9);
        EXPECT_EQ(recorder().texts(), QStringList{RequiredItem::MissingText(u"A"_s)});
        EXPECT_TRUE(RequiredItem::MissingText(u"A"_s).contains(u"\"A\""_s));
        EXPECT_TRUE(view.IsNewDocument());
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_main;"), 0);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_items;"), 0);
        EXPECT_EQ(
            value("SELECT ROUND(quantity, 5) || '' FROM stores_qtty WHERE store_id = 1 AND code = 'A';"),
            u"10.0"_s);
    }
    // The printout of a stored delivery (the store's row of the item is still there).
    TestItem(u"A"_s).Name(u"Артикул A"_s).Quantity(10).CostPrice(2).Insert(doc());
    CDeliveryDlg& view = Compose();
    PressF9();
    ASSERT_FALSE(view.IsNewDocument());
    exec("DELETE FROM stocks WHERE code = 'A';");
    recorder().clear();
    qobject_cast<QPushButton*>(view.Control(CDeliveryDlg::IdPrint))->click();
    EXPECT_EQ(recorder().texts(), QStringList{RequiredItem::MissingText(u"A"_s)});
    EXPECT_EQ(previews, 0);
}

// With selling at zero off a return may not take the store below zero; it is refused with the
// shortage message that names the item (the view lists no short materials to point at), and
// nothing is stored.
TEST_F(DeliverySaveViewTest, AReturnThatWouldTakeTheStoreBelowZeroIsRefusedWhileSellingAtZeroIsOff) {
    const struct Case {
        const char* name;
        int sellsOnZero;
        double returned;
        bool stored;
        QString stockAfter;
    } cases[] = {
        {"more than the store holds", 0, 12, false, u"10.0|2.0|10.0"_s},
        {"all the store holds", 0, 10, true, u"0.0|2.0|0.0"_s},
        {"more, selling at zero on", 1, 12, true, u"-2.0|2.0|-2.0"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM supplies_main; DELETE FROM supplies_items; DELETE FROM supplies_partners; "
             "DELETE FROM supplies_firmdata; UPDATE stocks SET quantity = 10, cost_price = 2 WHERE code = "
             "'A'; "
             "UPDATE stores_qtty SET quantity = 10 WHERE code = 'A';");
        ASSERT_EQ(doc().SetSellsOnZero(c.sellsOnZero), 1);
        CDeliveryDlg& view = Open();
        view.HandleCommand(CDeliveryDlg::IdNewReturn);
        ASSERT_TRUE(view.IsReturn());
        AddLine(u"A"_s, -c.returned, 3);
        view.m_supplier.partner_id = 7;
        view.m_supplier.partner_name = u"Доставчик ООД"_s;
        view.m_givenBy = u"Петров"_s;
        view.UpdateData(false);
        view.UpdateControls(true);
        recorder().clear();
        PressF9();
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_main;"), c.stored ? 1 : 0);
        EXPECT_EQ(stock(), c.stockAfter);
        EXPECT_EQ(view.IsNewDocument(), !c.stored);
        if (!c.stored) {
            ASSERT_FALSE(recorder().messages().isEmpty());
            EXPECT_EQ(recorder().messages()[0].text,
                      u"Не разполагате с достатъчна наличност от артикула с номенклатурен код A.\n\n"
                      u"Увеличете наличността на артикула или разрешете работата без достатъчна наличност "
                      u"в настройките на програмата."_s);
            EXPECT_EQ(recorder().messages()[0].caption, u"Недостатъчна наличност"_s);
        }
    }
}

} // namespace

namespace {

// A delivery's date typed by keys over the box's day, from a box on the 16th of a month of 28, 30
// or 31 days, then the key that ends it (F9 ends it and saves): the date stored by F9 (ISO), or,
// for no date of the calendar, the box's date kept and the operator told by the key that ends the
// typing, which then does nothing more; F9 then saves the date kept.
struct TypedDeliveryDate {
    QDate shown;
    const char* keys;
    Qt::Key done;
    const char* stored;
    const char* told;
};

const TypedDeliveryDate kTypedDeliveryDates[] = {
    {QDate(2027, 2, 16), "30.1", Qt::Key_Tab, "2027-01-30", ""},
    {QDate(2027, 2, 16), "29.1", Qt::Key_F9, "2027-01-29", ""},
    {QDate(2027, 2, 16), "31.1.2027", Qt::Key_Tab, "2027-01-31", ""},
    {QDate(2026, 11, 16), "31.12", Qt::Key_Tab, "2026-12-31", ""},
    {QDate(2026, 11, 16), "5.1.27", Qt::Key_F9, "2027-01-05", ""},
    {QDate(2026, 12, 16), "5.1.27", Qt::Key_Tab, "2027-01-05", ""},
    {QDate(2026, 12, 16), "050127", Qt::Key_Return, "2027-01-05", ""},
    {QDate(2026, 12, 16), "5.1", Qt::Key_Tab, "2026-01-05", ""},
    {QDate(2027, 2, 16), "31.2.2027", Qt::Key_Tab, "2027-02-16",
     "Няма такава дата: 31.02.2027. В полето остава 16.02.2027."},
    {QDate(2026, 11, 16), "31.11", Qt::Key_F9, "2026-11-16",
     "Няма такава дата: 31.11.2026. В полето остава 16.11.2026."},
    {QDate(2027, 2, 16), "30", Qt::Key_Tab, "2027-02-16",
     "Няма такава дата: 30.02.2027. В полето остава 16.02.2027."},
};

} // namespace

TEST_F(DeliverySaveViewTest, TheDateTypedIntoTheDeliveryIsTheDateStoredOrTheOperatorIsTold) {
    for (const TypedDeliveryDate& c : kTypedDeliveryDates) {
        const std::string name = c.shown.toString(u"dd.MM.yyyy"_s).toStdString() + " \"" + c.keys + "\"";
        Compose();
        auto* box = control<QDateTimeEdit>(CDeliveryDlg::IdcDeliveryDate);
        ASSERT_NE(box, nullptr);
        box->setDate(c.shown);
        FocusAndSelectAll(box);
        const int stored = intValue("SELECT COUNT(*) FROM supplies_main;");
        recorder().clear();
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        // Each key to the widget that holds the keyboard, as the operator's keys go.
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        if (c.done == Qt::Key_F9)
            recorder().pushAnswer(mb::IdCancel);
        press(c.done);
        const bool told = *c.told != '\0';
        if (told) {
            // Told, with the date kept; an F9 that ended the typing did nothing more.
            EXPECT_EQ(recorder().texts().join(u" / "_s).toStdString(), c.told) << name;
            EXPECT_EQ(intValue("SELECT COUNT(*) FROM supplies_main;"), stored) << name;
            EXPECT_EQ(box->date(), c.shown) << name;
            recorder().clear();
        }
        if (told || c.done != Qt::Key_F9) {
            recorder().pushAnswer(mb::IdCancel);
            press(Qt::Key_F9);
        }
        EXPECT_EQ(recorder().last().text, u"Доставката беше съхранена успешно. Как желаете да продължите?"_s)
            << name << " " << recorder().texts().join(u" / "_s).toStdString();
        EXPECT_EQ(value("SELECT substr(doc_dt, 1, 10) FROM supplies_main ORDER BY doc_id DESC LIMIT 1;")
                      .toStdString(),
                  c.stored)
            << name;
    }
}
