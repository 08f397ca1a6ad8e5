#pragma once

#include "app/shell/CModuleView.h"

// The delivery view: goods taken in from a supplier (or returned to one), worked from the keyboard.
class CDeliveryDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdDeliveries = 4;

    CDeliveryDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CDeliveryDlg() override;
};
