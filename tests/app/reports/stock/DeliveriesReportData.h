#pragma once

#include "tests/app/reports/stock/StockMovementData.h"

#include <QByteArrayList>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <span>

// The documents of every kind in two stores (StockMovementFixture), with the deliveries completed
// as the deliveries report reads them: the stores' names, four suppliers (one VAT-registered, one
// not, a hidden one and a namesake of the first) and a customer, each delivery line's name, group,
// unit, price, transport and amount (every third line with a discount of its own), and the
// document's header, supplier copy and firm copy (every third document with a discount of its own,
// every fourth without VAT). Beside them, within the period, the hand-counted documents of
// HandCounted().
class DeliveriesReportFixture : public StockMovementFixture {
protected:
    enum Supplier {
        VatSupplier = 11,
        PlainSupplier = 12,
        HiddenSupplier = 13,
        TwinSupplier = 14,
        Customer = 15
    };
    static constexpr double VatPercent = 20;
    // A delivery into both stores (document store 0) and one whose code adds up to no quantity.
    static constexpr int TwoStoresDocument = 950;
    static constexpr int ZeroQuantityDocument = 951;
    static constexpr char ZeroQuantityCode[] = "7001";

    // One line of a hand-counted document and the cells the detailed report shows for it.
    struct HandLine {
        int document;
        const char* code;
        int store;
        double quantity, price, lineDiscountPercent, lineDiscountAmount, lineAmount, transport;
        // The cells: quantity, unit price, value, discount, taxable, VAT, total, transport.
        const char16_t* cells[8];
    };
    // A hand-counted document: supplier, document discount percent, whether it has a VAT sum.
    struct HandDocument {
        int document;
        int supplier;
        int storeId;
        double discountPercent;
        bool vatSum;
    };

    static std::span<const HandDocument> HandDocuments() {
        static constexpr HandDocument documents[] = {
            {TwoStoresDocument, VatSupplier, 0, 0, true},
            {ZeroQuantityDocument, PlainSupplier, 1, 0, true},
            {952, VatSupplier, 0, 10, true},  // the document's discount
            {953, VatSupplier, 1, 0, true},   // a line discount
            {954, VatSupplier, 0, 0, false},  // no VAT sum on the document
            {955, PlainSupplier, 0, 0, true}, // a supplier without VAT registration
            {956, VatSupplier, 0, 5, true},   // a line discount and the document's
        };
        return documents;
    }
    static std::span<const HandLine> HandCounted() {
        static constexpr HandLine lines[] = {
            {950,
             "1001",
             0,
             2,
             3,
             0,
             0,
             6,
             0.6,
             {u"2", u"3.00", u"6.00", u"0.00", u"6.00", u"1.20", u"7.20", u"0.60"}},
            {950,
             "1002",
             1,
             4,
             2.5,
             0,
             0,
             10,
             0,
             {u"4", u"2.50", u"10.00", u"0.00", u"10.00", u"2.00", u"12.00", u"0.00"}},
            {951,
             ZeroQuantityCode,
             1,
             3,
             2,
             0,
             0,
             6,
             0,
             {u"3", u"2.00", u"6.00", u"0.00", u"6.00", u"0.00", u"6.00", u"0.00"}},
            {951,
             ZeroQuantityCode,
             1,
             -3,
             2,
             0,
             0,
             -6,
             0,
             {u"-3", u"2.00", u"-6.00", u"0.00", u"-6.00", u"0.00", u"-6.00", u"0.00"}},
            {952,
             "1005",
             0,
             5,
             4,
             0,
             0,
             20,
             1.25,
             {u"5", u"4.00", u"20.00", u"2.00", u"18.00", u"3.60", u"21.60", u"1.25"}},
            {953,
             "1006",
             1,
             3,
             5,
             10,
             1.5,
             13.5,
             0,
             {u"3", u"5.00", u"15.00", u"1.50", u"13.50", u"2.70", u"16.20", u"0.00"}},
            {954,
             "1002",
             0,
             1,
             10,
             0,
             0,
             10,
             0,
             {u"1", u"10.00", u"10.00", u"0.00", u"10.00", u"0.00", u"10.00", u"0.00"}},
            {955,
             "1001",
             0,
             2,
             1.25,
             0,
             0,
             2.5,
             0,
             {u"2", u"1.25", u"2.50", u"0.00", u"2.50", u"0.00", u"2.50", u"0.00"}},
            // The discount is the line's own 10.00 and its share 4.50 of the document's 5 %.
            {956,
             "8150",
             0,
             10,
             10,
             10,
             10,
             90,
             0,
             {u"10", u"10.00", u"100.00", u"14.50", u"85.50", u"17.10", u"102.60", u"0.00"}},
        };
        return lines;
    }
    static QDate HandDay() { return Day(-40); }

