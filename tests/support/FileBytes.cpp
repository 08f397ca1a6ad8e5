/*
 * Reads a whole file or writes one over, failing the running test when writing fails.
 */
#include "tests/support/FileBytes.h"

#include <QFile>
#include <gtest/gtest.h>

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // An unreadable file and an empty one both give empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}
