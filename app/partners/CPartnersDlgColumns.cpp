// The register's list columns: their widths kept per column, the header's menu and the header sort.
#include "app/partners/CPartnersDlg.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/TypedComparer.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMap>
#include <algorithm>

namespace {

struct RegisterColumn {
    const char16_t* caption;
    int width;
    Qt::Alignment alignment;
};
// The columns in cell order, with the widths the list creates them with; the column catalogue's
// defaults (the column commands) differ for four of them.
const RegisterColumn RegisterColumns[] = {
    {u"наименование", 250, Qt::AlignLeft},
    {u"К", 30, Qt::AlignHCenter},
    {u"Д", 30, Qt::AlignHCenter},
    {u"населено място", 100, Qt::AlignLeft},
    {u"адрес", 200, Qt::AlignLeft},
    {u"ид. номер", 85, Qt::AlignLeft},
    {u"ДДС", 60, Qt::AlignHCenter},
    {u"ИН по ЗДДС", 95, Qt::AlignLeft},
    {u"М.О.Л", 150, Qt::AlignLeft},
    {u"телефон", 85, Qt::AlignLeft},
    {u"факс", 85, Qt::AlignLeft},
    {u"e-mail", 150, Qt::AlignLeft},
    {u"URL", 200, Qt::AlignLeft},
    {u"плащане", 100, Qt::AlignHCenter},
    {u"продажна цена", 110, Qt::AlignHCenter},
    {u"забележки", 300, Qt::AlignLeft},
};

// The identifier columns start wide enough for the longest number they hold: a 13-digit
// identifier, a VAT number of "BG" and ten digits.
const struct {
    int column;
    const char16_t* longest;
} IdentifierColumns[] = {
    {5, u"0000000000000"},
    {7, u"BG0000000000"},
};

} // namespace

void CPartnersDlg::SetupColumns() {
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    QMap<int, int> creationWidths;
    int column = 0;
    for (const RegisterColumn& spec : RegisterColumns) {
        m_list->InsertColumn(column, QString::fromUtf16(spec.caption), spec.alignment, spec.width);
        // Every column sorts as text, numbers and codes included.
        m_list->SetColumnType(column, SortType::Text);
        creationWidths.insert(column, spec.width);
        ++column;
    }
    if (m_columnLayout == nullptr) {
        m_columnLayout = new ListColumnLayout(m_list, ColumnListId);
        // Menu 394 goes through the view's commands like every other menu of the register.
        m_columnLayout->SetCommandHandler([this](int id) { HandleCommand(id); });
        m_list->SetForwardHeaderClicks(true);
        connect(m_list, &CSortedListCtrl::headerItemClicked, this, [this](int clicked, int button) {
            if (button == 0)
                OnHeaderItemClick(clicked);
        });
        m_list->SetHeaderTextColour();
        m_list->setShowGrid(true);
        m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    }
    for (const auto& identifier : IdentifierColumns)
        creationWidths[identifier.column] = std::max(
            creationWidths[identifier.column], m_list->CellTextWidth(QString::fromUtf16(identifier.longest)));
    m_columnLayout->ApplyRememberedWidths(creationWidths);
}

void CPartnersDlg::OnHeaderItemClick(int column) {
    // Rows still arriving would land after the sorted ones.
    if (m_loader != nullptr || column < 0 || column >= PartnerListLoader::PartnerId)
        return;
    // Ascending for another column or after a descending sort; the same column again turns it round.
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    const int type = m_list->GetColumnType(column);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->setUpdatesEnabled(false);
    m_rows.SortRows(column, m_sortAscending ? type : -type);
    m_list->RefreshItems();
    m_list->setUpdatesEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}
