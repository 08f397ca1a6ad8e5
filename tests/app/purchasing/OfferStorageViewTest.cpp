// The offer view's save (F9), load (F6, the document browser in its offers mode) and print
// command, driven by keys and answered dialogs on a real database.
#include "app/data/LoadedRecord.h"
#include "app/purchasing/OfferPrintLayout.h"
#include "app/resources/ProgramStrings.h"
#include "platform/PrintJob.h"
#include "platform/TaskDialog.h"
#include "tests/app/purchasing/OfferViewFixture.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QLabel>
#include <QPrintPreviewDialog>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using Dlg = COffersDlg;

// Records every message the view raises and adds helpers for the worked example, for F9, and for a
// user who lacks one right.
class OfferStorageViewTest : public OfferViewFixture {
protected:
    // messages, a member of this class, is destroyed before the base's m_view, so the view is
    // released first and cannot report to a recorder that is already gone.
    ~OfferStorageViewTest() override { m_view.reset(); }

    // The offer of the worked example: 150.00 less 10 % is 135.00, with 20 % VAT 162.00.
    Dlg& OpenWithExample() {
        // Firm 1 is VAT-registered at 20 %, which gives the example's 27.00 VAT.
        SetFirm(1, 20);
        Dlg& view = Open();
        AddFreeLine(u"Монтаж"_s, u"2"_s, u"50"_s);
        // A line appears only once the free-line dialog is answered, so each count is waited for
        // before the next key.
        EXPECT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == 1; }));
        AddFreeLine(u"Доставка"_s, u"1"_s, u"50"_s);
        EXPECT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == 2; }));
        retype(control<CNumericEdit>(Dlg::IdcDiscount), u"10"_s);
        retype(control<CNumericEdit>(Dlg::IdcToPerson), u"г-н Петров"_s);
        retype(control<CNumericEdit>(Dlg::IdcCompiledBy), u"Мария"_s);
        return view;
    }
    // F9 in the line list; the print question that follows is cancelled.
    void save(Dlg& view) {
        view.LineList()->setFocus();
        QTest::keyClick(view.LineList(), Qt::Key_F9);
    }
    // A user with every right but the one at `position` (1-based).
    void UserWithout(int position) {
        QByteArray rights(170, '1');
        rights[position - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(u"ivan"_s);
    }
    // Keeps only the task dialogs, so plain message boxes recorded beside them are not counted.
    QList<UserMessage> taskDialogs() const {
        QList<UserMessage> found;
        for (const UserMessage& message : messages.messages())
            if (message.kind == UserMessage::Kind::TaskDialog)
                found.append(message);
        return found;
    }

    MessageRecorder messages;
};

TEST_F(OfferStorageViewTest, F9StoresTheOfferThenAsksHowToPrintIt) {
    Dlg& view = OpenWithExample();
    // A new view on an empty table already shows the next free number, 1.
    ASSERT_EQ(view.m_offerNumber, 1);
    // Messages from opening and filling the view are dropped, so only the save's own messages are
    // counted.
    messages.clear();
    save(view);
    EXPECT_EQ(rows("SELECT doc_id, to_person, signed_by, vat_used, ROUND(discount, 2) FROM offers;"),
              QStringList{u"1|г-н Петров|Мария|1|10"_s});
    EXPECT_EQ(rows("SELECT item_name, quantity, price FROM offers_cmp ORDER BY rec_id;"),
              (QStringList{u"Монтаж|2|50"_s, u"Доставка|1|50"_s}));
    // After the save the offer is treated as stored: it is not new, it has no unsaved data, and
    // its number box is locked.
    EXPECT_EQ(view.m_isNewOffer, 0);
    EXPECT_FALSE(view.HasUnsavedData());
    EXPECT_TRUE(view.NumberEdit()->isReadOnly());
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteCompName(4), u"Мария"_s);

    // The print question is a single task dialog offering three print forms, with the picture
    // option unchecked.
    const QList<UserMessage> dialogs = taskDialogs();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].caption, u"Печат"_s);
    EXPECT_EQ(dialogs[0].instruction, u"Отпечатване на принтер?"_s);
    EXPECT_EQ(dialogs[0].links,
              (QStringList{u"Отпечатване като оферта"_s, u"Отпечатване като ценова листа без количества"_s,
                           u"Отпечатване като ценова листа с обявени количества"_s}));
    EXPECT_EQ(dialogs[0].verification, u"Отпечатвай снимката на артикулите"_s);
    EXPECT_FALSE(dialogs[0].verificationChecked);
}

