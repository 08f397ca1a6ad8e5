#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/KeptLastId.h"
#include "app/data/StorableValues.h"
#include "app/data/records/st_stock_item.h"
#include "app/data/records/st_store.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleTransaction.h"
#include "app/sales/SaleUpdateStatements.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/LoadedSale.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

// A firm with its active store (3), a second store (4), a supplier and client (7), two goods and
// a material, and a product made of the material, all in group 1.
class SavesFixture : public DatabaseFixture {
public:
    static constexpr int Store = 3;
    static constexpr int OtherStore = 4;

    // The table cases reach the database through these.
    using DatabaseFixture::doc;
    using DatabaseFixture::exec;
    using DatabaseFixture::intValue;
    using DatabaseFixture::rows;

    // The day a stored document was first saved, and the day its save again gives it.
    static QDateTime StoredDay() { return QDateTime(QDate(2026, 3, 14), QTime(10, 0)); }
    static QDateTime NewDay() { return QDateTime(QDate(2026, 3, 16), QTime(10, 0)); }

    // A sale document of the kind under number 20 in the tables of its kind, as a save leaves it.
    void storeSale(int kind) {
        const SaleKindInfo& info = SaleKindOf(kind);
        const QByteArray prefix = QByteArray(SaleKindTablePrefix(kind));
        exec("INSERT INTO " + prefix + "_main (doc_id, doc_dt, partner_id) VALUES (20, '2026-03-14', 7);");
        if (prefix != "proforms") // the proformas have one kind
            exec("UPDATE " + prefix + "_main SET doc_type = " + QByteArray::number(info.mainDocType) + ";");
        exec("INSERT INTO " + prefix +
             "_partners (doc_id, doc_dt, partner_name) VALUES (20, '2026-03-14', 'К');");
        exec("INSERT INTO " + prefix +
             "_firmdata (doc_id, doc_dt, firm_name) VALUES (20, '2026-03-14', 'Ф');");
        exec("INSERT INTO " + prefix +
             "_items (doc_id, doc_dt, seq_id, item_code, quantity) VALUES (20, "
             "'2026-03-14', 1, 'A', 1);");
    }
    // The stored sale document of the kind numbered 20 saved again, as the sale view saves it when
    // it loaded the document not annulled: dated NewDay, for client 7, with a compiler and a VAT
    // ground to remember. Whether it was stored.
    bool saveSaleAgain(int kind) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = 20;
        in.isNew = false;
        in.docDate = in.recvDate = in.payDate = in.taxEventDate = NewDay();
        in.partner.partner_id = 7;
        in.partner.partner_name = QStringLiteral("Контрагент ООД");
        in.compiledBy = QStringLiteral("Мария");
        in.vatReason = QStringLiteral("чл. 113");
        in.storeId = Store;
        const SaleSaveStatementList list =
            SaleUpdateStatements::Build(doc(), in, LoadedSale(doc(), in.docType, in.docId));
        return list.ok && RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(list));
    }

    // The row of the item a line of the code is begun with (0 when none), as a line taken from the
    // item knows it: the firm's items as they stood when the firm was set up (a newcomer given a
    // code since is not the item the documents' lines were begun with), any other item as it stands.
    qint64 itemRow(const QString& code) {
        if (m_begunRows.contains(code))
            return m_begunRows.value(code);
        return value("SELECT rowid FROM stocks WHERE code = '" + code.toLatin1() + "';").toLongLong();
    }
    // The statements by which the item of the code is deleted and a newcomer named `name` (group 1,
    // unit "pcs", 50 in the active store) is created under its code, as the program deletes and
    // creates items: the newcomer's row is one never given before.
    static QByteArray NewcomerUnderCode(const QByteArray& code, const QString& name) {
        st_stock_item newcomer;
        newcomer.code = QString::fromLatin1(code);
        newcomer.stock_name = name;
        newcomer.stock_group = 1;
        newcomer.units = QStringLiteral("pcs");
        newcomer.quantity = 50;
        StorableValues values;
        return KeptLastId::KeepLargestStatement(KeptLastId::kItemRows, {"stocks", "rowid"}) +
               "DELETE FROM stocks WHERE code = '" + code + "'; DELETE FROM stores_qtty WHERE code = '" +
               code + "'; DELETE FROM stocks_cmp WHERE owner_code = '" + code + "'; " +
               CBrinvastelDoc::NewItemStatement(newcomer, &values) +
               " INSERT INTO stores_qtty (store_id, code, quantity) VALUES (3, '" + code + "', 50);";
    }

    // The item of the code renamed by the operator on its card (a product made by recipe on its own).
    void renameOnItsCard(const QByteArray& code, const QString& name) {
        st_stock_item record;
        if (intValue("SELECT is_recipe FROM stocks WHERE code = '" + code + "';") == 1) {
            CNewRecipe card(&doc(), CardMode::Edit, &record, QString::fromLatin1(code), nullptr, 0, -1, -1);
            RenameOnCard(card, CNewRecipe::IDC_NAME, CNewRecipe::IDOK_BUTTON, name);
        } else {
            CNewStockDlg card(&doc(), CardMode::Edit, &record, QString::fromLatin1(code), 0, -1, -1);
            RenameOnCard(card, CNewStockDlg::IdName, CNewStockDlg::IdOk, name);
        }
        ASSERT_EQ(value("SELECT stock_name FROM stocks WHERE code = '" + code + "';"), name);
    }
    // The names a save remembers beside its document: people, transporters, VAT grounds.
    QStringList rememberedNames() {
        return rows("SELECT full_name FROM personnel UNION ALL SELECT vat_reason FROM vat_reasons UNION ALL "
                    "SELECT transporter FROM transporters;");
    }

