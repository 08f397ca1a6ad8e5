#pragma once

#include <QByteArray>
#include <QStringList>

struct sqlite;

// Every row of the query, each as its cells' texts joined by "|"; a failed query fails the test.
QStringList Rows(sqlite* db, const QByteArray& sql);
