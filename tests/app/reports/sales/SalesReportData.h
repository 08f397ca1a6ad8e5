/*
 * Seeds a test database with fixed sales documents, both stock notes and invoices, dated by
 * offsets from today. Because of those offsets, the report period of 60 to 20 days ago always has
 * documents just outside it, on its edges and inside it. AddSales writes the stores, groups and
 * partners first, then each document's main row with its customer and firm copies, and then every
 * line; DocumentOf finds a line's document by its family and number. EndPrice and Expected repeat
 * the documents' arithmetic on the same tables, so a test can compare a report with amounts worked
 * out apart from it.
 */
#pragma once

#include "app/data/SqlGateway.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <QDate>
#include <QString>
#include <cmath>
#include <vector>

// A small firm's sales: stock notes and invoices in two stores, dated before the report's period,
// on its first day, inside it, on its last day and after it, with document discounts, VAT and no
// VAT, every kind of price and payment, an invoiced note, a cancelled invoice, a line without
// quantity, a line of an unknown group, a described line, and a customer deleted after the sale.
// The test's own arithmetic (Expected) works out each line's amounts from the same tables.
class SalesReportFixture : public DatabaseFixture {
protected:
    // Dates move with the current day, so the fixture never ages out of the report's period.
    static QDate Day(int offset) { return QDate::currentDate().addDays(offset); }
    static QByteArray Sql(const QDate& day) { return day.toString(u"yyyy-MM-dd").toLatin1(); }
    // The period runs from offset -60 to -20, both ends included: note 1 (-61) and note 6 (-19)
    // fall one day outside it, and notes 2 and 5 fall on its edges.
    static QDate From() { return Day(-60); }
    static QDate To() { return Day(-20); }

    // Invoices and stock notes share numbers (there is both a note 5 and an invoice 5), so a
    // document is told apart by its invoice flag together with its id.
    struct Document {
        bool invoice;
        int id;
        int day; // offset from today
        int partnerId;
        const char16_t* partnerName; // the copy stored with the document
        int payBy;
        double discountPercent;
        int store;
        bool vatRegistered;
        double vatPercent;
        int invoiceId; // stock notes: the invoice made of the note, 0 none
        bool cancelled;
        const char16_t* author;
    };
    // A line belongs to the document with the same invoice flag and the same docId.
    struct Line {
        bool invoice;
        int docId;
        const char* code;
        const char16_t* name;
        int group;
        double quantity;
        double price;
        double discountSum; // the line's own discount
        int selPrice;       // the kind of price
        double costPrice;
        int store;
        const char16_t* description;
    };

    // Partner 3 has documents but no row in partners, and group 999 has no row in groups, so
    // reports meet a customer and a group that are missing from the register.
    static constexpr int DeletedPartner = 3;
    static constexpr int UnknownGroup = 999;

