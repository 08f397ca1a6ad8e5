#pragma once

#include "app/data/SqlGateway.h"
#include "tests/support/TestRecords.h"

#include <QString>

// An invoice-family document of the kind (0 invoice, 1 debit note, 2 credit note) as a sale stores
// it: the document with one line of `itemCode` and its partner copy, the stock note made with it
// (carrying the same kind, invoiced by it, its line moving `quantity` out of the store; a credit
// note's negative quantity brought goods back) and the sale's cash operation of that note.
inline void AddSaleWithStockNote(sqlite* db, qint64 number, int docType, qint64 noteId,
                                 const QString& itemCode, double quantity, int store, int cashId,
                                 const QString& date) {
    TestDocument::Invoice(number)
        .Type(docType)
        .Store(store)
        .Date(date)
        .PartnerName(QStringLiteral("X"))
        .Line(TestDocumentLine(itemCode).Quantity(quantity))
        .Insert(db);
    TestDocument::StockNote(noteId)
        .Type(docType)
        .Store(store)
        .Date(date)
        .Set("invoiced", 1)
        .Set("invoice_id", number)
        .PartnerName(QStringLiteral("X"))
        .Line(TestDocumentLine(itemCode)
                  .Quantity(quantity)
                  .Store(store)
                  .Set("invoiced", 1)
                  .Set("invoice_id", number))
        .Insert(db);
    const QByteArray day = date.toLatin1();
    SqlGateway::Exec(db,
                     SqlGateway::Format("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, "
                                        "pay_to_dt, description, based_on_doc_id, invoice_id) VALUES (%d, 0, "
                                        "'', '%s', '%s', '', %lld, %lld);",
                                        cashId, day.constData(), day.constData(),
                                        static_cast<long long>(noteId), static_cast<long long>(number)));
}
