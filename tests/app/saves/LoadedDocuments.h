#pragma once

// The stored documents of the saves' firm as their windows load them, and their saves again, each
// as its view calls them: a window's values are the members a test changes before the save.
#include "app/data/KeptLastId.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/TransactionGuard.h"
#include "app/purchasing/DeliverySaveStatements.h"
#include "app/purchasing/OfferReader.h"
#include "app/purchasing/RequestReader.h"
#include "app/purchasing/RequestTotals.h"
#include "app/sales/SaleUpdateStatements.h"
#include "app/stockops/ProductionReader.h"
#include "app/stockops/ProductionSave.h"
#include "app/stockops/WarrantyCard.h"
#include "app/stockops/WarrantyCardStorage.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/saves/DocumentSaves.h"

#include <gtest/gtest.h>

// Who changes the stored document between the load and the save.
enum class ChangedBy { ThisProgram, AnotherCopy };

class LoadedRecordSaveTest : public DocumentSavesFixture {
public:
    void SetUp() override {
        DocumentSavesFixture::SetUp();
        TestPartner(9, u"Друг клиент ЕООД"_s).Insert(doc());
        TestPartner(10, u"Нов клиент"_s).Insert(doc());
        exec(ToAnsi(u"INSERT INTO banks VALUES (5, 'Банка', 'клон', 'BIC', 'BG11', 0, 0), "
                    u"(6, 'Банка', 'клон', 'BIC', 'BG99', 0, 0);"_s));
    }

    // Runs the change made meanwhile: on the program's own connection, or by another copy while the
    // save waits for the database. Answers the rows of the queries as the change alone leaves them.
    QStringList changeMeanwhile(ChangedBy by, const QByteArray& sql, const QList<QByteArray>& queries) {
        exec("SAVEPOINT meanwhile;");
        exec(sql);
        const QStringList changed = rowsOf(queries);
        exec("ROLLBACK TO meanwhile; RELEASE meanwhile;");
        if (by == ChangedBy::ThisProgram)
            exec(sql);
        else
            EXPECT_TRUE(storeMeanwhile(sql));
        return changed;
    }

