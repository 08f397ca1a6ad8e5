#pragma once

#include "app/data/SqlGateway.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <vector>

// Customers' stock notes in March 2026 and around it, in two stores, with invoices that must not
// count, a customer renamed since his sales (his card's name counts) and one deleted since (the
// name stored with his latest note counts). The test's own sums (Expected) add the documents up.
class TurnoverReportFixture : public DatabaseFixture {
protected:
    struct Note {
        int id;
        QDate day;
        int partnerId;
        const char16_t* storedName; // the copy of the customer's name kept with the note
        int store;
        double net;
        double gross;
    };
    struct Turnover {
        QString name;
        double net = 0;
        double gross = 0;
    };

    static constexpr int DeletedPartner = 4;
    static QDate March(int day) { return QDate(2026, 3, day); }

    static inline const std::vector<Note> Notes = {
        {1, QDate(2026, 2, 28), 1, u"Алфа ООД", 0, 100.00, 120.00},
        {2, March(1), 1, u"Алфа ООД", 0, 10.10, 12.12},
        {3, March(5), 2, u"Бета Стар", 1, 250.55, 300.66},
        {4, March(5), 1, u"Алфа ООД", 1, 0.35, 0.42},
        {5, March(12), 3, u"Гама-Трейд", 0, 99.99, 99.99},
        {6, March(20), DeletedPartner, u"Делта Стар", 0, 40.00, 48.00},
        {7, March(25), DeletedPartner, u"Делта Стар ЕООД", 1, 5.25, 6.30},
        {8, March(31), 2, u"Бета", 0, 1000.01, 1200.01},
        {9, QDate(2026, 4, 1), 3, u"Гама-Трейд", 0, 7.00, 8.40},
    };

    void AddNotes() {
        exec(A(u"INSERT INTO partners (partner_id, partner_name) VALUES (1, 'Алфа ООД'), "
               u"(2, 'Бета Стар'), (3, 'Гама-Трейд'), (5, 'Епсилон');"));
        for (const Note& note : Notes) {
            const QByteArray day = note.day.toString(u"yyyy-MM-dd").toLatin1();
            exec(SqlGateway::Format("INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, store_id, "
                                    "oblagaema_sum, total_sum) VALUES (%d, '%s', %d, %d, %.2f, %.2f);",
                                    note.id, day.constData(), note.partnerId, note.store, note.net,
                                    note.gross));
            exec(SqlGateway::Format(
                "INSERT INTO stokovi_partners (doc_id, doc_dt, partner_name) VALUES (%d, '%s', '%q');",
                note.id, day.constData(), A(note.storedName).constData()));
        }
        // An invoice of the period is no stock note.
        exec(A(u"INSERT INTO invoices_main (doc_id, doc_dt, partner_id, store_id, oblagaema_sum, total_sum) "
               u"VALUES (2, '2026-03-10', 5, 0, 500, 600);"));
    }

    // Whose name the report shows: the card's, or for a customer without one, the name stored with
    // his latest note of the period.
    static QString NameOf(int partnerId, const std::vector<const Note*>& notes) {
        static const std::vector<std::pair<int, const char16_t*>> cards = {
            {1, u"Алфа ООД"}, {2, u"Бета Стар"}, {3, u"Гама-Трейд"}, {5, u"Епсилон"}};
        for (const auto& card : cards)
            if (card.first == partnerId)
                return QString::fromUtf16(card.second);
        const Note* latest = nullptr;
        for (const Note* note : notes)
            if (note->partnerId == partnerId && (latest == nullptr || note->id > latest->id))
                latest = note;
        return latest != nullptr ? QString::fromUtf16(latest->storedName) : QString();
    }

    // The period's notes (of one store when store >= 0) summed per customer, ordered by name.
    static std::vector<Turnover> Expected(QDate from, QDate to, int store, const QString& search = {}) {
        std::vector<const Note*> notes;
        for (const Note& note : Notes)
            if (note.day >= from && note.day <= to && (store < 0 || note.store == store))
                notes.push_back(&note);
        std::vector<std::pair<int, Turnover>> sums;
        for (const Note* note : notes) {
            auto it = std::find_if(sums.begin(), sums.end(),
                                   [&](const auto& s) { return s.first == note->partnerId; });
            if (it == sums.end())
                it = sums.insert(sums.end(), {note->partnerId, Turnover{NameOf(note->partnerId, notes)}});
            it->second.net += note->net;
            it->second.gross += note->gross;
        }
        std::vector<Turnover> result;
        for (const auto& s : sums)
            if (search.isEmpty() || s.second.name.contains(search, Qt::CaseInsensitive))
                result.push_back(s.second);
        std::sort(result.begin(), result.end(),
                  [](const Turnover& a, const Turnover& b) { return ToAnsi(a.name) < ToAnsi(b.name); });
        return result;
    }

    static QByteArray A(const char16_t* text) { return ToAnsi(QString::fromUtf16(text)); }
    static QString Money(double amount) { return RoundNumberAsStr(amount, 2, 2); }
};
