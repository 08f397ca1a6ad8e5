// A document view stays open after its save, keeping what it loaded for the next save. What it keeps
// must agree with what it shows: a field another window changed meanwhile, which the operator left
// alone, still shows as loaded. Saves again of the same window keep that change, and an operator's
// later change of the field (or of the lines that carry it) is refused: the operator never saw the
// stored value it would write over.
#include "app/data/LoadedRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/purchasing/DeliverySaveStatements.h"
#include "app/purchasing/OfferReader.h"
#include "app/purchasing/RequestReader.h"
#include "app/sales/SaleUpdateStatements.h"
#include "app/stockops/WarrantyCard.h"
#include "app/stockops/WarrantyCardSession.h"
#include "app/stockops/WarrantyCardStorage.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/saves/DocumentSaves.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kept_after_save {

class KeptAfterSaveTest;
using Step = std::function<void(KeptAfterSaveTest&)>;

// One view's saves again: its document stored and loaded, a field F another window changes
// meanwhile, the operator's changes G and H each saved (with the view's keeping of the save), and
// a last change the save must refuse naming `refusedCaption`.
struct KeptCase {
    const char* name;
    RewrittenRecord::Kind kind;
    Step storeAndLoad;
    QByteArray meanwhile; // the other window's change of F
    QByteArray readBack;  // F as stored
    Step changeG;
    Step changeH;
    Step last;
    QString refusedCaption;
    std::function<bool(KeptAfterSaveTest&)> saveAndKeep;
};

