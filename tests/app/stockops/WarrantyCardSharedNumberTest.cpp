#include "tests/app/stockops/WarrantyViewFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Invoice 2000000005 of the fixture (client 7, lines A and B) shares its number with a debit note
// of an older database (client 8, line C), stored after it; the browser answers the debit note's row.
class WarrantyCardSharedNumberTest : public WarrantyViewFixture {
protected:
    void SetUp() override {
        WarrantyViewFixture::SetUp();
        TestPartner(7, u"Клиент ООД"_s).Set("partner_is_customer", 1).Insert(doc());
        TestPartner(8, u"Дебит ЕООД"_s).Mol(u"Петър Петров"_s).Set("partner_is_customer", 1).Insert(doc());
        TestDocument::Invoice(2000000005).Date(u"2026-02-20"_s).Type(0).PartnerId(7).Insert(db());
        TestDocument::Invoice(2000000005)
            .Date(u"2026-02-21"_s)
            .Type(1)
            .PartnerId(8)
            .Line(TestDocumentLine(u"C"_s)
                      .Name(u"Мишка"_s)
                      .Quantity(2)
                      .Set("item_units", "бр.")
                      .Set("seq_id", 1))
            .Insert(db());
        DocumentBrowserHook::Install(
            [this](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
                modes.append(request.mode);
                return QList<ChosenDocument>{{chosen, QDateTime(QDate(2026, 2, 21), QTime(0, 0)), 1}};
            });
    }
};

} // namespace

// A card from the debit note's row takes the debit note's client and lines, and stores them.
TEST_F(WarrantyCardSharedNumberTest, ACardFromADebitNoteTakesItsOwnClientAndLines) {
    CGKForm& form = Open();
    Key(Qt::Key_F7);
    ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (int step = 0; step <= menu->actions().size(); ++step) {
        if (menu->activeAction() != nullptr &&
            menu->activeAction()->text() == u"Гаранционна карта към Фактура..."_s)
            break;
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(modes, QList<int>{3});
    EXPECT_EQ(qobject_cast<QLabel*>(form.Control(CGKForm::IdcCustomer))->text(), u" КЛИЕНТ: Дебит ЕООД"_s);
    ASSERT_EQ(form.List()->GetItemCount(), 1);
    EXPECT_EQ(form.List()->GetItemText(0, 0), u"C"_s);
    Key(Qt::Key_F9);
    ASSERT_FALSE(form.HasUnsavedData());
    EXPECT_EQ(rows("SELECT customer_id, received_by, to_doc_id FROM gk_main;"),
              QStringList{u"8|Петър Петров|2000000005"_s});
    EXPECT_EQ(rows("SELECT item_code FROM gk_items;"), QStringList{u"C"_s});
}