    // A sale of the kind stored under number 20 for client 7, with every header field given, and the
    // sale view's load of it.
    void storeAndLoadSale(int kind) {
        const QByteArray prefix(SaleKindTablePrefix(kind));
        const QByteArray kindColumn = prefix == "proforms" ? "" : ", doc_type";
        const QByteArray kindValue =
            prefix == "proforms" ? "" : ", " + QByteArray::number(SaleKindOf(kind).mainDocType);
        const QByteArray storeColumn = prefix == "proforms" ? "" : ", store_id";
        const QByteArray storeValue = prefix == "proforms" ? "" : ", 3";
        exec(ToAnsi(u"INSERT INTO "_s + QString::fromLatin1(prefix) +
                    u"_main (doc_id, doc_dt, given_by, received_by, compiled_by, transported_by, partner_id, "
                    u"osnovanie, place, object, recv_dt, pay_dt, pay_by, discount, slovom, all_sum, "
                    u"discount_sum, oblagaema_sum, vat_sum, total_sum, tax_event_dt, osnovanie_vat, "
                    u"new_vehicle, notes"_s +
                    QString::fromLatin1(kindColumn + storeColumn) +
                    u") VALUES (20, '2026-03-14', 'Иван', 'Петър', 'Мария', 'Куриер', 7, 'Продажба', "
                    u"'София', 'Склад', '2026-03-14', '2026-03-14', 0, 0, 'десет лева', 10, 0, 10, 2, 12, "
                    u"'2026-03-14', '', '', ''"_s +
                    QString::fromLatin1(kindValue + storeValue) + u");"_s));
        exec(ToAnsi(u"INSERT INTO "_s + QString::fromLatin1(prefix) +
                    u"_partners (doc_id, doc_dt, partner_name, partner_city, partner_address, partner_mol, "
                    u"partner_tax_id, partner_bulstat) VALUES (20, '2026-03-14', 'Клиент ООД', 'София', "
                    u"'ул. 1', 'Петров', 'BG1', '1');"_s));
        exec(ToAnsi(u"INSERT INTO "_s + QString::fromLatin1(prefix) +
                    u"_firmdata (doc_id, doc_dt, firm_name, firm_city, firm_address, firm_mol, firm_tax_id, "
                    u"firm_bulstat, firm_bank_id) VALUES (20, '2026-03-14', 'Фирма', 'Варна', 'ул. 2', "
                    u"'Иванов', 'BG2', '2', 5);"_s));
        exec("INSERT INTO " + prefix +
             "_items (doc_id, doc_dt, seq_id, item_code, quantity) VALUES (20, '2026-03-14', 1, 'A', 1);");
        SaleSaveInput& in = m_loadedSale.values;
        in = SaleSaveInput();
        in.docType = kind;
        in.docId = 20;
        in.isNew = false;
        in.docDate = in.recvDate = in.payDate = in.taxEventDate = StoredDay();
        in.givenBy = u"Иван"_s;
        in.receivedBy = u"Петър"_s;
        in.compiledBy = u"Мария"_s;
        in.transportedBy = u"Куриер"_s;
        in.partner.partner_id = 7;
        in.partner.partner_name = u"Клиент ООД"_s;
        in.partner.partner_city = u"София"_s;
        in.partner.partner_address = u"ул. 1"_s;
        in.partner.partner_mol = u"Петров"_s;
        in.partner.partner_tax_id = u"BG1"_s;
        in.partner.partner_bulstat = u"1"_s;
        in.osnovanie = u"Продажба"_s;
        in.place = u"София"_s;
        in.object = u"Склад"_s;
        in.amountInWords = u"десет лева"_s;
        in.firm.firm_name = u"Фирма"_s;
        in.firm.city = u"Варна"_s;
        in.firm.address = u"ул. 2"_s;
        in.firm.mol = u"Иванов"_s;
        in.firm.tax_id = u"BG2"_s;
        in.firm.bulstat = u"2"_s;
        in.bankAccountId = 5;
        in.storeId = Store;
        in.sums = {10, 0, 10, 2, 12};
        ASSERT_TRUE(m_loadedSale.Read(doc()));
        m_sale = in;
    }

