#pragma once

#include "app/data/SqlGateway.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

// A year of a small firm's stock notes by customer: notes in two stores, on the first and last day
// of the year and on the days around it, on 29 February, sums that cancel out within a month, a
// customer deleted from the register after the sales (its notes stored two names, the later one
// counts), and customers whose names differ only in letter case. The test's own arithmetic
// (ExpectedRows) sums the notes' taxable amounts per customer and month.
class PivotCustomersFixture : public DatabaseFixture {
public:
    static constexpr int Year = 2024;

protected:
    static constexpr int DeletedCustomer = 3;

    struct Note {
        int id;
        const char* day; // YYYY-MM-DD
        int partnerId;
        const char16_t* storedName; // the customer's name as the note keeps it
        int store;
        double taxable;
    };

    static inline const std::map<int, const char16_t*> Customers = {
        {1, u"Клиент Едно"}, {2, u"Бета ООД"}, {4, u"алфа трейд"}, {5, u"Нула ЕТ"}, {6, u"АЛФА Строй"}};

    static inline const std::vector<Note> Notes = {
        {1, "2024-01-01", 1, u"Клиент Едно", 0, 100.10},
        {2, "2024-01-31", 1, u"Клиент Едно", 1, 50.25},
        {3, "2024-02-29", 1, u"Клиент Едно", 0, 20.00},
        {4, "2024-03-01", 2, u"Бета ООД", 0, 33.33},
        {5, "2023-12-31", 1, u"Клиент Едно", 0, 999.00},
        {6, "2025-01-01", 2, u"Бета ООД", 0, 888.00},
        {7, "2024-06-10", DeletedCustomer, u"Изтрит Клиент", 1, 70.00},
        {8, "2024-07-10", DeletedCustomer, u"Изтрит Клиент ЕООД", 1, 30.40},
        {9, "2024-12-31", 4, u"Алфа Трейд", 0, 12.34},
        {10, "2024-05-05", 5, u"Нула ЕТ", 0, 10.00},
        {11, "2024-05-20", 5, u"Нула ЕТ", 0, -10.00},
        {12, "2024-03-15", 2, u"Бета ООД", 1, 0.10},
        {13, "2024-03-16", 2, u"Бета ООД", 1, 0.20},
        {14, "2024-11-30", 6, u"Алфа Строй", 1, 1234.56},
        {15, "2024-11-02", 1, u"Клиент Едно", 1, 7.07},
    };

    void AddNotes() {
        exec(A(u"INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES (0, 'Магазин А', '', ''), "
               u"(1, 'Склад Б', '', '');"));
        for (const auto& [id, name] : Customers)
            exec(SqlGateway::Format("INSERT INTO partners (partner_id, partner_name) VALUES (%d, '%q');", id,
                                    A(name).constData()));
        for (const Note& n : Notes)
            AddNote(n);
    }
    void AddNote(const Note& n) {
        exec(SqlGateway::Format("INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, store_id, discount, "
                                "oblagaema_sum) VALUES (%d, '%s', %d, %d, 0, %.2f);",
                                n.id, n.day, n.partnerId, n.store, n.taxable));
        exec(SqlGateway::Format(
            "INSERT INTO stokovi_partners (doc_id, doc_dt, partner_name) VALUES (%d, '%s', "
            "'%q');",
            n.id, n.day, A(n.storedName).constData()));
    }

    static QByteArray A(const char16_t* text) { return ToAnsi(QString::fromUtf16(text)); }

    // The name a customer's row shows: the register's, else the latest note's.
    static QString NameOf(int partnerId) {
        if (const auto it = Customers.find(partnerId); it != Customers.end())
            return QString::fromUtf16(it->second);
        QString name;
        QByteArray latest;
        for (const Note& n : Notes)
            if (n.partnerId == partnerId && QByteArray(n.day) >= latest) {
                latest = n.day;
                name = QString::fromUtf16(n.storedName);
            }
        return name;
    }

    // The rows the year lists for the store (-1 every store): name, twelve months and the year, in
    // the order of the names' stored bytes, each amount summed from the notes.
    static std::vector<QStringList> ExpectedRows(int store = -1) {
        std::map<int, std::array<double, 12>> months;
        for (const Note& n : Notes) {
            const QString day = QString::fromLatin1(n.day);
            if (day.left(4).toInt() != Year || (store >= 0 && n.store != store))
                continue;
            months[n.partnerId][size_t(day.mid(5, 2).toInt() - 1)] += n.taxable;
        }
        std::map<QByteArray, QStringList> byName;
        for (const auto& [partnerId, sums] : months) {
            QStringList row{NameOf(partnerId)};
            double year = 0.0;
            for (double sum : sums) {
                row << (RoundNumber(sum, 2) == 0.0 ? QStringLiteral("-") : QString::asprintf("%.2f", sum));
                year += RoundNumber(sum, 2);
            }
            row << (RoundNumber(year, 2) == 0.0 ? QStringLiteral("-") : QString::asprintf("%.2f", year));
            byName[ToAnsi(row[0])] = row;
        }
        std::vector<QStringList> rows;
        for (const auto& entry : byName)
            rows.push_back(entry.second);
        return rows;
    }

    // The totals row of those rows: each month's sum and the year's, "0.00" when none.
    static QStringList ExpectedTotals(const std::vector<QStringList>& rows) {
        QStringList totals;
        double year = 0.0;
        for (int month = 1; month <= 12; ++month) {
            double sum = 0.0;
            for (const QStringList& row : rows)
                sum += row[month] == QStringLiteral("-") ? 0.0 : row[month].toDouble();
            totals << QString::asprintf("%.2f", RoundNumber(sum, 2));
            year += RoundNumber(sum, 2);
        }
        totals << QString::asprintf("%.2f", RoundNumber(year, 2));
        return totals;
    }
};
