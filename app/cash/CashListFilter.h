#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

// The conditions the cash register's lists and summary are loaded for: the filter panel's period,
// status, type, payment methods and partners, the active store and the search text.
struct CashListFilter {
    // Operations by their date, payments by theirs; both days included.
    QDateTime from = QDateTime::currentDateTime();
    QDateTime to = QDateTime::currentDateTime();
    enum Status { AllOperations = 0, PaidOnly = 1, UnpaidOnly = 2 };
    int status = AllOperations;
    enum Type { AllTypes = 0, IncomeOnly = 1, ExpenseOnly = 2 };
    int type = AllTypes;
    // The payment methods listed: cash, transfer, cash on delivery, card (the operation's
    // bank_payment 0 to 3).
    std::array<bool, 4> methods{true, true, true, true};
    // The partners listed; empty: every partner.
    QList<int> partnerIds;
    // The store whose operations are listed; -1: every store.
    int storeId = -1;
    // Rows that hold this text in one of their cells, case-insensitively; empty: every row.
    QString searchText;
};
