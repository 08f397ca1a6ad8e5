#include "app/partners/CContragentSelectionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_partner.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/partners/PartnerListRows.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/TabCycleKeys.h"
#include "app/shell/widgets/TypedComparer.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Cell = PartnerListLoader::Cell;

struct PickerColumn {
    const char16_t* caption;
    Qt::Alignment alignment;
    int width;
    Cell cell;
};

const PickerColumn Columns[] = {
    {u"наименование", Qt::AlignLeft, 300, PartnerListLoader::Name},
    {u"К", Qt::AlignCenter, 30, PartnerListLoader::Customer},
    {u"Д", Qt::AlignCenter, 30, PartnerListLoader::Supplier},
    {u"ид. №", Qt::AlignCenter, 100, PartnerListLoader::TaxId},
    {u"ДДС", Qt::AlignCenter, 40, PartnerListLoader::VatRegistered},
    {u"населено място", Qt::AlignLeft, 110, PartnerListLoader::City},
    {u"пълен адрес", Qt::AlignLeft, 250, PartnerListLoader::Address},
    {u"М.О.Л", Qt::AlignLeft, 170, PartnerListLoader::Mol},
};
constexpr int ColumnCount = int(std::size(Columns));

} // namespace

CContragentSelectionDlg::CContragentSelectionDlg(CBrinvastelDoc* doc, int partnerId, int listMode,
                                                 int chooseNewPartner, st_partner* /*record*/,
                                                 QWidget* parent)
    : QDialog(parent), m_doc(doc), m_partnerId(partnerId), m_listMode(listMode),
      m_newPartnerKind(listMode == 1 || listMode == 2 ? listMode : 0), m_chooseNewPartner(chooseNewPartner),
      m_rows(PartnerListLoader::CellCount) {
    setWindowTitle(u"избор на контрагент"_s);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"1753"_s);
    m_search->setPlaceholderText(u" Търсене на контрагент | F3"_s);
    m_search->installEventFilter(this);
    auto* find = new QPushButton(u"ТЪРСИ"_s, this);
    m_clear = new QPushButton(u"X"_s, this);
    m_clear->setObjectName(u"1018"_s);
    m_showHidden = new QCheckBox(u"временно показване на скритите"_s, this);
    m_showHidden->setVisible(CBrinvastelDoc::GetShowHiddenPartners() == 0);
    m_tabs = new QTabBar(this);
    m_tabs->addTab(u"клиенти и доставчици"_s);
    m_tabs->addTab(u"клиенти"_s);
    m_tabs->addTab(u"доставчици"_s);
    m_tabs->setCurrentIndex(listMode >= 0 && listMode <= 2 ? listMode : 0);
    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(u"1005"_s);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(this);
    BuildColumns();
    m_choose = new QPushButton(u"ИЗБЕРИ"_s, this);
    auto* cancel = new QPushButton(u"ОТКАЗ"_s, this);
    auto* newPartner = new QPushButton(u"НОВ КОНТРАГЕНТ | F5"_s, this);
    for (QPushButton* button : {find, m_clear, m_choose, cancel, newPartner})
        button->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(find);
    top->addWidget(m_clear);
    top->addWidget(m_showHidden);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newPartner);
    buttons->addStretch(1);
    buttons->addWidget(m_choose);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    // The search applies half a second after the last key.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(500);
    connect(m_searchTimer, &QTimer::timeout, this, &CContragentSelectionDlg::LoadList);
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        UpdateButtons();
        m_searchTimer->start();
    });
    connect(find, &QPushButton::clicked, this, [this] {
        m_search->setFocus();
        LoadList();
    });
    connect(m_clear, &QPushButton::clicked, this, &CContragentSelectionDlg::OnClearSearch);
    connect(m_showHidden, &QCheckBox::toggled, this, &CContragentSelectionDlg::LoadList);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        m_listMode = tab;
        LoadList();
    });
    TabCycleKeys::Install(m_tabs, this);
    connect(m_list, &CSortedListCtrl::openRequested, this, &CContragentSelectionDlg::OnChoose);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CContragentSelectionDlg::OnChoose);
    connect(m_choose, &QPushButton::clicked, this, &CContragentSelectionDlg::OnChoose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(newPartner, &QPushButton::clicked, this, &CContragentSelectionDlg::OnNewPartner);
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this,
            &CContragentSelectionDlg::OnNewPartner);
    connect(new QShortcut(Qt::Key_F6, this), &QShortcut::activated, this,
            &CContragentSelectionDlg::OnEditPartner);
    connect(new QShortcut(Qt::Key_F4, this), &QShortcut::activated, this,
            &CContragentSelectionDlg::OnClearSearch);
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, this, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CContragentSelectionDlg::UpdateButtons);

    // With a current partner, or without direct search, the list loads at once.
    if (partnerId != 0 || m_doc->UseDirectPartnerSearch() == 0)
        LoadList();
    if (partnerId != 0)
        m_list->setFocus();
    UpdateButtons();
}

CContragentSelectionDlg::~CContragentSelectionDlg() {
    if (m_loader)
        m_loader->Stop(3000);
}

void CContragentSelectionDlg::BuildColumns() {
    for (int column = 0; column < ColumnCount; ++column) {
        m_list->InsertColumn(column, QString::fromUtf16(Columns[column].caption), Columns[column].alignment,
                             Columns[column].width);
        m_list->SetColumnType(column, SortType::Text);
    }
    m_list->SetOwnerData([this](int row, int column) { return CellText(row, column); });
    m_list->SetCopyColumn(0);
}

