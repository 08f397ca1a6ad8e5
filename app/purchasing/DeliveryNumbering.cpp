/*
 * Binds the shared document-numbering routines to the `supplies_main` table, so every
 * delivery-number question is answered for that table alone.
 */
#include "app/purchasing/DeliveryNumbering.h"

#include "app/data/DocumentNumbering.h"

namespace {

constexpr const char* Table = "supplies_main";

} // namespace

qint64 DeliveryNumbering::GetMaxDeliveryNumber(CBrinvastelDoc& doc, bool* ok) {
    return DocumentNumbering::GetMaxNumber(doc, Table, ok);
}

bool DeliveryNumbering::DeliveryNumberExists(CBrinvastelDoc& doc, qint64 number, bool* ok) {
    return DocumentNumbering::NumberExists(doc, Table, number, ok);
}

bool DeliveryNumbering::ResolveNewNumber(CBrinvastelDoc& doc, qint64* number) {
    return DocumentNumbering::ResolveNewNumber(doc, Table, number);
}
