#pragma once

#include "app/settings/StartupWizardPage.h"

// The wizard's first step: what it is about to ask. No inputs.
class StartupWizardWelcomeDlg : public StartupWizardPage {
    Q_OBJECT
public:
    static constexpr int IDD = 522;

    explicit StartupWizardWelcomeDlg(QWidget* parent = nullptr);
};