QString CContragentSelectionDlg::CellText(int row, int column) const {
    if (column < 0 || column >= ColumnCount)
        return {};
    return m_rows.Cell(row, Columns[column].cell);
}

void CContragentSelectionDlg::LoadList() {
    m_searchTimer->stop();
    // A load under way finishes first; the newest filters then load again.
    if (IsLoading()) {
        m_reloadPending = true;
        return;
    }
    m_rows.Clear();
    m_list->SetItemCount(0);
    st_partner_list_load block;
    block.databasePath = CBrinvastelDoc::GetDBFilePath();
    block.kind = m_listMode;
    block.showHidden = CBrinvastelDoc::GetShowHiddenPartners() == 1 || m_showHidden->isChecked() ? 1 : 0;
    block.searchText = m_search->text();
    block.currentPartnerId = m_partnerId;
    m_loader = std::make_unique<PartnerListLoader>(block, [this] {
        QMetaObject::invokeMethod(this, &CContragentSelectionDlg::TakeLoadedRows, Qt::QueuedConnection);
    });
    m_loader->Start();
}

void CContragentSelectionDlg::TakeLoadedRows() {
    if (!m_loader)
        return;
    std::vector<ListRow> rows;
    m_loader->TakeRows(&rows);
    if (!rows.empty()) {
        m_rows.AppendRows(&rows);
        m_list->SetItemCount(m_rows.RowCount());
    }
    if (m_loader->Result() != PartnerListLoader::Running)
        FinishLoad();
}

void CContragentSelectionDlg::FinishLoad() {
    m_loader->Stop();
    m_loader.reset();
    m_list->SetItemCount(m_rows.RowCount());
    if (m_reloadPending) {
        m_reloadPending = false;
        LoadList();
        return;
    }
    if (m_rows.RowCount() > 0) {
        // The caller's partner is selected when listed, else the first row.
        int selected = 0;
        const QString current = QString::number(m_partnerId);
        for (int row = 0; m_partnerId > 0 && row < m_rows.RowCount(); ++row)
            if (m_rows.Cell(row, PartnerListLoader::PartnerId) == current) {
                selected = row;
                break;
            }
        m_list->SelectItem(selected);
        m_list->scrollTo(m_list->model()->index(selected, 0));
    }
    UpdateButtons();
    emit loadFinished();
}

void CContragentSelectionDlg::UpdateButtons() {
    m_choose->setEnabled(m_list->GetFirstSelectedItem() >= 0);
    m_clear->setEnabled(!m_search->text().isEmpty());
}

void CContragentSelectionDlg::FocusList() {
    if (m_rows.RowCount() == 0)
        return;
    m_list->setFocus();
    if (m_list->GetFirstSelectedItem() < 0)
        m_list->SelectItem(0);
}

void CContragentSelectionDlg::OnClearSearch() {
    {
        const QSignalBlocker quiet(m_search);
        m_search->clear();
    }
    m_search->setFocus();
    UpdateButtons();
    LoadList();
}

void CContragentSelectionDlg::OnChoose() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    m_partnerId = m_rows.Cell(row, PartnerListLoader::PartnerId).toInt();
    m_partnerName = m_rows.Cell(row, PartnerListLoader::Name);
    accept();
}

void CContragentSelectionDlg::OnNewPartner() {
    if (RefuseWithoutRight(*m_doc, UserRight::CreatePartners))
        return;
    st_partner partner;
    NewPartnerRecord(m_newPartnerKind, &partner);
    CNewContragentDlg card(m_doc, &partner, 0, 0, this);
    if (card.exec() != QDialog::Accepted || m_doc->AddPartner(&partner) != 1)
        return;
    std::vector<ListRow> added{PartnerListRow(partner)};
    m_rows.AppendRows(&added);
    const int row = m_rows.RowCount() - 1;
    m_list->SetItemCount(m_rows.RowCount());
    m_list->SelectItem(row);
    m_list->scrollTo(m_list->model()->index(row, 0));
    m_list->setFocus();
    UpdateButtons();
    if (m_chooseNewPartner == 1)
        OnChoose();
}

void CContragentSelectionDlg::OnEditPartner() {
    if (RefuseWithoutRight(*m_doc, UserRight::ChangePartners))
        return;
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    st_partner partner;
    if (m_doc->LoadPartner(m_rows.Cell(row, PartnerListLoader::PartnerId).toInt(), &partner) != 1)
        return;
    CNewContragentDlg card(m_doc, &partner, 0, 0, this);
    if (card.exec() != QDialog::Accepted)
        return;
    if (m_doc->UpdatePartner(&partner) != 1) {
        ShowMessageBox(u"Възникна грешка. Програмата не успя да съхрани данните. Моля, опитайте отново."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    // The row keeps its place and takes the stored texts.
    const ListRow changed = PartnerListRow(partner);
    for (int cell = 0; cell < changed.CellCount(); ++cell)
        m_rows.SetCell(row, cell, changed.Cell(cell).toString());
    m_list->RefreshItems();
    UpdateButtons();
}

bool CContragentSelectionDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_search && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Enter never closes the dialog from the search field: it searches when nothing is
            // listed yet, else moves to the list.
            if (m_rows.RowCount() == 0 || m_searchTimer->isActive())
                LoadList();
            else
                FocusList();
            return true;
        }
        if (watched == m_search && key == Qt::Key_Down) {
            FocusList();
            return true;
        }
        if (watched == m_list && key == Qt::Key_Up && m_list->GetFirstSelectedItem() == 0) {
            m_search->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
