/*
 * Builds the four-step startup wizard and tracks which step is showing, so that each page is told
 * when it is left. When the page changes, the page being left gets OnKillActive, and then focus
 * moves to the new page's first input. Finish does not change the current id, so accept tells the
 * last page instead. Cancel asks for confirmation first. Answers copies the pages' public answer
 * fields into one record, so its content comes from what each page read when it was last left.
 */
#include "app/settings/StartupWizard.h"

#include "app/data/records/st_startup_wizard_answers.h"
#include "app/settings/StartupWizardFirmDataDlg.h"
#include "app/settings/StartupWizardPaymentsDlg.h"
#include "app/settings/StartupWizardSalesOptionsDlg.h"
#include "app/settings/StartupWizardWelcomeDlg.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

StartupWizard::StartupWizard(CBrinvastelDoc& doc, QWidget* parent) : QWizard(parent) {
    setWindowTitle(u"Съветник"_s);
    setWindowIcon(QApplication::windowIcon());
    setWizardStyle(QWizard::ClassicStyle);
    // Back and Next keep what was typed: each step is filled once, when it is first shown.
    setOptions(QWizard::IndependentPages | QWizard::NoBackButtonOnStartPage);
    setButtonText(QWizard::CancelButton, u"Отказ"_s);
    setButtonText(QWizard::BackButton, u"Назад"_s);
    setButtonText(QWizard::NextButton, u"Напред"_s);
    setButtonText(QWizard::FinishButton, u"Край"_s);
    PaintFormBackground(this);
    m_welcome = new StartupWizardWelcomeDlg(this);
    m_firmData = new StartupWizardFirmDataDlg(doc, this);
    m_payments = new StartupWizardPaymentsDlg(doc, this);
    m_salesOptions = new StartupWizardSalesOptionsDlg(doc, this);
    // addPage numbers the pages from 0 in this order, which is also the order the operator steps
    // through.
    for (QWizardPage* page :
         std::initializer_list<QWizardPage*>{m_welcome, m_firmData, m_payments, m_salesOptions})
        addPage(page);
    resize(640, 560);
    connect(this, &QWizard::currentIdChanged, this, &StartupWizard::OnPageChanged);
}

void StartupWizard::OnPageChanged(int id) {
    // m_activePage starts at -1, for which page() gives null, so the first change notifies nobody.
    // After that it is the step being left, whether by Next or by Back.
    if (auto* left = qobject_cast<StartupWizardPage*>(page(m_activePage)))
        left->OnKillActive();
    m_activePage = id;
    // After the wizard has settled its own focus on the new step.
    QTimer::singleShot(0, this, [this, id] {
        auto* shown = qobject_cast<StartupWizardPage*>(page(id));
        // The id is checked again because the operator may have moved on before the timer fires.
        // FirstInput may be null, for example when no payment radio is checked.
        if (shown != nullptr && currentId() == id && shown->FirstInput() != nullptr)
            FocusAndSelectAll(shown->FirstInput());
    });
}

void StartupWizard::accept() {
    // Finish does not emit currentIdChanged, so the last step is told here that it is left. Some
    // of its answers, such as the copy count, are worked out only in OnKillActive.
    if (auto* last = qobject_cast<StartupWizardPage*>(currentPage()))
        last->OnKillActive();
    QWizard::accept();
}

void StartupWizard::reject() {
    // Any answer but Yes keeps the wizard open on the current step.
    if (ShowMessageBox(
            u"Ако излезете преди да сте завършили стъпките от този съветник, вероятно няма да можете да "
            u"използвате част от функциите на програмата, а друга част е възможно да работи по начин, "
            u"който не е напълно съобразен с Вашите нужди и предпочитания.\n\nСигурни ли сте, че "
            u"желаете да излезете от съветника?"_s,
            mb::YesNo | mb::IconWarning, u"Потвърдете"_s) != mb::IdYes)
        return;
    QWizard::reject();
}

st_startup_wizard_answers StartupWizard::Answers() const {
    st_startup_wizard_answers answers;
    // store_firm_data is the firm page's changed flag: 1 only if that step was left at some point
    // with values other than the loaded ones.
    answers.store_firm_data = m_firmData->firmDataChanged;
    answers.firm_name = m_firmData->firmName;
    answers.city = m_firmData->city;
    answers.address = m_firmData->address;
    answers.mol = m_firmData->mol;
    // companyId goes to tax_id and vatNumber to bulstat, the same fields initializePage read them
    // from, so unchanged values come back as they were stored.
    answers.tax_id = m_firmData->companyId;
    answers.bulstat = m_firmData->vatNumber;
    answers.vat_registered = m_firmData->vatRegistered;

    answers.payment_method = m_payments->paymentMethod;
    answers.bank_account_given = m_payments->bankDataChanged;
    answers.bank_name = m_payments->bankName;
    answers.bank_acc = m_payments->iban;
    answers.bank_code = m_payments->bic;
    answers.existing_bank_id = m_payments->bankId;

    answers.default_sale_doc = m_salesOptions->sellOp;
    answers.stock_note_title_mode = m_salesOptions->saleDocTitle;
    answers.no_stock_note_prices = m_salesOptions->noPrices;
    // copies is 0 for original only, else the combo's count from 1 to 3, set when the sales step
    // was left.
    answers.invoice_print_mode = m_salesOptions->copies;
    answers.print_codes_in_invoices = m_salesOptions->codesOnInvoices;
    answers.print_codes_in_stock_notes = m_salesOptions->codesOnStockNotes;
    answers.print_codes_in_offers = m_salesOptions->codesOnOffers;
    answers.print_codes_in_pricelists = m_salesOptions->codesOnPricelists;
    answers.sells_on_zero = m_salesOptions->sellsOnZero;
    return answers;
}
