/*
 * Tests the warranty card view's menus, settings, customer creation, rights, column widths,
 * sorting, help and commercial-document mode on top of WarrantyViewFixture. Menus are driven as an
 * operator would drive them: OpenMenu waits for the popup, Entries reads the entries with their
 * check marks, and Choose walks down with Down and confirms with Return. Printing is caught
 * through PrintJob's dialog hook, which turns the print preview into a PDF whose page text PdfText
 * reads back. Answers to the view's questions are queued on the recorder before the action that
 * asks them.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ColumnWidths.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/app/stockops/WarrantyViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

class WarrantyViewOptionsTest : public WarrantyViewFixture {
protected:
    // The popup menu that is open now; a test failure when none opens.
    static QMenu* OpenMenu() {
        // Waits for the popup, then casts again because the wait only reports success. Returns
        // null if the wait times out.
        EXPECT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Each entry of the open menu as "text" or "text [x]" / "text [ ]" for a checkable one.
    static QStringList Entries(QMenu* menu) {
        QStringList entries;
        for (const QAction* action : menu->actions())
            entries << (action->isCheckable() ? action->text() + (action->isChecked() ? u" [x]"_s : u" [ ]"_s)
                                              : action->text());
        return entries;
    }
    // Moves down the open menu to the entry and presses Enter, as the operator does.
    static void Choose(const QString& text) {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // Presses Down at most one more time than there are entries, so an absent entry ends the
        // loop and fails the asserts below instead of cycling forever. An ASSERT here ends only
        // Choose, not the calling test.
        for (int step = 0; step <= menu->actions().size(); ++step) {
            if (menu->activeAction() != nullptr && menu->activeAction()->text() == text)
                break;
            QTest::keyClick(menu, Qt::Key_Down);
        }
        ASSERT_NE(menu->activeAction(), nullptr);
        ASSERT_EQ(menu->activeAction()->text(), text);
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the entry runs once the menu has returned
        // The next step must not start while the menu is still the active popup.
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }
    void Click(int id) { QTest::mouseClick(view->Control(id), Qt::LeftButton); }
    QString LabelText(int id) const { return qobject_cast<QLabel*>(view->Control(id))->text(); }
    // Prints the card from the print preview, as its print button does, into a PDF file; answers
    // its pages' text.
    QStringList PrintFromThePreview() {
        const QString pdf = tempPath() + u"/card.pdf"_s;
        int previews = 0;
        // Any dialog other than the preview is rejected. For the preview, the printer is switched
        // to PDF output in the temporary directory and the preview widget prints, which writes the
        // file that the pages are read from.
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            ++previews;
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
            if (preview == nullptr)
                return int(QDialog::Rejected);
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            preview->findChild<QPrintPreviewWidget*>()->print();
            return int(QDialog::Accepted);
        });
        Click(CGKForm::IdPrint);
        EXPECT_EQ(previews, 1);
        return PdfText::Pages(pdf);
    }
    // The invoice of the fixture, sold to a customer whose MOL received the goods.
    void SellTheInvoiceToACustomer() {
        // Partner 7 is flagged as a customer, and invoices_main links the fixture's invoice to it,
        // so the card takes that customer and its MOL as receiver.
        TestPartner(7, u"Клиент ООД"_s).Mol(u"Иван Петров"_s).Set("partner_is_customer", 1).Insert(doc());
        exec("INSERT INTO invoices_main (doc_id, doc_dt, doc_type, partner_id) "
             "VALUES (2000000005, '2026-02-20', 0, 7);");
    }
};

TEST_F(WarrantyViewOptionsTest,
       ACardFromAnInvoiceChosenInTheNewCardMenuIsSplitMergedSavedReloadedAndPrinted) {
    SellTheInvoiceToACustomer();
    CGKForm& form = Open();
    // F7 opens the new-card menu, which offers three kinds of card.
    Key(Qt::Key_F7);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(menu), (QStringList{u"Гаранционна карта към Стокова Разписка..."_s,
                                          u"Гаранционна карта към Фактура..."_s,
                                          u"Гаранционна карта с произволни артикули"_s}));
    Choose(u"Гаранционна карта към Фактура..."_s);
    // Choosing the invoice entry opened the document browser once, in mode 3.
    EXPECT_EQ(modes, QList<int>{3});
    EXPECT_EQ(LabelText(CGKForm::IdcTitle), u"ГАРАНЦИОННА КАРТА КЪМ ФАКТУРА № 2000000005"_s);
    EXPECT_EQ(LabelText(CGKForm::IdcCustomer), u" КЛИЕНТ: Клиент ООД"_s);
    EXPECT_EQ(qobject_cast<CNumericEdit*>(form.Control(CGKForm::IdcReceivedBy))->text(), u"Иван Петров"_s);

    Select({0});
    recorder().pushAnswer(mb::IdYes);
    // Row 0, three of A, splits with Yes into three lines of one each, giving four rows.
    Click(CGKForm::IdSplit);
    ASSERT_EQ(form.List()->GetItemCount(), 4);
    Select({1, 2});
    recorder().pushAnswer(mb::IdYes);
    // Rows 1 and 2, each one A, merge into a single line of 2 at row 1's place, after the
    // remaining line of 1. The 12* term and 20.02.2027 expiry are the card's twelve months from
    // 20.02.2026.
    Click(CGKForm::IdMerge);
    EXPECT_EQ(Rows(), (QStringList{u"A|Лаптоп|бр.|1||12*|20.02.2027|"_s, u"A|Лаптоп|бр.|2||12*|20.02.2027|"_s,
                                   u"B|Кабел|м|1.5||12*|20.02.2027|"_s}));
    Key(Qt::Key_F9);
    ASSERT_FALSE(form.HasUnsavedData());
    // F9 stored card 1 with customer 7, the MOL as receiver and the invoice the card was made
    // from.
    EXPECT_EQ(rows("SELECT doc_id, customer_id, received_by, to_doc_id FROM gk_main;"),
              QStringList{u"1|7|Иван Петров|2000000005"_s});

    Key(Qt::Key_F7);
    Choose(u"Гаранционна карта с произволни артикули"_s);
    ASSERT_EQ(form.List()->GetItemCount(), 0);
    // The browser now answers card 1, which F6 loads in mode 11 with its lines in the stored
    // order.
    chosen = 1;
    Key(Qt::Key_F6);
    EXPECT_EQ(modes, (QList<int>{3, 11}));
    EXPECT_EQ(Rows(), (QStringList{u"A|Лаптоп|бр.|1||12*|20.02.2027|"_s, u"A|Лаптоп|бр.|2||12*|20.02.2027|"_s,
                                   u"B|Кабел|м|1.5||12*|20.02.2027|"_s}));

    // Exactly one page is printed, and the card number prints padded to ten digits.
    const QStringList pages = PrintFromThePreview();
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text :
         {u"ГАРАНЦИОННА КАРТА"_s, u"0000000001"_s, u"Клиент: Клиент ООД"_s, u"Към фактура № 2000000005"_s,
          u"Лаптоп"_s, u"Кабел"_s, u"1.5"_s, u"20.02.2027"_s, u"Приел: Иван Петров"_s})
        EXPECT_TRUE(pages[0].contains(text)) << text.toStdString() << "\n" << pages[0].toStdString();
    // Item codes are left off the card unless the settings menu asks for them.
    EXPECT_FALSE(pages[0].contains(u"код"_s));
}

TEST_F(WarrantyViewOptionsTest, TheSettingsMenuTogglesPrintedCodesAndThePlacementAskingAboutTheOpenCard) {
    const QString codes = u"Отпечатвай номенклатурния код на артикулите в гаранционните карти"_s;
    const QString placement = u"Отпечатвай текста с общите условия под таблицата с артикулите"_s;
    CGKForm& form = Open();
    Click(CGKForm::IdSettingsMenu);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(menu), (QStringList{codes + u" [ ]"_s, placement + u" [ ]"_s}));
    Choose(codes);
    // Checking the codes entry stores 0 for allowing cards without codes.
    EXPECT_EQ(CBrinvastelDoc::GetAllowGKWithoutCodes(), 0);

    // The new stored placement differs from the open card's: the card takes it only on Yes.
    const struct {
        int answer;
        int stored;
        int card;
    } toggles[] = {{mb::IdYes, 1, 1}, {mb::IdNo, 0, 1}};
    for (const auto& toggle : toggles) {
        recorder().pushAnswer(toggle.answer);
        Click(CGKForm::IdSettingsMenu);
        Choose(placement);
        EXPECT_EQ(recorder().last().text, u"Прилагане на промяната и за текущия документ?"_s);
        EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
        EXPECT_EQ(doc().GetGKCondPlacement(), toggle.stored);
        EXPECT_EQ(form.Session().Card().conditions.placement, toggle.card);
    }
    // Storing the card's own placement asks nothing.
    recorder().clear();
    Click(CGKForm::IdSettingsMenu);
    // The menu shows the stored values: codes checked, and placement unchecked because the last
    // toggle stored 0. Choosing placement now stores 1, which is the card's own value.
    EXPECT_EQ(Entries(OpenMenu()), (QStringList{codes + u" [x]"_s, placement + u" [ ]"_s}));
    Choose(placement);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(doc().GetGKCondPlacement(), 1);
}

TEST_F(WarrantyViewOptionsTest, TheNewCustomerButtonStoresThePartnerCardAndMakesItTheCardsCustomer) {
    CGKForm& form = Open();
    // The partner dialog's handling is queued before the button opens it: the name and MOL are
    // retyped, and Enter in the MOL field accepts.
    OnNextModal([](QWidget* dialog) {
        auto* card = qobject_cast<CNewContragentDlg*>(dialog);
        ASSERT_NE(card, nullptr);
        Retype(card->Field(CNewContragentDlg::IdcName), u"Ясен ООД"_s);
        Retype(card->Field(CNewContragentDlg::IdcMol), u"Ясен Колев"_s);
        QTest::keyClick(card->Field(CNewContragentDlg::IdcMol), Qt::Key_Return);
    });
    Click(CGKForm::IdNewCustomer);
    // The wait ends once the card has a customer id above zero, taken from the stored partner.
    ASSERT_TRUE(WaitUntil([&] { return form.Session().Card().customerId > 0; }));
    EXPECT_EQ(LabelText(CGKForm::IdcCustomer), u" КЛИЕНТ: Ясен ООД"_s);
    EXPECT_EQ(qobject_cast<CNumericEdit*>(form.Control(CGKForm::IdcReceivedBy))->text(), u"Ясен Колев"_s);
    // The stored partner is flagged as a customer.
    EXPECT_EQ(rows("SELECT partner_name, partner_is_customer FROM partners WHERE partner_id = " +
                   QByteArray::number(form.Session().Card().customerId) + ";"),
              QStringList{u"Ясен ООД|1"_s});
}

TEST_F(WarrantyViewOptionsTest, WithoutTheRightsNoCustomerIsCreatedAndAStoredCardsHeaderStaysAsStored) {
    exec(ToAnsi(u"INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
                u"to_doc_id, gk_term) VALUES (4, '2026-01-10', 3, 'Клиент', 'Петров', 0, 0, 6);"_s));
    // With only these four rights, the new-customer button answers NoRightMessage and no partner
    // with an empty name is stored.
    LogInWith({UserRight::WarrantyModule, UserRight::CreateWarrantyCards, UserRight::LoadWarrantyCards,
               UserRight::PartnersModule});
    CGKForm& form = Open();
    Click(CGKForm::IdNewCustomer);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, NoRightMessage());
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM partners WHERE partner_name = '';"), 0);

    auto* term = qobject_cast<CNumericEdit*>(form.Control(CGKForm::IdcTerm));
    auto* receivedBy = qobject_cast<CNumericEdit*>(form.Control(CGKForm::IdcReceivedBy));
    QWidget* date = form.Control(CGKForm::IdcDate);
    // A new card lets the term and date be edited. Once stored card 4 is loaded, its header fields
    // become read-only or disabled.
    EXPECT_FALSE(term->isReadOnly());
    EXPECT_TRUE(date->isEnabled());
    chosen = 4;
    Key(Qt::Key_F6);
    ASSERT_FALSE(form.Session().IsNew());
    EXPECT_TRUE(term->isReadOnly());
    EXPECT_TRUE(receivedBy->isReadOnly());
    EXPECT_FALSE(date->isEnabled());
    receivedBy->setFocus();
    // Typed keys leave the stored receiver unchanged and mark nothing as changed.
    QTest::keyClicks(receivedBy, u"xy"_s);
    EXPECT_EQ(receivedBy->text(), u"Петров"_s);
    EXPECT_FALSE(form.HasUnsavedData());
}

TEST_F(WarrantyViewOptionsTest, TheLinesListKeepsItsWidthsAndItsHeaderMenuRestoresTheDefaults) {
    // A stored width of 222 for the name column is restored when the view opens.
    SaveColumnWidth(ListId::WarrantyCardLines, CGKForm::ColName, 222, 0);
    CGKForm& form = Open();
    EXPECT_EQ(form.List()->GetColumnWidth(CGKForm::ColName), 222);
    QHeaderView* header = form.List()->horizontalHeader();
    const QPoint onName(header->sectionViewportPosition(CGKForm::ColName) + 5, header->height() / 2);
    // A mouse context-menu event on the header viewport, over the name column, opens the header
    // menu that Choose then works.
    QContextMenuEvent request(QContextMenuEvent::Mouse, onName, header->viewport()->mapToGlobal(onName));
    QApplication::sendEvent(header->viewport(), &request);
    Choose(u"Широчини на колоните по подразбиране"_s);
    // Restoring the defaults sets the name column to 300, both on screen and in the stored widths.
    EXPECT_EQ(form.List()->GetColumnWidth(CGKForm::ColName), 300);
    EXPECT_EQ(LoadColumnWidth(ListId::WarrantyCardLines, CGKForm::ColName, 0, 0), 300);
}

TEST_F(WarrantyViewOptionsTest, AHeaderClickSortsTheLinesByTheColumnsTypeAndTheCardKeepsThatOrder) {
    // A third line, C with quantity 10, makes numeric and text order differ: as text the
    // quantities would sort 1.5, 10, 3.
    exec(ToAnsi(u"INSERT INTO invoices_items (doc_id, doc_dt, seq_id, item_code, item_name, item_units, "
                u"quantity) VALUES (2000000005, '2026-02-20', 3, 'C', 'Мишка', 'бр.', 10);"_s));
    CGKForm& form = Open();
    // Runs the invoice command without the menu; the browser answers the fixture's invoice.
    form.HandleCommand(CGKForm::IdCardFromInvoice);
    QHeaderView* header = form.List()->horizontalHeader();
    const auto click = [header](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Reads the card's own line order, not the list's, to show that sorting reorders the card
    // itself.
    const auto codes = [&form] {
        QStringList texts;
        for (const WarrantyCardLine& line : form.Session().Card().lines)
            texts << line.code;
        return texts;
    };
    click(CGKForm::ColQuantity);
    EXPECT_EQ(codes(), (QStringList{u"B"_s, u"A"_s, u"C"_s})); // 1.5, 3, 10 as numbers
    click(CGKForm::ColQuantity);
    EXPECT_EQ(codes(), (QStringList{u"C"_s, u"A"_s, u"B"_s}));
    click(CGKForm::ColName);
    EXPECT_EQ(codes(), (QStringList{u"B"_s, u"A"_s, u"C"_s})); // Кабел, Лаптоп, Мишка
    EXPECT_EQ(form.List()->GetItemText(0, CGKForm::ColName), u"Кабел"_s);
    // F9 stores the sorted order as the lines' seq_id order.
    Key(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT item_code FROM gk_items WHERE doc_id = 1 ORDER BY seq_id;"),
              (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    // Sorting a stored card only shows its lines in another order.
    click(CGKForm::ColCode);
    EXPECT_EQ(codes(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    // Reordering the stored card leaves nothing unsaved.
    EXPECT_FALSE(form.HasUnsavedData());
}

TEST_F(WarrantyViewOptionsTest, TheHelpButtonOpensTheModulesGuide) {
    // The help button opens the guide page under the base URL stored in the settings profile. The
    // URL opener hook catches the call instead of a browser.
    Profile::WriteString(Profile::Settings, u"UpdateBaseUrl"_s, u"https://files.example.bg/bv"_s);
    QList<QUrl> opened;
    ScopedHook opener(UpdateCheck::SetUrlOpener, [&opened](const QUrl& url) { opened << url; });
    Open();
    Click(CGKForm::IdHelp);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://files.example.bg/bv/guide/warranty-cards.html"_s)});
}

TEST_F(WarrantyViewOptionsTest, InCommercialDocumentModeTheCardIsACommercialDocumentOfTheFirm) {
    // Mode 1 turns the card into a commercial document: a different title, term caption and serial
    // column header, plus a printed issuer line.
    Profile::WriteInt(Profile::Settings, QString(OptionKeys::kGKCommercialDocumentMode.key), 1);
    exec(ToAnsi(
        u"INSERT INTO firmdata (firm_name, firm_name_lat) VALUES ('Търговец ЕООД', 'Targovets');"
        u"INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
        u"to_doc_id, gk_term) VALUES (4, '2026-01-10', 3, 'Клиент', 'Петров', 0, 0, 6);"
        u"INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units, "
        u"item_qtty, item_serial, valid_for) VALUES (4, '2026-01-10', 3, 0, 'A', 'Мляко', 'бр.', 1, "
        u"'L-204', 0);"_s));
    CGKForm& form = Open();
    EXPECT_TRUE(form.IsCommercialDocument());
    // Before any load, the new card shows number 5, one past stored card 4, with the leading text
    // in black and the number in red.
    EXPECT_EQ(NumberLabelRuns(), QStringList({u"#000000: ТЪРГОВСКИ ДОКУМЕНТ №"_s, u"#ff0000:0000000005 "_s}));
    EXPECT_EQ(LabelText(CGKForm::IdcTitle), u"ТЪРГОВСКИ ДОКУМЕНТ "_s);
    EXPECT_EQ(LabelText(CGKForm::IdcTermCaption), u"Срок на годност в месеци:"_s);
    EXPECT_EQ(form.List()->model()->headerData(CGKForm::ColSerial, Qt::Horizontal).toString(), u"партида"_s);
    chosen = 4;
    Key(Qt::Key_F6);
    // The printed expiry, 10.07.2026, is the card date 10.01.2026 plus its six-month term, and the
    // issuer is the firm name.
    const QStringList pages = PrintFromThePreview();
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text :
         {u"ТЪРГОВСКИ ДОКУМЕНТ"_s, u"Издател: Търговец ЕООД"_s, u"партида"_s, u"L-204"_s, u"10.07.2026"_s})
        EXPECT_TRUE(pages[0].contains(text)) << text.toStdString() << "\n" << pages[0].toStdString();
}

} // namespace
