/*
 * Builds the summary report's filter panel: which item kinds to include, whether to keep only
 * items that moved in the period, and whether the opening balance comes from the current quantity
 * or from a chosen stock count. The working choices live in m_choices and m_openingFrom,
 * UpdateData copies them to and from the widgets, and AfterApply copies m_choices into m_applied
 * for the view. Picking a stock count, by the button or by clicking its label, opens the document
 * browser, stores the count's number and text and moves the period start to its day. The
 * movement-only setting is read from the session profile at construction and written back by
 * TakeApplyValues.
 */
#include "app/reports/stock/CFilterSummaryReportDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/DocumentBrowserHook.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The browser's list of stored stock counts.
constexpr int RevisionsBrowserMode = 6;

// A sunken horizontal line separating the panel's sections.
QFrame* Rule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

} // namespace

CFilterSummaryReportDlg::CFilterSummaryReportDlg(CBrinvastelDoc& doc, QWidget* ownerView)
    : CReportFilterPanel(doc, ownerView, IdcPeriodButton) {
    setObjectName(u"CFilterSummaryReportDlg"_s);
    setWindowTitle(u"филтър - обобщена справка"_s);
    // Any nonzero stored value means movement only; the fallback applies when the session holds
    // none.
    m_choices.movementOnly =
        Profile::GetInt(Profile::SessionData, OptionKeys::kRptSummaryItemsWithMovement.key,
                        OptionKeys::kRptSummaryItemsWithMovement.fallback) != 0;
    BuildControls();
    UpdateData(false);
    UpdateControlStates();
    // UpdateControlStates reads the widgets and pushes them back, so it needs both earlier steps;
    // AfterApply then snapshots the starting choices for the view.
    AfterApply();
}

CFilterSummaryReportDlg::~CFilterSummaryReportDlg() = default;

void CFilterSummaryReportDlg::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    period->addWidget(PeriodBox(u" за периода:"_s), 1);
    period->addWidget(GroupsButton());
    layout->addLayout(period);
    layout->addWidget(Rule(this));

    layout->addWidget(new QLabel(u"Справката да включва:"_s, this));
    auto* kinds = new QHBoxLayout;
    m_goodsCheck = Named(new QCheckBox(u"стоки и материали"_s, this), IdcGoods);
    m_productsCheck = Named(new QCheckBox(u"изделия"_s, this), IdcProducts);
    m_servicesCheck = Named(new QCheckBox(u"услуги"_s, this), IdcServices);
    for (QCheckBox* check : {m_goodsCheck, m_productsCheck, m_servicesCheck})
        kinds->addWidget(check);
    kinds->addStretch();
    layout->addLayout(kinds);
    m_movementOnlyCheck =
        Named(new QCheckBox(u"само артикулите с движение в избрания период"_s, this), IdcMovementOnly);
    layout->addWidget(m_movementOnlyCheck);
    layout->addWidget(Rule(this));

    // An exclusive pair; UpdateData reads only whether the revision radio is checked, so any other
    // state counts as current quantity.
    auto* opening = new QButtonGroup(this);
    m_currentQuantityRadio =
        Named(new QRadioButton(u"началното салдо се изчислява спрямо текущата наличност"_s, this),
              IdcFromCurrentQuantity);
    m_revisionRadio =
        Named(new QRadioButton(u"началното салдо се взима от ревизия"_s, this), IdcFromRevision);
    opening->addButton(m_currentQuantityRadio, FromCurrentQuantity);
    opening->addButton(m_revisionRadio, FromRevision);
    layout->addWidget(m_currentQuantityRadio);
    layout->addWidget(m_revisionRadio);
    auto* revision = new QHBoxLayout;
    m_revisionsButton = Named(new QPushButton(u"Ревизии"_s, this), IdcRevisions);
    m_revisionsButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_revisionsButton->setAutoDefault(false);
    m_revisionsButton->setFont(font());
    m_revisionLabel = Named(new QLabel(this), IdcRevisionLabel);
    m_revisionLabel->setFrameShape(QFrame::Box);
    m_revisionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_revisionLabel->setAutoFillBackground(true);
    QPalette white = m_revisionLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_revisionLabel->setPalette(white);
    QFont small = m_revisionLabel->font();
    small.setPointSize(8);
    small.setBold(false);
    m_revisionLabel->setFont(small);
    // This panel filters the label's events so a click on it opens the stock count picker, see
    // eventFilter.
    m_revisionLabel->installEventFilter(this);
    revision->addWidget(m_revisionsButton);
    revision->addWidget(m_revisionLabel, 1);
    layout->addLayout(revision);
    m_lastOfDayCheck =
        Named(new QCheckBox(u"избраната ревизия е последна операция за деня"_s, this), IdcRevisionLastOfDay);
    layout->addWidget(m_lastOfDayCheck);
    layout->addWidget(Rule(this));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplyAndCloseButton());
    buttons->addWidget(ApplyButton());
    layout->addLayout(buttons);
    // Shows the heading with an empty number before any count is chosen.
    ShowRevision();

    connect(m_currentQuantityRadio, &QRadioButton::clicked, this,
            &CFilterSummaryReportDlg::OnRadioCurrentQuantity);
    connect(m_revisionRadio, &QRadioButton::clicked, this, &CFilterSummaryReportDlg::OnRadioRevision);
    connect(m_revisionsButton, &QPushButton::clicked, this, &CFilterSummaryReportDlg::PickRevision);
    // The last-of-day box is stored on each click; the kind and movement boxes are read only at
    // the next UpdateData(true).
    connect(m_lastOfDayCheck, &QCheckBox::clicked, this, [this] { UpdateData(true); });
}