protected:
    // The card run by keys: its name retyped, its OK pressed.
    template <typename Card> static void RenameOnCard(Card& card, int nameId, int okId, const QString& name) {
        OnNextModal([&card, nameId, okId, name](QWidget* dialog) {
            ASSERT_TRUE(WaitForActive(dialog));
            Retype(card.Control(nameId), name);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(card.Control(okId)), Qt::LeftButton);
        });
        ASSERT_EQ(card.DoModal(), mb::IdOk);
    }

    void SetUp() override {
        exec("DELETE FROM stores;");
        TestStore(Store, QStringLiteral("Склад")).Insert(doc());
        TestStore(OtherStore, QStringLiteral("Магазин")).Insert(doc());
        st_store store;
        store.id = Store;
        doc().SetActiveStore(store);
        TestPartner(7, QStringLiteral("Контрагент ООД")).Insert(doc());
        TestItem(QStringLiteral("A"))
            .Name(u"Стока A"_s)
            .Group(1)
            .Quantity(10)
            .CostPrice(2)
            .InStore(Store, 10)
            .Insert(doc());
        TestItem(QStringLiteral("B"))
            .Name(u"Стока B"_s)
            .Group(1)
            .Quantity(10)
            .CostPrice(3)
            .InStore(Store, 10)
            .Insert(doc());
        TestItem(QStringLiteral("M"))
            .Name(u"Дъска"_s)
            .Group(1)
            .Units(u"м"_s)
            .Material()
            .Quantity(20)
            .CostPrice(2)
            .InStore(Store, 20)
            .Insert(doc());
        TestItem(QStringLiteral("P"))
            .Name(u"Маса"_s)
            .Group(1)
            .Recipe()
            .Component(QStringLiteral("M"), 1)
            .Quantity(0)
            .CostPrice(0)
            .InStore(Store, 0)
            .Insert(doc());
        for (const QString& code : {u"A"_s, u"B"_s, u"M"_s, u"P"_s})
            m_begunRows.insert(code, itemRow(code));
    }

    QHash<QString, qint64> m_begunRows;

    // The firm's quantity of each item, then the quantity in each store, in one text.
    QString allStock() {
        return rows("SELECT code || ':' || ROUND(quantity, 5) FROM stocks ORDER BY code;").join(u' ') +
               QStringLiteral(" / ") +
               rows(
                   "SELECT store_id || code || ':' || ROUND(quantity, 5) FROM stores_qtty ORDER BY store_id, "
                   "code;")
                   .join(u' ');
    }

    // The stock and cost of every item but the one with the code, then its quantities in each store.
    QString stockBeside(const char* code) {
        const QByteArray c(code);
        return rows("SELECT code || ':' || ROUND(quantity, 5) || ':' || ROUND(cost_price, 5) FROM stocks "
                    "WHERE code <> '" +
                    c + "' ORDER BY code;")
                   .join(u' ') +
               u" / "_s +
               rows("SELECT store_id || code || ':' || ROUND(quantity, 5) FROM stores_qtty WHERE code <> '" +
                    c + "' ORDER BY store_id, code;")
                   .join(u' ');
    }

    // The rows every query answers, joined: empty when none answers any.
    QStringList rowsOf(const QList<QByteArray>& queries) {
        QStringList all;
        for (const QByteArray& query : queries)
            for (const QString& row : rows(query))
                all.append(QString::fromLatin1(query.left(40)) + QStringLiteral(": ") + row);
        return all;
    }
};
