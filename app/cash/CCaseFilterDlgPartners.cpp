// The filter panel's partner list: its search, kind tabs, choice buttons and counter.
#include "app/cash/CCaseFilterDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/CNumericEdit.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

using namespace Qt::StringLiterals;

void CCaseFilterDlg::ConnectPartnerControls() {
    connect(m_search, &QLineEdit::textChanged, this, &CCaseFilterDlg::OnSearchChanged);
    connect(m_searchTimer, &QTimer::timeout, this, &CCaseFilterDlg::FilterPartnerList);
    connect(m_clearSearch, &QPushButton::clicked, this, &CCaseFilterDlg::OnClearSearch);
    connect(findChild<QPushButton*>(QString::number(IdcNoFilter)), &QPushButton::clicked, this,
            &CCaseFilterDlg::OnNoFilter);
    connect(findChild<QPushButton*>(QString::number(IdcChooseShown)), &QPushButton::clicked, this,
            [this] { OnChooseShown(true); });
    connect(findChild<QPushButton*>(QString::number(IdcDropShown)), &QPushButton::clicked, this,
            [this] { OnChooseShown(false); });
    connect(m_showChosen, &QPushButton::clicked, this, &CCaseFilterDlg::OnShowSelected);
    connect(m_kindTabs, &QTabBar::currentChanged, this, &CCaseFilterDlg::OnKindTab);
    connect(m_partnerList, &QListWidget::itemChanged, this, &CCaseFilterDlg::OnItemChanged);
}

void CCaseFilterDlg::FillPartnerList() {
    // The wait cursor is set only around the load, and restoreOverrideCursor must follow it, so
    // the cursor override stack stays balanced.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Hidden partners are loaded only when the document's setting is exactly 1.
    m_choice.Load(m_doc, CBrinvastelDoc::GetShowHiddenPartners() == 1);
    QGuiApplication::restoreOverrideCursor();
    // The first display lists every partner, with no search text and no kind restriction.
    ShowPartners(m_choice.Listed(QString(), CashPartnerChoice::AllPartners));
    ShowCount();
}

void CCaseFilterDlg::ShowPartners(const QList<CashPartnerChoice::Partner>& partners) {
    // setCheckState below emits itemChanged. With m_filling set, OnItemChanged ignores those
    // signals instead of writing them back into m_choice. Each row's tick comes from m_choice, so
    // marks survive a refilter, including marks on partners the current search hides.
    m_filling = true;
    m_partnerList->setUpdatesEnabled(false);
    m_partnerList->clear();
    for (const CashPartnerChoice::Partner& partner : partners) {
        auto* item = new QListWidgetItem(partner.name, m_partnerList);
        // The partner id rides in UserRole, where OnChooseShown and OnItemChanged read it back.
        item->setData(Qt::UserRole, partner.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_choice.IsMarked(partner.id) ? Qt::Checked : Qt::Unchecked);
    }
    m_partnerList->setUpdatesEnabled(true);
    m_filling = false;
}

void CCaseFilterDlg::FilterPartnerList() {
    // Stopping the timer means a direct call, as from OnKindTab, is not followed by a second
    // refilter from a timeout still pending.
    m_searchTimer->stop();
    m_clearSearch->setEnabled(!m_searchText.isEmpty());
    ShowPartners(m_choice.Listed(m_searchText, m_partnerKind));
}

void CCaseFilterDlg::OnSearchChanged(const QString& text) {
    m_searchText = text;
    // Unless the keep-choice box is ticked, any edit of the search drops every mark. For example,
    // two ticked partners and one typed letter leave the counter at 0.
    if (!m_keepChoice->isChecked()) {
        m_choice.ClearMarks();
        ShowCount();
    }
    m_showChosen->setChecked(false);
    m_clearSearch->setEnabled(!m_searchText.isEmpty());
    m_searchTimer->start();
}

void CCaseFilterDlg::OnClearSearch() {
    // setText emits textChanged, so OnSearchChanged runs first: it drops the marks unless kept and
    // starts the timer. The stop below cancels that timer, because the full list is shown here
    // directly.
    m_search->setText(QString());
    m_searchTimer->stop();
    m_clearSearch->setEnabled(false);
    // Every partner, whatever the tab.
    ShowPartners(m_choice.Listed(QString(), CashPartnerChoice::AllPartners));
    if (!m_keepChoice->isChecked())
        ShowCount();
}

void CCaseFilterDlg::OnNoFilter() {
    m_search->setText(QString());
    m_searchTimer->stop();
    m_clearSearch->setEnabled(false);
    m_choice.ClearMarks();
    m_showChosen->setChecked(false);
    ShowPartners(m_choice.Listed(QString(), CashPartnerChoice::AllPartners));
    ShowCount();
}

void CCaseFilterDlg::OnChooseShown(bool choose) {
    // Ticking row by row would call SetMarked and ShowCount once per row through OnItemChanged.
    // m_filling suppresses that, and the count is shown once at the end. Only the rows the list
    // shows now are changed.
    m_filling = true;
    for (int row = 0; row < m_partnerList->count(); ++row) {
        QListWidgetItem* item = m_partnerList->item(row);
        m_choice.SetMarked(item->data(Qt::UserRole).toInt(), choose);
        item->setCheckState(choose ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    ShowCount();
}

void CCaseFilterDlg::OnShowSelected() {
    // Emptying the search drops the choice as every change of the search does (unless kept),
    // which also lets the button go.
    if (!m_searchText.isEmpty()) {
        // The toggle's state is saved before setText, because OnSearchChanged unchecks it.
        const bool showChosen = m_showChosen->isChecked();
        m_search->setText(QString());
        m_searchTimer->stop();
        m_clearSearch->setEnabled(false);
        // With keep-choice the marks survived the cleared search, so the toggle is put back.
        // Without it the marks are gone and the toggle stays off.
        if (m_keepChoice->isChecked())
            m_showChosen->setChecked(showChosen);
    }
    ShowPartners(m_choice.Listed(QString(), CashPartnerChoice::AllPartners, m_showChosen->isChecked()));
    if (m_kindTabs->currentIndex() != CashPartnerChoice::AllPartners) {
        // Without the blocker, changing the tab would emit currentChanged and run OnKindTab. That
        // would refilter by kind and replace the list just shown. m_partnerKind is therefore set
        // by hand to match the tab.
        const QSignalBlocker block(m_kindTabs);
        m_kindTabs->setCurrentIndex(CashPartnerChoice::AllPartners);
        m_partnerKind = CashPartnerChoice::AllPartners;
    }
}

void CCaseFilterDlg::OnKindTab(int tab) {
    m_partnerKind = tab;
    FilterPartnerList();
}

void CCaseFilterDlg::OnItemChanged(QListWidgetItem* item) {
    // Changes made by ShowPartners and OnChooseShown arrive here while m_filling is set and are
    // skipped.
    if (m_filling || item == nullptr)
        return;
    m_choice.SetMarked(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    ShowCount();
}

void CCaseFilterDlg::ShowCount() {
    m_showChosen->setText(u"%1 избрани"_s.arg(m_choice.ChosenCount()));
}
