#pragma once

#include "app/data/DocumentSaveLock.h"

// The save lock of the sale documents: "modsales.lock" beside the database.
class SaleSaveLock : public DocumentSaveLock {
public:
    explicit SaleSaveLock(const QString& databaseFolder) : DocumentSaveLock(databaseFolder, FileName()) {}

    static QString FileName() { return QStringLiteral("modsales.lock"); }
};
