/*
 * A group box for checking partners in a long list, filtered by a search text and, optionally, by
 * kind tabs. The marks live in m_choice; the QListWidget only mirrors them and is rebuilt by
 * ShowPartners from Listed after each filter change. Typing restarts a half-second single-shot
 * timer whose timeout runs FilterList, so the list is refilled once when typing pauses. m_filling
 * marks refills done by code, so that OnItemChanged does not write those check states back into
 * the choice.
 */
#include "app/shell/widgets/PartnerCheckList.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/CNumericEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Sets the control's object name to the decimal id and returns the control, so that it can wrap
// the new expression.
template <typename T> T* Named(T* control, int id) {
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

PartnerCheckList::PartnerCheckList(const Setup& setup, QWidget* parent)
    : QGroupBox(setup.title, parent), m_onTab(setup.onTab) {
    const QStyle* look = style();
    m_search = Named(new CNumericEdit(this), setup.searchId);
    m_search->SetAllowText(1, 0);
    m_search->SetPrefix(setup.cue, 1, 1);
    m_clearSearch = Named(new QPushButton(this), IdcClearSearch);
    m_clearSearch->setIcon(look->standardIcon(QStyle::SP_DialogResetButton));
    m_clearSearch->setEnabled(false);
    auto* chooseShown = Named(new QPushButton(this), IdcChooseShown);
    chooseShown->setIcon(look->standardIcon(QStyle::SP_DialogYesButton));
    auto* dropShown = Named(new QPushButton(this), setup.dropShownId);
    dropShown->setIcon(look->standardIcon(QStyle::SP_DialogNoButton));
    auto* noFilter = Named(new QPushButton(u"Без филтър"_s, this), IdcNoFilter);
    m_keepChoice = Named(new QCheckBox(u"запази моя избор между отделните търсения"_s, this), IdcKeepChoice);
    m_showChosen = Named(new QPushButton(u"0 избрани"_s, this), IdcShowChosen);
    m_showChosen->setCheckable(true);
    // With auto-default off, none of these buttons becomes the default button of the dialog when
    // it has focus, so Enter does not click it.
    for (QPushButton* button : {m_clearSearch, chooseShown, dropShown, noFilter, m_showChosen})
        button->setAutoDefault(false);
    m_list = Named(new QListWidget(this), setup.listId);
    m_list->setFont(font());
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    // Each textChanged restarts this timer, so the list is filtered once, half a second after the
    // last keystroke.
    m_searchTimer->setInterval(500);

    m_clearSearch->setToolTip(setup.clearTip);
    chooseShown->setToolTip(setup.chooseTip);
    dropShown->setToolTip(setup.dropTip);
    noFilter->setToolTip(setup.noFilterTip);
    m_showChosen->setToolTip(setup.showChosenTip);
    m_list->setToolTip(setup.listTip);
    m_keepChoice->setToolTip(setup.keepTip);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_search, 0, 0, 1, 3);
    layout->addWidget(m_clearSearch, 0, 3);
    layout->addWidget(chooseShown, 0, 4);
    layout->addWidget(dropShown, 0, 5);
    layout->addWidget(noFilter, 0, 6);
    layout->addWidget(m_keepChoice, 1, 0, 1, 5);
    layout->addWidget(m_showChosen, 1, 5, 1, 2);
    // Without tab names no tab bar is made, and OnShowChosen checks m_kindTabs against null for
    // that case.
    if (!setup.kindTabs.isEmpty()) {
        m_kindTabs = Named(new QTabBar(this), setup.kindTabsId);
        for (const QString& tab : setup.kindTabs)
            m_kindTabs->addTab(tab);
        m_kindTabs->setExpanding(false);
        layout->addWidget(m_kindTabs, 2, 0, 1, 7);
        connect(m_kindTabs, &QTabBar::currentChanged, this, &PartnerCheckList::OnKindTab);
    }
    layout->addWidget(m_list, 3, 0, 1, 7);

    connect(m_search, &QLineEdit::textChanged, this, &PartnerCheckList::OnSearchChanged);
    connect(m_searchTimer, &QTimer::timeout, this, &PartnerCheckList::FilterList);
    connect(m_clearSearch, &QPushButton::clicked, this, &PartnerCheckList::OnClearSearch);
    connect(noFilter, &QPushButton::clicked, this, &PartnerCheckList::OnNoFilter);
    connect(chooseShown, &QPushButton::clicked, this, [this] { OnChooseShown(true); });
    connect(dropShown, &QPushButton::clicked, this, [this] { OnChooseShown(false); });
    connect(m_showChosen, &QPushButton::clicked, this, &PartnerCheckList::OnShowChosen);
    connect(m_list, &QListWidget::itemChanged, this, &PartnerCheckList::OnItemChanged);
}

PartnerCheckList::~PartnerCheckList() = default;

void PartnerCheckList::Fill(CBrinvastelDoc& doc, const QByteArray& statement,
                            const PartnerChoice::KindReader& kindOf) {
    // The wait cursor covers only the load from the statement, and it is restored before the list
    // is filled.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_choice.Load(doc, statement, kindOf);
    QGuiApplication::restoreOverrideCursor();
    // Starts with every partner, with no search and no tab test, whatever m_tab holds.
    ShowPartners(Listed(QString(), 0));
    ShowCount();
}

