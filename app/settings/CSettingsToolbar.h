#pragma once

#include "app/settings/SettingsPage.h"

#include <QList>

// The toolbar page of the settings sheet, "Лента с инструменти": which modules get a button in the
// main toolbar, and whether the others stay reachable through "Още операции". A change makes the
// main window rebuild its toolbar at once.
class CSettingsToolbar : public SettingsPage {
    Q_OBJECT
public:
    CSettingsToolbar(CBrinvastelDoc& doc, QWidget* parent);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    struct ModuleBox {
        int module;
        QCheckBox* box;
        int loaded;
    };
    QList<ModuleBox> m_modules;
};