    // Invoice 8 is cancelled and invoice 9 falls after the period, so invoices 5 and 7 are the
    // only ones that count; note 3 was invoiced as invoice 5, which repeats its 1001 line.
    static inline const std::vector<Document> Documents = {
        {false, 1, -61, 1, u"Клиент Едно", 0, 0, 0, true, 20, 0, false, u"Иван"},
        {false, 2, -60, 1, u"Клиент Едно", 0, 10, 0, true, 20, 0, false, u"Иван"},
        {false, 3, -40, 2, u"Клиент Две", 3, 0, 1, true, 20, 5, false, u"Мария"},
        {false, 4, -40, DeletedPartner, u"Изтрит Клиент", 1, 5, 0, false, 0, 0, false, u"Иван"},
        {false, 5, -20, 2, u"Клиент Две", 2, 0, 1, true, 9, 0, false, u"Мария"},
        {false, 6, -19, 1, u"Клиент Едно", 0, 0, 0, true, 20, 0, false, u"Иван"},
        {true, 5, -40, 2, u"Клиент Две", 3, 0, 1, true, 20, 0, false, u"Мария"},
        {true, 7, -30, 1, u"Клиент Едно", 1, 2, 0, true, 20, 0, false, u"Иван"},
        {true, 8, -30, 1, u"Клиент Едно", 0, 0, 0, true, 20, 0, true, u"Иван"},
        {true, 9, -10, 1, u"Клиент Едно", 0, 0, 0, true, 20, 0, false, u"Иван"},
    };
    // Note 2's 2001 line has zero quantity, note 4 sells two of 2002 and takes them back, and the
    // 3001 line lies in the unknown group.
    static inline const std::vector<Line> Lines = {
        {false, 1, "1001", u"Брашно", 501, 3, 1.3, 0, 1, 0.9, 0, u""},
        {false, 2, "1001", u"Брашно", 501, 4, 1.36, 0.15, 1, 0.9, 0, u""},
        {false, 2, "1002", u"захар", 501, 2.5, 2.17, 0, 2, 1.44, 0, u"кафява"},
        {false, 2, "2001", u"Сок", 502, 0, 3.1, 0, 3, 2.2, 0, u""},
        {false, 3, "1001", u"Брашно", 501, 1.75, 1.4, 0, 7, 0.93, 1, u""},
        {false, 3, "3001", u"Услуга монтаж", UnknownGroup, 1, 25.5, 1.2, 8, 0, 1, u""},
        {false, 4, "2001", u"Сок", 502, 6, 3.05, 0.33, 4, 2.2, 0, u""},
        {false, 4, "2002", u"Вода", 502, 2, 0.87, 0, 0, 0.85, 0, u""},
        {false, 4, "2002", u"Вода", 502, -2, 0.87, 0, 0, 0.85, 0, u""},
        {false, 5, "1002", u"Захар", 501, 10, 2.11, 0.7, 5, 1.44, 1, u""},
        {false, 5, "2001", u"Сок", 502, 1, 3.2, 0, 6, 2.21, 1, u""},
        {false, 6, "1001", u"Брашно", 501, 8, 1.3, 0, 1, 0.9, 0, u""},
        {true, 5, "1001", u"Брашно", 501, 1.75, 1.4, 0, 7, 0.93, 1, u""},
        {true, 7, "1002", u"Захар", 501, 3, 2.2, 0.12, 1, 1.44, 0, u""},
        {true, 7, "2001", u"Сок", 502, 2, 3.15, 0, 2, 2.2, 0, u""},
        {true, 8, "1001", u"Брашно", 501, 50, 1.3, 0, 1, 0.9, 0, u""},
        {true, 9, "3001", u"Услуга монтаж", UnknownGroup, 1, 30, 0, 3, 0, 0, u"с транспорт"},
    };

