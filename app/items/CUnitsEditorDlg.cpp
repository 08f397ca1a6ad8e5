#include "app/items/CUnitsEditorDlg.h"

CUnitsEditorDlg::CUnitsEditorDlg(CBrinvastelDoc* document, QWidget* parent) : QDialog(parent), m_doc(document) {}
