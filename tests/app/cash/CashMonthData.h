#pragma once

#include "tests/app/cash/CashViewFixture.h"

// A month of the cash register (November 2026) with the days around it: three partners (a
// customer, a supplier, one that is both), two stores, income and expense operations of every
// payment method, paid, part-paid and unpaid.
class CashMonthFixture : public CashViewFixture {
protected:
    void AddMonth() {
        AddStore(1, QStringLiteral("Склад"));
        AddStore(2, QStringLiteral("Магазин"));
        AddPartner(1, QStringLiteral("Алфа ООД"), 1, 0);
        AddPartner(2, QStringLiteral("Бета ЕООД"), 0, 1);
        AddPartner(3, QStringLiteral("Гама АД"), 1, 1);
        AddOperation({.recId = 1, .type = 0, .date = "2026-10-28", .amount = 100.0, .partnerId = 1});
        AddPayment(1, "2026-10-28", 100.0);
        AddOperation({.recId = 2,
                      .type = 0,
                      .date = "2026-11-03",
                      .amount = 250.0,
                      .partnerId = 1,
                      .method = 1,
                      .description = u"Продажба",
                      .basedOn = 15,
                      .invoice = 7,
                      .due = "2026-11-13",
                      .ground = u"Фактура 7"});
        AddPayment(2, "2026-11-05", 100.0);
        AddPayment(2, "2026-11-20", 150.0);
        AddOperation({.recId = 3,
                      .type = 1,
                      .date = "2026-11-10",
                      .amount = 80.5,
                      .partnerId = 2,
                      .description = u"Доставка"});
        AddPayment(3, "2026-11-12", 30.0);
        AddOperation(
            {.recId = 4, .type = 0, .date = "2026-11-15", .amount = 40.0, .partnerId = 3, .method = 3});
        AddOperation(
            {.recId = 5, .type = 1, .date = "2026-11-30", .amount = 12.0, .partnerId = 3, .method = 2});
        AddPayment(5, "2026-12-01", 12.0);
        AddOperation(
            {.recId = 6, .type = 0, .date = "2026-11-20", .amount = 60.0, .partnerId = 1, .storeId = 2});
        AddOperation({.recId = 7, .type = 0, .date = "2026-12-01", .amount = 10.0, .partnerId = 1});
    }
    // November 2026 in every store, with no other condition.
    static CashListFilter November() {
        CashListFilter filter;
        filter.from = QDateTime(QDate(2026, 11, 1), QTime(0, 0));
        filter.to = QDateTime(QDate(2026, 11, 30), QTime(0, 0));
        return filter;
    }
};