QList<PartnerChoice::Partner> PartnerCheckList::Listed(const QString& searchText, int tab,
                                                       bool onlyChosen) const {
    // Tab 0, or no tab test given, lists without a predicate; any other tab passes each partner to
    // m_onTab together with the tab index.
    if (tab == 0 || !m_onTab)
        return m_choice.Listed(searchText, onlyChosen);
    return m_choice.Listed(searchText, onlyChosen, [this, tab](const PartnerChoice::Partner& partner) {
        return m_onTab(tab, partner);
    });
}

void PartnerCheckList::ShowPartners(const QList<PartnerChoice::Partner>& partners) {
    // m_filling stops OnItemChanged from writing the check states set here back into the choice;
    // updates are turned off so that the refill paints only once.
    m_filling = true;
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    for (const PartnerChoice::Partner& partner : partners) {
        auto* item = new QListWidgetItem(partner.name, m_list);
        item->setData(Qt::UserRole, partner.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check state is read from the choice, so marks made under one filter still show under
        // another.
        item->setCheckState(m_choice.IsMarked(partner.id) ? Qt::Checked : Qt::Unchecked);
    }
    m_list->setUpdatesEnabled(true);
    m_filling = false;
}

void PartnerCheckList::FilterList() {
    // Stopping the timer means that a pending search timeout does not refill the list a second
    // time after a direct call (for example from OnKindTab).
    m_searchTimer->stop();
    m_clearSearch->setEnabled(!m_searchText.isEmpty());
    ShowPartners(Listed(m_searchText, m_tab));
}

void PartnerCheckList::OnSearchChanged(const QString& text) {
    m_searchText = text;
    // A new search starts a new choice unless the operator keeps it.
    if (!m_keepChoice->isChecked()) {
        m_choice.ClearMarks();
        ShowCount();
    }
    // Any typing leaves the view of only the chosen partners.
    m_showChosen->setChecked(false);
    m_clearSearch->setEnabled(!m_searchText.isEmpty());
    // start() on a running single-shot timer restarts it, so filtering waits for a pause in the
    // typing.
    m_searchTimer->start();
}

void PartnerCheckList::ClearSearchBox() {
    // When the box held text, setText emits textChanged, so OnSearchChanged runs first: it empties
    // m_searchText, drops the marks unless they are kept, unchecks the show-chosen button and
    // starts the timer, which the next line stops.
    m_search->setText(QString());
    m_searchTimer->stop();
    m_clearSearch->setEnabled(false);
}

void PartnerCheckList::OnClearSearch() {
    ClearSearchBox();
    // Every partner, whatever the tab.
    ShowPartners(Listed(QString(), 0));
    // The marks were dropped, through OnSearchChanged, only when the choice is not kept, so the
    // count needs showing again only then.
    if (!m_keepChoice->isChecked())
        ShowCount();
}

void PartnerCheckList::OnNoFilter() {
    ClearSearchBox();
    // Unlike OnClearSearch, this drops every mark even when the choice is kept.
    m_choice.ClearMarks();
    m_showChosen->setChecked(false);
    ShowPartners(Listed(QString(), 0));
    ShowCount();
}

void PartnerCheckList::OnChooseShown(bool choose) {
    m_filling = true;
    // Only the rows now shown (the current filter) are marked or unmarked; m_filling keeps each
    // setCheckState from also reaching OnItemChanged.
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        m_choice.SetMarked(item->data(Qt::UserRole).toInt(), choose);
        item->setCheckState(choose ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    ShowCount();
}

void PartnerCheckList::OnShowChosen() {
    // Emptying the search drops the choice, and with it this button, as every change of the
    // search does unless the choice is kept.
    if (!m_searchText.isEmpty()) {
        const bool showChosen = m_showChosen->isChecked();
        // The text change that ClearSearchBox causes unchecks this button, so its state is saved
        // before and put back only when the choice is kept.
        ClearSearchBox();
        if (m_keepChoice->isChecked())
            m_showChosen->setChecked(showChosen);
    }
    // Lists from every partner, regardless of tab: either all of them or only the chosen ones.
    ShowPartners(Listed(QString(), 0, m_showChosen->isChecked()));
    if (m_kindTabs != nullptr && m_kindTabs->currentIndex() != 0) {
        // Blocked so that the tab switch does not run OnKindTab, whose FilterList would list every
        // partner again and undo the view of only the chosen ones.
        const QSignalBlocker block(m_kindTabs);
        m_kindTabs->setCurrentIndex(0);
        m_tab = 0;
    }
}

void PartnerCheckList::OnKindTab(int tab) {
    // The search text stays; only the tab test changes before the list is refilled.
    m_tab = tab;
    FilterList();
}

void PartnerCheckList::OnItemChanged(QListWidgetItem* item) {
    if (m_filling || item == nullptr)
        return;
    // The partner id comes from the Qt::UserRole data that ShowPartners stored on the item.
    m_choice.SetMarked(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    ShowCount();
}

void PartnerCheckList::ShowCount() {
    // ChosenCount fills the %1, so three marked partners show as "3 избрани".
    m_showChosen->setText(u"%1 избрани"_s.arg(m_choice.ChosenCount()));
}
