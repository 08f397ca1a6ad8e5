#pragma once

#include <QByteArray>

// Appends the conditions of a statement: the first one after " WHERE ", every later one after
// " AND ".
class SqlClauseList {
public:
    explicit SqlClauseList(QByteArray* sql) : m_sql(sql) {}
    // clause is the text after " WHERE " / " AND ".
    void Add(const QByteArray& clause) {
        m_sql->append(m_first ? " WHERE " : " AND ");
        m_sql->append(clause);
        m_first = false;
    }

private:
    QByteArray* m_sql;
    bool m_first = true;
};