void PrintTo(const KeptCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptAfterSaveTest : public DocumentSavesFixture, public ::testing::WithParamInterface<KeptCase> {
public:
    QString value(const QByteArray& query) { return rows(query).join(u'|'); }
    CGenericSellDoc& heldDelivery() { return *m_delivery; } // what the delivery view holds

    // A sale of the kind under number 20 for client 7, and the sale view's load of it.
    void storeAndLoadSale(int kind) {
        const QString prefix = QString::fromLatin1(SaleKindTablePrefix(kind));
        const bool proforma = prefix == u"proforms"_s;
        const QString kindColumn = proforma ? QString() : u", doc_type, store_id"_s;
        const QString kindValue =
            proforma ? QString() : u", "_s + QString::number(SaleKindOf(kind).mainDocType) + u", 3"_s;
        exec(
            ToAnsi(u"INSERT INTO "_s + prefix +
                   u"_main (doc_id, doc_dt, compiled_by, partner_id, recv_dt, pay_dt, pay_by, discount, "
                   u"all_sum, discount_sum, oblagaema_sum, vat_sum, total_sum, tax_event_dt, notes"_s +
                   kindColumn +
                   u") VALUES (20, '2026-03-14', 'Мария', 7, '2026-03-14', '2026-03-14', 0, 0, 10, 0, 10, 2, "
                   u"12, '2026-03-14', 'Бележка'"_s +
                   kindValue + u");"_s));
        exec(ToAnsi(u"INSERT INTO "_s + prefix +
                    u"_partners (doc_id, doc_dt, partner_name) VALUES (20, '2026-03-14', 'Клиент ООД');"_s));
        exec(ToAnsi(u"INSERT INTO "_s + prefix + u"_firmdata (doc_id, doc_dt, firm_name) VALUES (20, "_s +
                    u"'2026-03-14', 'Фирма');"_s));
        exec(ToAnsi(u"INSERT INTO "_s + prefix +
                    u"_items (doc_id, doc_dt, seq_id, item_code, quantity) VALUES (20, '2026-03-14', 1, "
                    u"'A', 1);"_s));
        SaleSaveInput& in = m_loadedSale.values;
        in = SaleSaveInput();
        in.docType = kind;
        in.docId = 20;
        in.isNew = false;
        in.docDate = in.recvDate = in.payDate = in.taxEventDate = StoredDay();
        in.compiledBy = u"Мария"_s;
        in.partner.partner_id = 7;
        in.partner.partner_name = u"Клиент ООД"_s;
        in.firm.firm_name = u"Фирма"_s;
        in.notes = u"Бележка"_s;
        in.storeId = Store;
        in.sums = {10, 0, 10, 2, 12};
        ASSERT_TRUE(m_loadedSale.Read(doc()));
        m_sale = in;
    }
    // The save again as the sale view runs it, then its keeping of what it saved.
    bool saveSaleAgain() {
        const SaleSaveStatementList list = SaleUpdateStatements::Build(doc(), m_sale, m_loadedSale);
        if (!list.ok || !RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(list)))
            return false;
        return m_loadedSale.KeepSaved(doc(), m_sale);
    }

    // The delivery numbered 5 from supplier 7, and the delivery view's load of it.
    void storeAndLoadDelivery() {
        ASSERT_TRUE(saveDelivery());
        ASSERT_TRUE(m_loadedDelivery.Load(doc(), 5));
        m_delivery->doc_dt = m_loadedDelivery.date;
        m_delivery->pay_dt = m_loadedDelivery.payDate;
        m_delivery->partner = m_loadedDelivery.supplier;
        m_delivery->firm = m_loadedDelivery.firm;
    }
    bool saveDeliveryAgain() {
        DeliverySaveInput in;
        in.document = m_delivery.get();
        in.isNew = false;
        in.invoiceNumber = m_loadedDelivery.invoiceNumber;
        in.vatRate = m_loadedDelivery.vatRate;
        in.vatCharged = m_loadedDelivery.vatCharged;
        in.storeId = Store;
        in.loaded = &m_loadedDelivery;
        return DeliverySave::Store(doc(), in) && m_loadedDelivery.KeepSaved(doc(), in);
    }

    // The stock count numbered 9 of the active store, and the count view's load of it.
    void storeAndLoadCount() {
        m_count = CDBRevisionEntry(StoredDay(), 9);
        for (const QString& code : {u"A"_s, u"B"_s})
            m_count.components.append(CDBRevisionComponent(code, u"Стока "_s + code, 1, u"Група"_s, u"бр."_s,
                                                           10, 12, 2.0, 0.0, 0.0));
        RevisionSaveInput in;
        in.storeId = Store;
        in.notes = u"Годишна"_s;
        ASSERT_TRUE(RevisionSave::Store(doc(), &m_count, in));
        ASSERT_TRUE(m_loadedCount.Keep(doc(), m_count, in.notes));
        m_countNotes = in.notes;
    }
    bool saveCountAgain() {
        RevisionSaveInput in;
        in.isNew = false;
        in.storeId = Store;
        in.notes = m_countNotes;
        in.loaded = &m_loadedCount;
        return RevisionSave::Store(doc(), &m_count, in) &&
               m_loadedCount.KeepSaved(doc(), m_count, m_countNotes, in.costPrecision);
    }

    // The request numbered 8 to supplier 7, and the request view's load of it.
    void storeAndLoadRequest() {
        ASSERT_TRUE(saveRequest());
        ASSERT_TRUE(RequestReader::Read(doc(), 8, &m_request));
        ASSERT_TRUE(m_loadedRequest.Keep(doc(), m_request));
    }
    bool saveRequestAgain() {
        return RequestSave::Store(doc(), m_request, false, Store, nullptr, &m_loadedRequest) &&
               m_loadedRequest.KeepSaved(doc(), m_request);
    }

    // The offer numbered 11 to client 7, and the offer view's load of it.
    void storeAndLoadOffer() {
        ASSERT_TRUE(saveOffer());
        StoredOffer shown;
        ASSERT_TRUE(OfferReader::Read(doc(), 11, SaleDay(), 2, &shown));
        ASSERT_TRUE(m_loadedOffer.Keep(doc(), shown.header, shown.lines));
        m_offer = shown.header;
        m_offerLines = shown.lines;
    }
    bool saveOfferAgain() {
        st_offer_header header = m_offer;
        return OfferSave::Store(doc(), &header, m_offerLines, false, 2, &m_loadedOffer) &&
               m_loadedOffer.KeepSaved(doc(), m_offer, m_offerLines, 2);
    }

    // The warranty card numbered 11 for client 7, loaded by the card's session.
    void storeAndLoadCard() {
        WarrantyCard card;
        card.number = 11;
        card.date = StoredDay();
        card.customerId = 7;
        card.customerName = u"Клиент ООД"_s;
        card.receivedBy = u"Петър"_s;
        card.compiledBy = u"Мария"_s;
        card.lines = {{u"A"_s, u"Стока A"_s, u"бр."_s, 1, u"SN-1"_s, WarrantyTerm::CardTerm, QString()}};
        ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &card, true));
        ASSERT_TRUE(m_card.Load(doc(), 11));
    }

    SaleLoadedDocument m_loadedSale;
    SaleSaveInput m_sale; // what the sale view holds
    DeliveryLoadedDocument m_loadedDelivery;
    RevisionLoaded m_loadedCount;
    CDBRevisionEntry m_count{QDateTime(), 0}; // what the count view holds, with m_countNotes
    QString m_countNotes;
    RequestLoaded m_loadedRequest;
    RequestDocument m_request; // what the request view holds
    OfferLoaded m_loadedOffer;
    st_offer_header m_offer; // what the offer view holds, with m_offerLines
    QList<st_offer_line> m_offerLines;
    WarrantyCardSession m_card;
};

