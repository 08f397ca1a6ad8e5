#include "app/items/CRecipeEditComponentDlg.h"

#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/FigureText.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The shortest text that reads back as the number (no trailing zeros, no exponent).
QString NumberText(double value, int decimals) {
    QString text = FigureText(value, decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace

CRecipeEditComponentDlg::CRecipeEditComponentDlg(QString text, int mode, double quantity, double value,
                                                 QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_text(std::move(text)), m_mode(mode),
      m_quantity(quantity), m_value(value) {
    setWindowTitle(u"количество"_s);
    m_quantityBox = new CNumericEdit(this);
    m_quantityBox->setObjectName(u"quantity"_s);
    m_valueBox = new CNumericEdit(this);
    m_valueBox->setObjectName(u"value"_s);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton(u"Отказ"_s, this);
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_quantityBox);
    layout->addWidget(m_valueBox);
    layout->addLayout(buttons);
    setMinimumWidth(260);

    connect(ok, &QPushButton::clicked, this, &CRecipeEditComponentDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CRecipeEditComponentDlg::ValueDecimals() const {
    // A unit price is shown with every decimal it has (up to ten).
    return m_mode == 0 ? 2 : 10;
}

int CRecipeEditComponentDlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CRecipeEditComponentDlg::OnInitDialog() {
    m_quantityBox->SetAllowText(0, 1);
    m_quantityBox->SetAllowNegative(0);
    m_quantityBox->SetPrefix(u" КОЛИЧЕСТВО:"_s, 0, 0);
    m_quantityBox->SetMaxPrecision(1, 5);

    m_valueBox->SetAllowText(0, 1);
    m_valueBox->SetAllowNegative(0);
    if (m_mode == 0) {
        m_valueBox->SetPrefix(u" НАДМЕРКА %"_s, 0, 0);
        m_valueBox->SetMaxPrecision(1, 2);
    } else {
        m_valueBox->SetPrefix(u" ЕД. ЦЕНА:"_s, 0, 0);
        m_valueBox->SetMaxPrecision(0, -1);
    }
    m_quantityBox->setText(NumberText(m_quantity, 5));
    m_valueBox->setText(NumberText(m_value, ValueDecimals()));
    m_shownQuantity = ShownFigure(m_quantity, m_quantityBox->text());
    m_shownValue = ShownFigure(m_value, m_valueBox->text());
    FocusAndSelectAll(m_quantityBox);
    m_quantityBox->selectAll();
}

void CRecipeEditComponentDlg::OnOK() {
    // A figure whose box still shows the text it opened with is kept as given, every decimal.
    m_quantity = m_shownQuantity.From(m_quantityBox->text(), 5);
    m_value = m_shownValue.From(m_valueBox->text(), ValueDecimals());
    if (m_mode == 0 && m_quantity <= 0.0) {
        ShowBalloonAtWindow(u"Въведете количество"_s,
                            u"Количеството трябва да бъде стойност, различна от 0."_s, m_quantityBox);
        FocusAndSelectAll(m_quantityBox);
        return;
    }
    // The quantity goes to a column of 3 decimals; the overage of a component to one of 2, the unit
    // price of a counted line to one of 5.
    if (!CheckStorableNumbers({{m_quantityBox, m_quantity, 3}, {m_valueBox, m_value, m_mode == 0 ? 2 : 5}}))
        return;
    accept();
}