// Another row takes number 1 between opening and F9, so the save goes to 1 + 1 = 2, the label
// shows that number padded to ten digits, and both lines go with it.
TEST_F(OfferStorageViewTest, ANewOfferWhoseNumberWasTakenMeanwhileIsStoredUnderTheNextOne) {
    Dlg& view = OpenWithExample();
    exec("INSERT INTO offers (doc_id, doc_dt) VALUES (1, '2024-01-01');");
    save(view);
    EXPECT_EQ(view.m_offerNumber, 2);
    EXPECT_EQ(view.NumberLabel()->text(), u"0000000002 "_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM offers_cmp WHERE doc_id = 2;"), 2);
}

// F9 with no lines shows exactly one message and writes no header.
TEST_F(OfferStorageViewTest, AnOfferWithoutLinesIsNotStored) {
    Dlg& view = Open();
    messages.clear();
    save(view);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, u"Добавете поне един артикул към документа."_s);
    EXPECT_EQ(messages.last().caption, u"Добавете артикул"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM offers;"), 0);
}

// The first view stores the example and is destroyed, so the second view opens as new offer 2, and
// F6 picks offer 1 through the fake browser.
TEST_F(OfferStorageViewTest, F6LoadsTheChosenOfferAsItWasStoredAndSavingItAgainReplacesIt) {
    Dlg& saved = OpenWithExample();
    save(saved);
    m_view.reset();

    FakeDocumentBrowser browser;
    browser.answer = ChosenDocument{1, QDateTime(QDate(2024, 5, 1), QTime(10, 0)), -1};
    Dlg& view = Open();
    // A new offer's number may be corrected by hand: a click on it asks first.
    messages.clear();
    // Answering No leaves the number as it is.
    messages.pushAnswer(mb::IdNo);
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, u"Ръчна корекция на номера на документа?"_s);

    QTest::keyClick(view.LineList(), Qt::Key_F6);
    // The browser is asked exactly once, with the request text the fake records for the offers
    // mode.
    EXPECT_EQ(browser.described(), QStringList{u"5 0 0 "_s});
    EXPECT_EQ(view.m_isNewOffer, 0);
    EXPECT_EQ(view.m_offerNumber, 1);
    EXPECT_EQ(view.m_offerDate.date(), QDate(2024, 5, 1));
    EXPECT_EQ(column(st_offer_line::Name), (QStringList{u"Монтаж"_s, u"Доставка"_s}));
    // Values and totals are recomputed from the stored lines: 2 × 50 = 100.00, the sum is 150.00,
    // 10 % of it is 15.00, the base is 135.00, 20 % VAT is 27.00 and the total is 162.00.
    EXPECT_EQ(column(st_offer_line::Value), (QStringList{u"100.00"_s, u"50.00"_s}));
    EXPECT_EQ(totals(), (QStringList{u"150.00 "_s, u"15.00 "_s, u"135.00 "_s, u"27.00 "_s, u"162.00 "_s}));
    EXPECT_EQ(view.m_toPerson, u"г-н Петров"_s);
    EXPECT_FALSE(view.HasUnsavedData());
    EXPECT_TRUE(view.NumberEdit()->isReadOnly());
    EXPECT_TRUE(view.CustomerLabel()->text().isEmpty()); // stored without a customer
    // The number of a loaded offer is not corrected by hand.
    messages.clear();
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(view.NumberEdit()->isVisible());

    // Each save of the loaded offer replaces it, leaving one header and its two lines.
    save(view);
    save(view);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM offers;"), 1);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM offers_cmp;"), 2);
}

// A loaded offer saved again writes what its operator changed and keeps what another window stored
// meanwhile; saved once more, a field changed meanwhile that the operator changes too is refused,
// nothing stored.
TEST_F(OfferStorageViewTest, ASaveAgainWritesTheOperatorsChangeBesideWhatWasStoredMeanwhile) {
    Dlg& saved = OpenWithExample();
    save(saved);
    m_view.reset();
    FakeDocumentBrowser browser;
    browser.answer = ChosenDocument{1, QDateTime(QDate(2024, 5, 1), QTime(10, 0)), -1};
    Dlg& view = Open();
    QTest::keyClick(view.LineList(), Qt::Key_F6);
    ASSERT_EQ(view.m_isNewOffer, 0);
    retype(control<CNumericEdit>(Dlg::IdcToPerson), u"г-жа Иванова"_s);
    // After the load, another window changes signed_by and the quantity of one line; the
    // operator's save must keep both changes.
    exec(ToAnsi(u"UPDATE offers SET signed_by = 'Петя' WHERE doc_id = 1; UPDATE offers_cmp SET quantity = 3 "
                u"WHERE doc_id = 1 AND item_name = 'Монтаж';"_s));
    messages.clear();
    save(view);
    // to_person takes the operator's text, while the other window's signed_by and its quantity of
    // 3 stay.
    EXPECT_EQ(rows("SELECT to_person, signed_by FROM offers;"), QStringList{u"г-жа Иванова|Петя"_s});
    EXPECT_EQ(rows("SELECT item_name, quantity FROM offers_cmp ORDER BY rec_id;"),
              (QStringList{u"Монтаж|3"_s, u"Доставка|1"_s}));

    // This time the same field is changed both in the database and by the operator: the save is
    // refused with that field's message, the other window's value stays, and the view keeps its
    // unsaved data.
    exec(ToAnsi(u"UPDATE offers SET to_person = 'друг' WHERE doc_id = 1;"_s));
    retype(control<CNumericEdit>(Dlg::IdcToPerson), u"г-н Георгиев"_s);
    messages.clear();
    save(view);
    EXPECT_EQ(messages.texts(), QStringList{LoadedRecord::ChangedText(u"На вниманието на"_s)});
    EXPECT_EQ(rows("SELECT to_person, signed_by FROM offers;"), QStringList{u"друг|Петя"_s});
    EXPECT_TRUE(view.HasUnsavedData());
}

