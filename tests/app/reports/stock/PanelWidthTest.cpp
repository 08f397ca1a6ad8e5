// Every report's filter panel fits a small laptop's screen (1024 pixels wide, less a window
// manager's borders) whatever the names its lists show: a long employee's, transporter's or
// store's name makes its list scroll, not the panel wider than the screen.

#include "app/reports/stock/CFilterReportConsumativesDlg.h"
#include "app/reports/stock/CFilterReportProductionDlg.h"
#include "app/reports/stock/CFilterReportSupplies.h"
#include "app/reports/stock/CFilterReportTransfersDlg.h"
#include "app/reports/stock/CFilterSellReportDlg.h"
#include "app/reports/stock/CFilterSummaryReportDlg.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The width a window's own area may take on a 1024-pixel screen: its borders take up to 8.
constexpr int RoomWidth = 1024 - 8;

using OpenPanel = std::function<std::unique_ptr<QWidget>(CBrinvastelDoc&, QWidget*)>;

template <typename Panel> OpenPanel Opens() {
    return [](CBrinvastelDoc& doc, QWidget* view) { return std::make_unique<Panel>(doc, view); };
}

class PanelWidthTest : public DatabaseFixture {};

TEST_F(PanelWidthTest, EveryPanelFitsTheScreenWithLongNamesInItsLists) {
    const QString longName = u"Служител с твърде дълго име за един ред на панела на справката"_s;
    for (const char* table : {"personnel", "transporters"})
        exec(ToAnsi(u"INSERT INTO %1 VALUES ('%2');"_s.arg(QLatin1StringView(table), longName)));
    exec(ToAnsi(
        u"INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
        u"is_hidden) VALUES (7, '%1', '', '', 1, 0, 0, '', 0);"_s.arg(longName)));
    const std::pair<const char*, OpenPanel> panels[] = {
        {"sales", Opens<CFilterSellReportDlg>()},
        {"consumption", Opens<CFilterReportConsumativesDlg>()},
        {"production", Opens<CFilterReportProductionDlg>()},
        {"supplies", Opens<CFilterReportSupplies>()},
        {"transfers", Opens<CFilterReportTransfersDlg>()},
        {"summary", Opens<CFilterSummaryReportDlg>()},
    };
    QWidget view;
    for (const auto& [name, open] : panels) {
        const std::unique_ptr<QWidget> panel = open(doc(), &view);
        panel->show();
        const int least = panel->minimumSize().expandedTo(panel->minimumSizeHint()).width();
        EXPECT_LE(least, RoomWidth) << name;
    }
}

} // namespace
