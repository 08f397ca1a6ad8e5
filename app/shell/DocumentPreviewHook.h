#pragma once

#include <QtGlobal>
#include <functional>

class CBrinvastelDoc;
class QWidget;

// The quick document preview as the other subsystems open it without linking the browser module:
// the browser module installs it. kind: 0 stock note, 1 invoice, 2 supply note, 3 proforma;
// docType: the invoice-family row (0 invoice, 1 debit note, 2 credit note), not used for the other
// kinds; fitToParent: cover the window the operator works in.
using DocumentPreview = std::function<void(CBrinvastelDoc& doc, int kind, qint64 number, int docType,
                                           bool fitToParent, QWidget* parent)>;

namespace DocumentPreviewHook {

void Install(DocumentPreview preview);
// Shows the document; without an installed preview the operator is told that it is not
// available.
void Show(CBrinvastelDoc& doc, int kind, qint64 number, int docType, bool fitToParent, QWidget* parent);

// A list row of documents carries its document's doc_type in its tag (ListRow::tag), so that the
// commands on the row open that very document, whichever kinds share its number: doc_type + 1, 0
// when the row tells none.
inline quint32 RowTagOfDocType(int docType) {
    return docType < 0 ? 0 : quint32(docType + 1);
}
// The doc_type a row's tag tells; -1 when it tells none (the bare number's document).
inline int DocTypeOfRowTag(quint32 tag) {
    return int(tag) - 1;
}

} // namespace DocumentPreviewHook