    void AddSales() {
        // OR REPLACE keeps the insert from failing when ids 0 or 1 already exist, by replacing
        // those rows.
        exec(A(u"INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES (0, 'Магазин А', '', ''), "
               u"(1, 'Склад Б', '', '');"));
        exec(A(u"INSERT INTO groups (id, name, parent_id) VALUES (501, 'Храни', 0), (502, 'Напитки', 0);"));
        exec(A(u"INSERT INTO partners (partner_id, partner_name) VALUES (1, 'Клиент Едно'), (2, 'Клиент "
               u"Две');"));
        for (const Document& d : Documents) {
            const char* prefix = d.invoice ? "invoices" : "stokovi";
            const QByteArray day = Sql(Day(d.day));
            // Invoices take a cancelled flag, while stock notes take the invoiced flag and the
            // invoice number; the flag argument is picked to match whichever statement is used.
            exec(SqlGateway::Format(
                d.invoice
                    ? "INSERT INTO %s_main (doc_id, doc_dt, partner_id, pay_by, discount, store_id, "
                      "compiled_by, canceled) VALUES (%d, '%s', %d, %d, %.2f, %d, '%q', %d);"
                    : "INSERT INTO %s_main (doc_id, doc_dt, partner_id, pay_by, discount, store_id, "
                      "compiled_by, invoiced, invoice_id) VALUES (%d, '%s', %d, %d, %.2f, %d, '%q', %d, %d);",
                prefix, d.id, day.constData(), d.partnerId, d.payBy, d.discountPercent, d.store,
                A(d.author).constData(), d.invoice ? int(d.cancelled) : int(d.invoiceId != 0), d.invoiceId));
            // The customer name is stored with each document, so the documents of deleted partner
            // 3 still have a name to show.
            exec(SqlGateway::Format(
                "INSERT INTO %s_partners (doc_id, doc_dt, partner_name) VALUES (%d, '%s', '%q');", prefix,
                d.id, day.constData(), A(d.partnerName).constData()));
            exec(SqlGateway::Format(
                "INSERT INTO %s_firmdata (doc_id, doc_dt, firm_vat_reg, firm_vat_value) VALUES "
                "(%d, '%s', %d, %.2f);",
                prefix, d.id, day.constData(), int(d.vatRegistered), d.vatPercent));
        }
        // seq keeps counting across all lines, so every line gets its own seq_id instead of being
        // numbered from 1 within its document.
        int seq = 0;
        for (const Line& l : Lines) {
            const Document& d = DocumentOf(l);
            const char* prefix = l.invoice ? "invoices" : "stokovi";
            // Only stock note lines get the invoiced and invoice_id columns, copied from their
            // document; end_price comes from EndPrice, and every line's unit is stored as кг.
            exec(SqlGateway::Format(
                "INSERT INTO %s_items (doc_id, doc_dt, seq_id, sel_price, item_code, item_name, item_group, "
                "item_units, quantity, price, discount_sum, end_price, cost_price, store_id, "
                "item_description%s) "
                "VALUES (%d, '%s', %d, %d, '%s', '%q', %d, '%q', %.5f, %.5f, %.2f, %.2f, %.5f, %d, '%q'%s);",
                prefix, l.invoice ? "" : ", invoiced, invoice_id", l.docId, Sql(Day(d.day)).constData(),
                ++seq, l.selPrice, l.code, A(l.name).constData(), l.group, A(u"кг").constData(), l.quantity,
                l.price, l.discountSum, EndPrice(l), l.costPrice, l.store, A(l.description).constData(),
                l.invoice ? ""
                          : SqlGateway::Format(", %d, %d", int(d.invoiceId != 0), d.invoiceId).constData()));
        }
    }

    static QByteArray A(const char16_t* text) { return ToAnsi(QString::fromUtf16(text)); }
    // Falls back to the first document when none matches; every line in Lines has its document, so
    // that branch is never reached.
    static const Document& DocumentOf(const Line& l) {
        for (const Document& d : Documents)
            if (d.invoice == l.invoice && d.id == l.docId)
                return d;
        return Documents.front();
    }
    // The amount stored with the line: quantity times price less the line's discount.
    static double EndPrice(const Line& l) { return RoundNumber(l.quantity * l.price - l.discountSum, 2); }

    // A line's amounts as the documents make them.
    struct Amounts {
        // Each amount is rounded to two decimals at its own step, the same way the stored
        // documents round.
        double value, discount, taxable, vat, total, cost;
    };
    // For note 2's 1001 line: end price 4 × 1.36 − 0.15 = 5.29, value 5.44, discount 0.15 + r2(10%
    // of 5.29) = 0.15 + 0.53 = 0.68, taxable 4.76, VAT 20% = 0.95, total 5.71, cost 4 × 0.9 =
    // 3.60.
    static Amounts Expected(const Line& l) {
        const Document& d = DocumentOf(l);
        const auto r2 = [](double x) { return RoundNumber(x, 2); };
        Amounts a{};
        a.value = r2(EndPrice(l) + l.discountSum);
        a.discount = r2(l.discountSum + r2(d.discountPercent / 100 * EndPrice(l)));
        a.taxable = r2(a.value - a.discount);
        // A document that is not VAT registered, such as note 4, gets no VAT whatever rate it
        // stores.
        a.vat = d.vatRegistered ? r2(a.taxable * d.vatPercent / 100) : 0;
        a.total = r2(a.taxable + a.vat);
        // Cost uses the absolute quantity, so a returned line still adds a positive cost, for
        // example 2 × 0.85 = 1.70 for note 4's returned 2002.
        a.cost = r2(l.costPrice * std::fabs(l.quantity));
        return a;
    }
};
