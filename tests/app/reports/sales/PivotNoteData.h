#pragma once

#include "app/data/SqlGateway.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <array>
#include <cmath>
#include <vector>

// A firm's stock notes around the year 2024 in two stores for four customers: notes on the last
// day before the year, on 29 February, 1 March, the last day of the year and after it, with note
// discounts, returned quantities, a line cancelled by a return in the same month, an item no
// longer in the register, a free-text line of no group, an item sold at its cost, an item sold
// under two groups, a customer whose sales made no profit and a customer deleted after his sales,
// renamed between them. The test's own arithmetic (Sum) works out the month sums from the lines.
class PivotNoteFixture : public DatabaseFixture {
public:
    static constexpr int Year = 2024;
    static constexpr int DeletedPartner = 3;

    struct Note {
        int id;
        const char* day;
        int partnerId;
        const char16_t* storedName; // the customer's name stored with the note
        double discountPercent;
        int store;
    };
    struct Line {
        int docId;
        const char* code;
        const char16_t* name;
        int group;
        double quantity;
        double endPrice;
        double costPrice;
        int store;
    };
    struct Item {
        const char* code;
        const char16_t* name;
        int group;
    };

    static inline const std::vector<Note> Notes = {
        {1, "2024-01-15", 1, u"Клиент Едно", 0, 0},
        {2, "2024-02-29", 2, u"Клиент Две", 10, 1},
        {3, "2024-03-01", 1, u"Клиент Едно", 0, 0},
        {4, "2023-12-31", 1, u"Клиент Едно", 0, 0},
        {5, "2025-01-01", 2, u"Клиент Две", 0, 0},
        {6, "2024-12-31", 2, u"Клиент Две", 5, 1},
        {7, "2024-06-10", DeletedPartner, u"Бивш Клиент ЕТ", 0, 0},
        {8, "2024-06-20", 1, u"Клиент Едно", 0, 0},
        {9, "2024-05-05", 4, u"Клиент Нула", 0, 0},
        {10, "2024-07-01", DeletedPartner, u"Бивш Клиент", 0, 0},
    };
    static inline const std::vector<Line> Lines = {
        {1, "1001", u"Брашно", 501, 2, 120, 40, 0},  {1, "10", u"Десет", 501, 1, 5, 1, 0},
        {2, "1001", u"Брашно", 501, 2, 120, 40, 1},  {2, "2001", u"Сок", 502, -2, -6, 2, 1},
        {3, "2001", u"Сок", 502, 3, 9, 2, 0},        {3, "9", u"Девет", 501, 1, 7.35, 3.12345, 0},
        {4, "1001", u"Брашно", 501, 1, 100, 40, 0},  {5, "2001", u"Сок", 502, 1, 3, 2, 0},
        {6, "3001", u"Старо", 501, 1, 50.25, 20, 1}, {7, "FREE1", u"Монтаж", 999, 1, 30, 0, 0},
        {7, "4001", u"Нулева", 502, 1, 10, 10, 0},   {7, "4001", u"Нулева", 501, 2, 5, 2.5, 0},
        {8, "2001", u"Сок", 502, 1, 4.5, 2, 0},      {8, "2001", u"Сок", 502, -1, -4.5, 2, 0},
    };
    // The items register; 3001 was deleted after its sale and FREE1 never was an item.
    static inline const std::vector<Item> Items = {
        {"1001", u"Брашно", 501}, {"2001", u"Сок", 502},    {"9", u"Девет", 501},
        {"10", u"Десет", 501},    {"4001", u"Нулева", 502},
    };
    static inline const QMap<int, QString> Groups = {{501, QStringLiteral("Храни")},
                                                     {502, QStringLiteral("Напитки")}};

protected:
    void AddNotes() {
        exec(A(u"INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES (0, 'Магазин А', '', ''), "
               u"(1, 'Склад Б', '', '');"));
        for (auto it = Groups.begin(); it != Groups.end(); ++it)
            exec(SqlGateway::Format("INSERT INTO groups (id, name, parent_id) VALUES (%d, '%q', 0);",
                                    it.key(), ToAnsi(it.value()).constData()));
        exec(A(u"INSERT INTO partners (partner_id, partner_name) VALUES (1, 'Клиент Едно'), (2, 'Клиент "
               u"Две'), (4, 'Клиент Нула');"));
        for (const Item& item : Items)
            exec(SqlGateway::Format(
                "INSERT INTO stocks (code, stock_name, stock_group) VALUES ('%q', '%q', %d);", item.code,
                A(item.name).constData(), item.group));
        for (const Note& n : Notes) {
            exec(SqlGateway::Format(
                "INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, discount, store_id, "
                "oblagaema_sum) VALUES ('%d', '%s', '%d', '%.2f', '%d', '%.2f');",
                n.id, n.day, n.partnerId, n.discountPercent, n.store, NoteTaxable(n)));
            exec(SqlGateway::Format(
                "INSERT INTO stokovi_partners (doc_id, doc_dt, partner_name) VALUES (%d, '%s', '%q');", n.id,
                n.day, A(n.storedName).constData()));
        }
        int seq = 0;
        for (const Line& l : Lines)
            exec(SqlGateway::Format(
                "INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, item_code, item_name, item_group, "
                "quantity, "
                "end_price, cost_price, store_id) VALUES ('%d', '%s', %d, '%q', '%q', '%d', '%.5f', '%.2f', "
                "'%.5f', '%d');",
                l.docId, NoteOf(l).day, ++seq, l.code, A(l.name).constData(), l.group, l.quantity, l.endPrice,
                l.costPrice, l.store));
    }

