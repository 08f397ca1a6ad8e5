#pragma once

#include "app/shell/CModuleView.h"

class QLabel;

// The cash register view "ПРИХОДИ И РАЗХОДИ": the firm's income and expense operations of a
// period and their payments, with the filter panel and the commands on the selected operation.
class CCaseDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdCash = 20;
    // Control ids; the controls carry them as their object names.
    enum Control {
        IdcTitle = 1448,
    };

    CCaseDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CCaseDlg() override;

    void OnInitialUpdate() override;

private:
    QLabel* m_title = nullptr;
};