using T = KeptAfterSaveTest;

KeptCase SaleCase(const char* name, int kind) {
    const QByteArray main = QByteArray(SaleKindTablePrefix(kind)) + "_main";
    return {name,
            RewrittenRecord::Kind::Sale,
            [kind](T& t) { t.storeAndLoadSale(kind); },
            "UPDATE " + main + " SET notes = 'Междувременно' WHERE doc_id = 20;",
            "SELECT notes FROM " + main + " WHERE doc_id = 20;",
            [](T& t) { t.m_sale.docDate = T::NewDay(); },
            [](T& t) { t.m_sale.compiledBy = u"Оператор"_s; },
            [](T& t) { t.m_sale.notes = u"Оператор"_s; },
            u"Забележка"_s,
            [](T& t) { return t.saveSaleAgain(); }};
}

std::vector<KeptCase> Cases() {
    const auto changeCountLine = [](T& t) { t.m_count.components[0].actual_quantity = 15; };
    const auto changeRequestLine = [](T& t) { t.m_request.lines[0].quantity = 7; };
    const auto changeOfferLine = [](T& t) {
        t.m_offerLines[0][st_offer_line::Quantity] = u"4"_s;
        t.m_offerLines[0].UpdateValue(2);
    };
    return {
        SaleCase("stock_note", SaleKind::StockNote),
        SaleCase("invoice", SaleKind::Invoice),
        SaleCase("proforma", SaleKind::Proforma),
        {"delivery", RewrittenRecord::Kind::Delivery, [](T& t) { t.storeAndLoadDelivery(); },
         "UPDATE supplies_main SET transported_by = 'Междувременно' WHERE doc_id = 5;",
         "SELECT transported_by FROM supplies_main WHERE doc_id = 5;",
         [](T& t) { t.heldDelivery().given_by = u"Оператор"_s; },
         [](T& t) { t.heldDelivery().received_by = u"Оператор"_s; },
         [](T& t) { t.heldDelivery().transported_by = u"Оператор"_s; }, u"Превозвач"_s,
         [](T& t) { return t.saveDeliveryAgain(); }},
        {"stock_count", RewrittenRecord::Kind::StockCount, [](T& t) { t.storeAndLoadCount(); },
         "UPDATE revisions SET notes = 'Междувременно' WHERE doc_id = 9;",
         "SELECT notes FROM revisions WHERE doc_id = 9;", [](T& t) { t.m_count.doc_dt = T::NewDay(); },
         changeCountLine, [](T& t) { t.m_countNotes = u"Оператор"_s; }, u"Пояснение"_s,
         [](T& t) { return t.saveCountAgain(); }},
        {"stock_count_day", RewrittenRecord::Kind::StockCount, [](T& t) { t.storeAndLoadCount(); },
         "UPDATE revisions SET doc_dt = '2026-03-20' WHERE doc_id = 9;",
         "SELECT doc_dt FROM revisions WHERE doc_id = 9;", [](T& t) { t.m_countNotes = u"Оператор"_s; },
         [](T& t) { t.m_countNotes = u"Оператор 2"_s; }, changeCountLine, u"Дата"_s,
         [](T& t) { return t.saveCountAgain(); }},
        {"request", RewrittenRecord::Kind::Request, [](T& t) { t.storeAndLoadRequest(); },
         "UPDATE requests_main SET notes = 'Междувременно' WHERE doc_id = 8;",
         "SELECT notes FROM requests_main WHERE doc_id = 8;",
         [](T& t) { t.m_request.preparedBy = u"Оператор"_s; }, changeRequestLine,
         [](T& t) { t.m_request.notes = u"Оператор"_s; }, u"Забележка"_s,
         [](T& t) { return t.saveRequestAgain(); }},
        {"request_day", RewrittenRecord::Kind::Request, [](T& t) { t.storeAndLoadRequest(); },
         "UPDATE requests_main SET doc_dt = '2026-03-20' WHERE doc_id = 8;",
         "SELECT doc_dt FROM requests_main WHERE doc_id = 8;",
         [](T& t) { t.m_request.preparedBy = u"Оператор"_s; },
         [](T& t) { t.m_request.carrier = u"Оператор"_s; }, changeRequestLine, u"Дата"_s,
         [](T& t) { return t.saveRequestAgain(); }},
        {"offer", RewrittenRecord::Kind::Offer, [](T& t) { t.storeAndLoadOffer(); },
         "UPDATE offers SET note = 'Междувременно' WHERE doc_id = '11';",
         "SELECT note FROM offers WHERE doc_id = '11';", [](T& t) { t.m_offer.toPerson = u"Оператор"_s; },
         changeOfferLine, [](T& t) { t.m_offer.note = u"Оператор"_s; }, u"Забележка"_s,
         [](T& t) { return t.saveOfferAgain(); }},
        {"offer_day", RewrittenRecord::Kind::Offer, [](T& t) { t.storeAndLoadOffer(); },
         "UPDATE offers SET doc_dt = '2026-03-20' WHERE doc_id = '11';",
         "SELECT doc_dt FROM offers WHERE doc_id = '11';", [](T& t) { t.m_offer.toPerson = u"Оператор"_s; },
         [](T& t) { t.m_offer.signedBy = u"Оператор"_s; }, changeOfferLine, u"Дата"_s,
         [](T& t) { return t.saveOfferAgain(); }},
        {"warranty_card", RewrittenRecord::Kind::WarrantyCard, [](T& t) { t.storeAndLoadCard(); },
         "UPDATE gk_main SET received_by = 'Междувременно' WHERE doc_id = 11;",
         "SELECT received_by FROM gk_main WHERE doc_id = 11;",
         [](T& t) { t.m_card.SetCompiledBy(u"Оператор"_s); }, [](T& t) { t.m_card.SetDefaultTerm(24); },
         [](T& t) { t.m_card.SetReceivedBy(u"Оператор"_s); }, u"Получил"_s,
         [](T& t) { return t.m_card.Save(t.doc()); }},
    };
}

