#pragma once

#include <QWizard>

class CBrinvastelDoc;
class StartupWizardFirmDataDlg;
class StartupWizardPaymentsDlg;
class StartupWizardSalesOptionsDlg;
class StartupWizardWelcomeDlg;
struct st_startup_wizard_answers;

// The four steps a fresh installation goes through before documents can be issued: the firm's
// data, the usual payment with the main bank account, and the basic sales and printing
// preferences. The wizard only collects and checks; after Finish its caller stores Answers().
class StartupWizard : public QWizard {
    Q_OBJECT
public:
    explicit StartupWizard(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    StartupWizardWelcomeDlg* WelcomePage() const { return m_welcome; }
    StartupWizardFirmDataDlg* FirmDataPage() const { return m_firmData; }
    StartupWizardPaymentsDlg* PaymentsPage() const { return m_payments; }
    StartupWizardSalesOptionsDlg* SalesOptionsPage() const { return m_salesOptions; }

    // What the operator answered, in the form the document stores.
    st_startup_wizard_answers Answers() const;

    void accept() override;
    // Leaving before the end is confirmed first; nothing is stored after it.
    void reject() override;

private:
    void OnPageChanged(int id);

    StartupWizardWelcomeDlg* m_welcome;
    StartupWizardFirmDataDlg* m_firmData;
    StartupWizardPaymentsDlg* m_payments;
    StartupWizardSalesOptionsDlg* m_salesOptions;
    int m_activePage = -1;
};