    static QByteArray A(const char16_t* text) { return ToAnsi(QString::fromUtf16(text)); }
    static const Note& NoteOf(const Line& l) {
        for (const Note& n : Notes)
            if (n.id == l.docId)
                return n;
        return Notes.front();
    }
    static int YearOf(const Note& n) { return QByteArray(n.day).left(4).toInt(); }
    static int MonthOf(const Note& n) { return QByteArray(n.day).mid(5, 2).toInt(); }

public:
    // A line's value after its note's discount, and its profit.
    static double Value(const Line& l) { return l.endPrice - NoteOf(l).discountPercent / 100 * l.endPrice; }
    static double Profit(const Line& l) { return Value(l) - std::fabs(l.quantity) * l.costPrice; }

protected:
    static double NoteTaxable(const Note& n) {
        double sum = 0;
        for (const Line& l : Lines)
            if (l.docId == n.id)
                sum += Value(l);
        return RoundNumber(sum, 2);
    }

    // The twelve month sums of the year's lines that pass `take`, each rounded to two decimals.
    template <typename Take, typename Amount> static std::array<double, 12> Sum(Take take, Amount amount) {
        std::array<double, 12> sums{};
        for (const Line& l : Lines)
            if (YearOf(NoteOf(l)) == Year && take(l))
                sums[size_t(MonthOf(NoteOf(l)) - 1)] += amount(l);
        for (double& sum : sums)
            sum = RoundNumber(sum, 2);
        return sums;
    }

    // The month cells and the year's total a list shows for the sums.
    static QStringList MonthTexts(const std::array<double, 12>& sums) {
        QStringList texts;
        double total = 0;
        for (const double sum : sums) {
            texts.append(sum == 0 ? QStringLiteral("-") : QString::asprintf("%.2f", sum));
            total += sum;
        }
        total = RoundNumber(total, 2);
        texts.append(total == 0 ? QStringLiteral("-") : QString::asprintf("%.2f", total));
        return texts;
    }
    // The month cells of an item's lines of the year, of one store when `store` is not -1.
    template <typename Amount>
    static QStringList ItemMonths(const QByteArray& code, int store, Amount amount) {
        return MonthTexts(
            Sum([&](const Line& l) { return l.code == code && (store < 0 || l.store == store); }, amount));
    }
    // The codes of the items sold in the year, of the groups when any are given.
    static QSet<QString> CodesOfYear(const QSet<int>& groups = {}) {
        QSet<QString> codes;
        for (const Line& l : Lines)
            if (YearOf(NoteOf(l)) == Year && (groups.isEmpty() || groups.contains(l.group)))
                codes.insert(QString::fromLatin1(l.code));
        return codes;
    }
};