TEST_P(KeptAfterSaveTest, AChangeMadeMeanwhileOutlivesEverySaveOfTheWindow) {
    const KeptCase& c = GetParam();
    c.storeAndLoad(*this);
    ASSERT_FALSE(HasFatalFailure());
    exec(ToAnsi(QString::fromUtf8(c.meanwhile)));
    const QString meanwhile = value(c.readBack);

    // Saved once and again, each with another field changed: the change made meanwhile stays.
    c.changeG(*this);
    ASSERT_TRUE(c.saveAndKeep(*this));
    EXPECT_EQ(value(c.readBack), meanwhile);
    c.changeH(*this);
    ASSERT_TRUE(c.saveAndKeep(*this));
    EXPECT_EQ(value(c.readBack), meanwhile);

    // A change the operator makes over what the window still shows as loaded is refused.
    c.last(*this);
    recorder().clear();
    EXPECT_FALSE(c.saveAndKeep(*this));
    EXPECT_EQ(recorder().texts(), QStringList{RewrittenRecord::ChangedText(c.kind, c.refusedCaption)});
    EXPECT_EQ(value(c.readBack), meanwhile);
}

INSTANTIATE_TEST_SUITE_P(EveryViewKeepingItsLoad, KeptAfterSaveTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

} // namespace kept_after_save