    bool saveSaleAgain() {
        const SaleSaveStatementList list = SaleUpdateStatements::Build(doc(), m_sale, m_loadedSale);
        return list.ok && RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(list));
    }

    SaleLoadedDocument m_loadedSale;
    SaleSaveInput m_sale; // what the view holds at the save

    // A warranty card numbered 11 made from the stock note 120 for client 7, stored and loaded as
    // its view keeps it.
    void storeAndLoadCard() {
        WarrantyCard card;
        card.number = 11;
        card.date = StoredDay();
        card.customerId = 7;
        card.customerName = u"Клиент ООД"_s;
        card.receivedBy = u"Петър"_s;
        card.compiledBy = u"Мария"_s;
        card.baseKind = WarrantyBase::StockNote;
        card.baseNumber = 120;
        card.conditions.text = u"Условия"_s;
        card.lines = {{u"A"_s, u"Стока A"_s, u"бр."_s, 1, u"SN-1"_s, WarrantyTerm::CardTerm, QString()}};
        ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &card, true));
        ASSERT_TRUE(WarrantyCardStorage::Load(doc(), 11, &m_loadedCard));
        m_cardRow = WarrantyCardStorage::StoredRow(11);
        ASSERT_TRUE(m_cardRow.Read(db()));
        m_card = m_loadedCard;
    }
    bool saveCardAgain() {
        return WarrantyCardStorage::Store(doc(), &m_card, false, m_loadedCard, m_cardRow);
    }

    WarrantyCard m_loadedCard;
    LoadedRecord m_cardRow;
    WarrantyCard m_card; // what the view holds at the save

    // The delivery numbered 5 from supplier 7, stored and loaded as its view keeps it.
    void storeAndLoadDelivery() {
        ASSERT_TRUE(saveDelivery());
        ASSERT_TRUE(m_loadedDelivery.Load(doc(), 5));
        restoreDelivery();
    }
    // The view's values back as loaded.
    void restoreDelivery() {
        if (!m_delivery)
            return;
        const DeliveryLoadedDocument& was = m_loadedDelivery;
        m_delivery->doc_dt = was.date;
        m_delivery->pay_dt = was.payDate;
        m_delivery->given_by = was.givenBy;
        m_delivery->received_by = was.receivedBy;
        m_delivery->transported_by = was.carrier;
        m_delivery->partner = was.supplier;
        m_delivery->firm = was.firm;
        m_deliveryInvoice = was.invoiceNumber;
        m_deliveryVatRate = was.vatRate;
    }
    bool saveDeliveryAgain() {
        DeliverySaveInput in;
        in.document = m_delivery.get();
        in.isNew = false;
        in.invoiceNumber = m_deliveryInvoice;
        in.vatRate = m_deliveryVatRate;
        in.vatCharged = m_loadedDelivery.vatCharged;
        in.storeId = Store;
        in.loaded = &m_loadedDelivery;
        return DeliverySave::Store(doc(), in);
    }

    CGenericSellDoc& heldDelivery() { return *m_delivery; }

    // The stock count numbered 9 of the active store, stored with corrections and loaded as its view
    // keeps it.
    void storeAndLoadCount() {
        CDBRevisionEntry count(StoredDay(), 9);
        for (const QString& code : {u"A"_s, u"B"_s}) {
            count.components.append(CDBRevisionComponent(code, u"Стока "_s + code, 1, u"Група"_s, u"бр."_s,
                                                         10, 12, 2.0, 0.0, 0.0));
            count.components.last().begun_row = itemRow(code);
        }
        RevisionSaveInput in;
        in.storeId = Store;
        in.notes = u"Годишна"_s;
        ASSERT_TRUE(RevisionSave::Store(doc(), &count, in));
        ASSERT_TRUE(m_loadedCount.Keep(doc(), count, in.notes));
        m_count = count;
        m_countNotes = in.notes;
    }
    bool saveCountAgain() {
        RevisionSaveInput in;
        in.isNew = false;
        in.storeId = Store;
        in.notes = m_countNotes;
        in.loaded = &m_loadedCount;
        return RevisionSave::Store(doc(), &m_count, in);
    }

    // The request numbered 8 with prices to supplier 7, stored and loaded as its view keeps it.
    void storeAndLoadRequest() {
        RequestDocument request;
        request.number = 8;
        request.date = StoredDay();
        request.supplier.partner_id = 7;
        request.supplier.partner_name = u"Контрагент ООД"_s;
        request.preparedBy = u"Мария"_s;
        request.carrier = u"Куриер"_s;
        request.notes = u"Спешно"_s;
        request.hasPrices = 1;
        for (const auto& [seq, code, quantity, price] :
             {std::tuple{1, u"A"_s, 3.0, 2.0}, std::tuple{2, u"B"_s, 1.0, 5.0}}) {
            st_request_line line;
            line.seqId = seq;
            line.code = code;
            line.name = u"Стока "_s + code;
            line.itemName = line.name; // taken from the item of that name
            line.units = u"бр."_s;
            line.quantity = quantity;
            line.price = price;
            request.lines.append(line);
        }
        request.total = RequestTotals::Compute(request.lines, true, false, 20).total;
        ASSERT_TRUE(RequestSave::Store(doc(), request, true, Store));
        RequestDocument shown;
        ASSERT_TRUE(RequestReader::Read(doc(), 8, &shown));
        ASSERT_TRUE(m_loadedRequest.Keep(doc(), shown));
        m_request = shown;
    }
    // The view's change of a line's quantity, with the totals it shows again.
    void changeRequestLine(int index, double quantity) {
        m_request.lines[index].quantity = quantity;
        m_request.total = RequestTotals::Compute(m_request.lines, true, false, 20).total;
    }
    bool saveRequestAgain() {
        return RequestSave::Store(doc(), m_request, false, Store, nullptr, &m_loadedRequest);
    }

    RequestLoaded m_loadedRequest;
    RequestDocument m_request; // what the view holds at the save

    // The offer numbered 11 to client 7, with a line of A and a free-text line, stored and loaded as
    // its view keeps it.
    void storeAndLoadOffer() {
        st_offer_header header;
        header.number = 11;
        header.date = StoredDay();
        header.toPerson = u"Петров"_s;
        header.subtitle = u"Уводен текст"_s;
        header.note = u"Бележка"_s;
        header.validity = st_offer_header::OtherTerm;
        header.otherValidity = u"30 дни"_s;
        header.signedBy = u"Мария"_s;
        header.vatUsed = 1;
        header.customerId = 7;
        header.customerName = u"Контрагент ООД"_s;
        QList<st_offer_line> lines(2);
        lines[0][st_offer_line::Code] = u"A"_s;
        lines[0][st_offer_line::Name] = u"Стока A"_s;
        lines[0].itemName = u"Стока A"_s;
        lines[1][st_offer_line::Name] = u"Монтаж"_s;
        for (st_offer_line& line : lines) {
            line[st_offer_line::Unit] = u"бр."_s;
            line[st_offer_line::Quantity] = u"1"_s;
            line[st_offer_line::Price] = u"5.00"_s;
            line.UpdateValue(2);
        }
        ASSERT_TRUE(OfferSave::Store(doc(), &header, lines, true, 2));
        StoredOffer shown;
        ASSERT_TRUE(OfferReader::Read(doc(), 11, StoredDay(), 2, &shown));
        ASSERT_TRUE(m_loadedOffer.Keep(doc(), shown.header, shown.lines));
        m_offer = shown.header;
        m_offerLines = shown.lines;
    }
    bool saveOfferAgain() {
        st_offer_header header = m_offer;
        return OfferSave::Store(doc(), &header, m_offerLines, false, 2, &m_loadedOffer);
    }

    OfferLoaded m_loadedOffer;
    st_offer_header m_offer; // what the view holds at the save, with m_offerLines
    QList<st_offer_line> m_offerLines;

    // The request's and the offer's views back as loaded.
    void restoreRequestAndOffer() {
        if (m_loadedRequest.kept)
            m_request = m_loadedRequest.request;
        if (m_loadedOffer.kept) {
            m_offer = m_loadedOffer.header;
            m_offerLines = m_loadedOffer.lines;
        }
    }

    // The production operation numbered 6, stored and loaded as its view keeps it.
    void storeAndLoadProduction() {
        ASSERT_TRUE(saveProduction());
        st_stored_production shown;
        ASSERT_TRUE(ProductionReader::Load(doc(), 6, 2, &shown));
        ASSERT_TRUE(m_loadedProduction.Keep(doc(), 6, shown.date, shown.producer));
        m_productionDate = shown.date;
        m_producer = shown.producer;
    }
    bool saveProductionAgain() {
        ProductionSaveInput in;
        in.number = 6;
        in.date = m_productionDate;
        in.producer = m_producer;
        in.storeId = Store;
        in.loaded = &m_loadedProduction;
        return ProductionSave::UpdateHeader(doc(), in);
    }

    ProductionLoaded m_loadedProduction;
    QDateTime m_productionDate; // what the view holds at the save, with m_producer
    QString m_producer;

    RevisionLoaded m_loadedCount;
    CDBRevisionEntry m_count{QDateTime(), 0}; // what the view holds at the save
    QString m_countNotes;
    DeliveryLoadedDocument m_loadedDelivery;
    QString m_deliveryInvoice; // what the view holds at the save, with m_delivery
    double m_deliveryVatRate = 20.0;
};