    void AddDeliveryDocuments() {
        AddDocuments();
        exec(ToAnsi(QStringLiteral("INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES "
                                   "(0, 'Магазин А', '', ''), (1, 'Склад Б', '', '');")));
        exec(ToAnsi(QStringLiteral(
            "INSERT INTO partners (partner_id, partner_name, partner_is_customer, partner_is_supplier, "
            "partner_vat_registered, is_hidden) VALUES (11, 'Доставчик Едно', 0, 1, 1, 0), "
            "(12, 'Доставчик О''Нийл', 0, 1, 0, 0), (13, 'Скрит доставчик', 0, 1, 0, 1), "
            "(14, 'Доставчик Едно', 0, 1, 0, 0), (15, 'Само клиент', 1, 0, 0, 0);")));
        // The fixture's lines: names, groups and units of their items, prices and amounts.
        exec(ToAnsi(QStringLiteral(
            "UPDATE supplies_items SET item_name = (SELECT stock_name FROM stocks WHERE code = item_code), "
            "item_group = (SELECT stock_group FROM stocks WHERE code = item_code), item_units = 'кг', "
            "price = 1.5 + (doc_id % 7) * 0.25, transport_costs = (doc_id % 5) * 0.3;")));
        exec("UPDATE supplies_items SET discount = 10, discount_sum = ROUND(quantity * price * 0.1, 2), "
             "end_price = ROUND(quantity * price, 2) - ROUND(quantity * price * 0.1, 2) WHERE doc_id % 3 = "
             "1;");
        exec("UPDATE supplies_items SET end_price = ROUND(quantity * price, 2) WHERE doc_id % 3 <> 1;");
        exec(ToAnsi(QStringLiteral(
            "INSERT INTO supplies_main (doc_id, doc_dt, partner_id, discount, vat_sum, invoice_no, store_id) "
            "SELECT doc_id, doc_dt, 11 + store_id, CASE WHEN doc_id % 3 = 0 THEN 5 ELSE 0 END, "
            "CASE WHEN doc_id % 4 = 0 THEN 0 ELSE 1 END, 'Ф-' || doc_id, store_id FROM supplies_items;")));
        for (const HandDocument& document : HandDocuments())
            exec(SqlGateway::Format(
                "INSERT INTO supplies_main (doc_id, doc_dt, partner_id, discount, vat_sum, "
                "invoice_no, store_id) VALUES (%d, '%s', %d, %.2f, %d, '%s', %d);",
                document.document, Sql(HandDay()).constData(), document.supplier, document.discountPercent,
                document.vatSum ? 1 : 0,
                ToAnsi(QStringLiteral("Ф-") + QString::number(document.document)).constData(),
                document.storeId));
        int seq = 0;
        for (const HandLine& line : HandCounted())
            exec(ToAnsi(QString::fromUtf8(SqlGateway::Format(
                "INSERT INTO supplies_items (doc_id, doc_dt, seq_id, item_code, item_name, item_group, "
                "item_units, quantity, price, discount, discount_sum, end_price, transport_costs, store_id) "
                "VALUES (%d, '%s', %d, '%s', COALESCE((SELECT stock_name FROM stocks WHERE code = '%s'), "
                "'Временен артикул'), 501, 'бр', %.5f, %.5f, %.2f, %.2f, %.5f, %.5f, %d);",
                line.document, Sql(HandDay()).constData(), ++seq, line.code, line.code, line.quantity,
                line.price, line.lineDiscountPercent, line.lineDiscountAmount, line.lineAmount,
                line.transport, line.store))));
        // Every document's supplier copy (its name and VAT registration) and firm copy.
        exec(
            "INSERT INTO supplies_partners (doc_id, doc_dt, partner_name, partner_vat_registered) "
            "SELECT sm.doc_id, sm.doc_dt, p.partner_name, p.partner_vat_registered FROM supplies_main AS sm, "
            "partners AS p WHERE p.partner_id = sm.partner_id;");
        exec(SqlGateway::Format("INSERT INTO supplies_firmdata (doc_id, doc_dt, firm_name, firm_vat_reg, "
                                "firm_vat_value) SELECT doc_id, doc_dt, 'Фирма', 1, %.2f FROM supplies_main;",
                                VatPercent));
    }

    // Conditions as the panel and the document give them.
    struct Case {
        const char* name;
        int store = -1;
        QList<int> suppliers = {};
        QList<int> groups = {};
    };

    // The delivery lines of the case, each "document|code|quantity|store", read from the tables
    // without the report's statement: documents of the period whose line's group and store exist.
    QStringList ExpectedLines(const Case& c) {
        QByteArray sql =
            "SELECT si.doc_id, si.item_code, si.quantity, si.store_id FROM supplies_items AS si, "
            "supplies_main "
            "AS sm WHERE si.doc_id = sm.doc_id AND sm.doc_dt >= '" +
            Sql(From()) + "' AND sm.doc_dt <= '" + Sql(To()) +
            "' AND si.item_group IN (SELECT id FROM groups) AND si.store_id IN (SELECT id FROM stores)";
        const auto in = [](const QList<int>& ids) {
            QByteArrayList texts;
            for (const int id : ids)
                texts.append(QByteArray::number(id));
            return " IN (" + texts.join(",") + ")";
        };
        if (c.store >= 0)
            sql += " AND si.store_id = " + QByteArray::number(c.store);
        if (!c.suppliers.isEmpty())
            sql += " AND sm.partner_id" + in(c.suppliers);
        if (!c.groups.isEmpty())
            sql += " AND si.item_group" + in(c.groups);
        QStringList lines;
        for (const QString& line : rows(sql + ";")) {
            QStringList cells = line.split(u'|');
            cells[2] = QString::number(cells[2].toDouble(), 'f', 3);
            cells[3] = cells[3] == u"0" ? QStringLiteral("Магазин А") : QStringLiteral("Склад Б");
            lines.append(cells.join(u'|'));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};
