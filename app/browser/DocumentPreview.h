#pragma once

#include "app/browser/DocPreviewRows.h"

#include <QtGlobal>

class CBrinvastelDoc;
class QWidget;

// Shows one stored document read-only in the quick preview, modally. kind: DocPreviewKind;
// docType: the invoice-family row to show (0 invoice, 1 debit note, 2 credit note), so that a
// credit note never shows the invoice of the same number; not used for the other kinds.
// fitToParent true covers the window the operator works in (the browser passes true).
void ShowDocumentPreview(CBrinvastelDoc& doc, int kind, qint64 number, int docType, bool fitToParent,
                         QWidget* parent);
