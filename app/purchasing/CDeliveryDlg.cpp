#include "app/purchasing/CDeliveryDlg.h"

CDeliveryDlg::CDeliveryDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdDeliveries, parent) {}

CDeliveryDlg::~CDeliveryDlg() = default;
