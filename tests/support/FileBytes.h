#pragma once

#include <QByteArray>
#include <QString>

// A whole file's bytes; empty when it cannot be read.
QByteArray ReadAll(const QString& path);
// Writes the bytes as the whole file; a file that cannot be written fails the running test.
void WriteAll(const QString& path, const QByteArray& bytes);