void CFilterSummaryReportDlg::UpdateData(bool fromControls) {
    CReportFilterPanel::UpdateData(fromControls);
    if (fromControls) {
        m_choices.goods = m_goodsCheck->isChecked();
        m_choices.products = m_productsCheck->isChecked();
        m_choices.services = m_servicesCheck->isChecked();
        m_choices.movementOnly = m_movementOnlyCheck->isChecked();
        m_openingFrom = m_revisionRadio->isChecked() ? FromRevision : FromCurrentQuantity;
        m_choices.revisionLastOfDay = m_lastOfDayCheck->isChecked();
        return;
    }
    m_goodsCheck->setChecked(m_choices.goods);
    m_productsCheck->setChecked(m_choices.products);
    m_servicesCheck->setChecked(m_choices.services);
    m_movementOnlyCheck->setChecked(m_choices.movementOnly);
    (m_openingFrom == FromRevision ? m_revisionRadio : m_currentQuantityRadio)->setChecked(true);
    m_lastOfDayCheck->setChecked(m_choices.revisionLastOfDay);
    ShowRevision();
}

void CFilterSummaryReportDlg::ShowRevision() {
    // The label takes the tags as rich text, so the count's text is escaped to show literally.
    m_revisionLabel->setText(
        u"<span style=\"color:black\"> Ревизия №</span> "
        u"<span style=\"color:red\">%1</span>"_s.arg(m_choices.revisionText.toHtmlEscaped()));
}

void CFilterSummaryReportDlg::TakeApplyValues() {
    // Remembers movement-only for the session, so the next panel opens with the same setting.
    Profile::WriteInt(Profile::SessionData, OptionKeys::kRptSummaryItemsWithMovement.key,
                      m_choices.movementOnly ? 1 : 0);
}

bool CFilterSummaryReportDlg::RefusesApply() {
    // Id 0 stands for no count chosen; UpdateControlStates resets it to 0 whenever the opening
    // balance is not from a count.
    if (m_openingFrom == FromRevision && m_choices.revisionDocId == 0) {
        ShowMessageBox(u"Указали сте, че желаете началното салдо да се изчислява спрямо ревизия, но не сте я "
                       u"избрали от списъка със записани ревизии."_s,
                       mb::Ok | mb::IconError);
        return true;
    }
    return false;
}

void CFilterSummaryReportDlg::AfterApply() {
    m_applied = m_choices;
}

void CFilterSummaryReportDlg::OnRadioCurrentQuantity() {
    UpdateControlStates();
}

void CFilterSummaryReportDlg::OnRadioRevision() {
    // The clicked radio must reach m_openingFrom before the states are set; the picker then opens
    // at once, and cancelling it leaves revision mode with no count, which the apply refuses.
    UpdateData(true);
    UpdateControlStates();
    PickRevision();
}

void CFilterSummaryReportDlg::PickRevision() {
    // A negative id means no active store; counts need one, which is also why UpdateControlStates
    // disables the revision radio.
    if (m_doc.GetActiveStore().id < 0) {
        ShowMessageBox(StringTable::Text(ProgramString::NeedsActiveStore), mb::Ok | mb::IconInformation);
        return;
    }
    if (RefuseWithoutRight(m_doc, UserRight::StockCountsModule))
        return;
    DocumentBrowserRequest request;
    request.mode = RevisionsBrowserMode;
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    // Cancelling keeps any count chosen before.
    if (!chosen)
        return;
    m_choices.revisionDocId = chosen->number;
    // An invalid date formats as empty text, leaving only the number and the slash; the period
    // start then stays as it was.
    m_choices.revisionText =
        u"%1 / %2 "_s.arg(GetDocIDAsString(chosen->number, 0), chosen->date.date().toString(u"dd.MM.yyyy"_s));
    // The period then starts one second past midnight of the count's day.
    if (chosen->date.date().isValid())
        m_dateFrom = QDateTime(chosen->date.date(), QTime(0, 0, 1));
    UpdateData(false);
}

void CFilterSummaryReportDlg::UpdateControlStates() {
    // Reads the radios first so m_openingFrom reflects the latest click.
    UpdateData(true);
    m_revisionRadio->setEnabled(m_doc.GetActiveStore().id >= 0);
    const bool fromRevision = m_openingFrom == FromRevision;
    // In revision mode the period start follows the chosen count, so its edit is locked.
    FromEdit()->setEnabled(!fromRevision);
    m_revisionLabel->setEnabled(fromRevision);
    m_revisionsButton->setEnabled(fromRevision);
    m_lastOfDayCheck->setEnabled(fromRevision);
    // Leaving revision mode drops the chosen count, so a return must pick one again, and the label
    // shows no number.
    if (!fromRevision) {
        m_choices.revisionDocId = 0;
        m_choices.revisionText.clear();
    }
    UpdateData(false);
}

bool CFilterSummaryReportDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only a release on the enabled label opens the picker, and the event is then consumed;
    // everything else goes to the base filter.
    if (watched == m_revisionLabel && event->type() == QEvent::MouseButtonRelease &&
        m_revisionLabel->isEnabled()) {
        PickRevision();
        return true;
    }
    return CReportFilterPanel::eventFilter(watched, event);
}