TEST_F(OfferStorageViewTest, AnOfferThatCannotBeReadLeavesANewOfferNeverAHalfLoadedOne) {
    Dlg& saved = OpenWithExample();
    save(saved);
    m_view.reset();

    FakeDocumentBrowser browser;
    browser.answer = ChosenDocument{1, QDateTime(QDate(2024, 5, 1), QTime(10, 0)), -1};
    // With offers_cmp renamed, the line query fails during F6; the view must stay a fresh new
    // offer with number 2 and empty fields.
    exec("ALTER TABLE offers_cmp RENAME TO offers_cmp_gone;");
    Dlg& view = Open();
    messages.clear();
    QTest::keyClick(view.LineList(), Qt::Key_F6);
    EXPECT_EQ(messages.count(), 1); // the failed line query is reported
    EXPECT_EQ(view.m_isNewOffer, 1);
    EXPECT_EQ(view.m_offerNumber, 2);
    EXPECT_EQ(view.Lines().LineCount(), 0);
    EXPECT_TRUE(view.m_toPerson.isEmpty());
    EXPECT_FALSE(view.HasUnsavedData());
}

TEST_F(OfferStorageViewTest, UnsavedChangesAreAskedAboutBeforeALoad) {
    FakeDocumentBrowser browser;
    Dlg& view = OpenWithExample();
    messages.clear();
    // Answering No stops the load before the browser is asked, so both lines stay.
    messages.pushAnswer(mb::IdNo);
    QTest::keyClick(view.LineList(), Qt::Key_F6);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли "
              u"сте, че желаете да продължите?"_s);
    EXPECT_TRUE(browser.requests.isEmpty());
    EXPECT_EQ(view.Lines().LineCount(), 2);
}

TEST_F(OfferStorageViewTest, PrintingNeedsASavedOfferButNotTheListPrintRight) {
    Dlg& view = OpenWithExample();
    messages.clear();
    // Print on an unsaved offer only shows a warning.
    qobject_cast<QPushButton*>(view.Control(Dlg::IdPrint))->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, u"Моля, съхранете документа преди да го отпечатате."_s);
    EXPECT_EQ(messages.last().caption, u"Не е съхранен"_s);

    // A user who may create, load and edit offers prints the saved one without the right to
    // print the list of issued offers.
    save(view);
    UserWithout(85);
    int previews = 0;
    // The hook stands in for the print dialog: it checks that the dialog is the preview, counts it
    // and closes it as rejected.
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
        ++previews;
        return int(QDialog::Rejected);
    });
    messages.clear();
    // The queued answer picks the offer form, so the one task dialog leads to one preview and no
    // other message.
    messages.pushAnswer(int(ProgramString::PrintAsOffer));
    qobject_cast<QPushButton*>(view.Control(Dlg::IdPrint))->click();
    ASSERT_EQ(taskDialogs().size(), 1);
    EXPECT_EQ(taskDialogs().first().instruction, u"Отпечатване на принтер?"_s);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(previews, 1);
}

TEST_F(OfferStorageViewTest, AChosenFormOpensThePreviewOfThatForm) {
    Dlg& view = OpenWithExample();
    save(view);
    int previews = 0;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
        ++previews;
        return int(QDialog::Rejected);
    });
    messages.clear();
    // The answer ORs the price-list form with the verification flag, so the picture box counts as
    // checked and m_printPictures becomes 1.
    messages.pushAnswer(int(ProgramString::PrintAsPriceList) | TaskDialog::AnswerVerificationChecked);
    qobject_cast<QPushButton*>(view.Control(Dlg::IdPrint))->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(view.m_printPictures, 1);
}

TEST_F(OfferStorageViewTest, TheSavedOfferPrintsItsLinesAndTheWorkedTotals) {
    Dlg& view = OpenWithExample();
    save(view);
    OfferPrintLayout layout(view.PrintDocument(OfferPrintDocument::AsOffer));
    const QStringList pages = PdfText::PrintAndRead(layout, tempPath() + u"/offer.pdf"_s);
    ASSERT_EQ(pages.size(), 1);
    // simplified() folds line breaks and runs of spaces into single spaces, so each expected
    // phrase can match across the page's layout; the totals are the worked example's.
    const QString page = pages[0].simplified();
    for (const QString& text :
         {u"ОФЕРТА № 0000000001"_s, u"На вниманието на: г-н Петров"_s, u"Доставчик:"_s,
          u"1 Монтаж бр. 2 50.00 100.00"_s, u"2 Доставка бр. 1 50.00 50.00"_s, u"СУМА: 150.00"_s,
          u"ТЪРГОВСКА ОТСТЪПКА 10%: 15.00"_s, u"ДАНЪЧНА ОСНОВА: 135.00"_s, u"ДДС 20.00%: 27.00"_s,
          u"ВСИЧКО: 162.00"_s, u"Мария"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << pages[0].toStdString();
}

} // namespace
