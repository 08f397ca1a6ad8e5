#pragma once

#include "app/data/TransactionGuard.h"

#include <QByteArray>
#include <cstdio>

// Rows for one table of a generated benchmark database, sent in multi-row INSERT statements inside
// the open transaction: one statement parsed for many rows keeps the filling quick.
class BatchInsert {
public:
    static constexpr int RowsPerStatement = 400;

    // head: "INSERT INTO table (columns)".
    BatchInsert(TransactionGuard& transaction, const char* head) : m_transaction(transaction), m_head(head) {}
    ~BatchInsert() { Flush(); }
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // One row: "(value, ...)".
    void Add(const QByteArray& row) {
        if (m_rows > 0)
            m_values += ',';
        m_values += row;
        if (++m_rows == RowsPerStatement)
            Flush();
    }
    void Flush() {
        if (m_rows == 0)
            return;
        if (!m_transaction.Exec(m_head + " VALUES " + m_values + ';'))
            std::fprintf(stderr, "bench data: filling failed at %s\n", m_head.constData());
        m_values.clear();
        m_rows = 0;
    }

private:
    TransactionGuard& m_transaction;
    QByteArray m_head;
    QByteArray m_values;
    int m_rows = 0;
};
