/*
 * Gives the shell a function that runs the startup wizard modally. The caller's record is
 * overwritten with the answers only when Finish accepted the wizard; the exec result is returned
 * either way.
 */
#include "app/settings/StartupWizardModule.h"

#include "app/data/records/st_startup_wizard_answers.h"
#include "app/settings/StartupWizard.h"
#include "app/shell/ShellModules.h"

void AddStartupWizard(ShellModules& modules) {
    modules.startupWizard = [](CBrinvastelDoc& doc, QWidget* parent, st_startup_wizard_answers& answers) {
        StartupWizard wizard(doc, parent);
        const int result = wizard.exec();
        if (result == QDialog::Accepted)
            answers = wizard.Answers();
        return result;
    };
}
