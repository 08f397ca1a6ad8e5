/*
 * Reads a register's printed-columns layout from section "Settings", checking its version, and
 * lets the operator tick its columns in CColWidthManagerDlg. Read fills the layout that Choose
 * then edits. Choose writes to the profile only when the dialog is accepted.
 */
#include "app/shell/widgets/PrintedColumnsSetting.h"

#include "app/shell/widgets/CColWidthManagerDlg.h"
#include "platform/Profile.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxCaptionLength = 128;
// The width the row number prints with when the layout has no entry for it yet.
constexpr int RowNumberWidth = 40;

} // namespace

void PrintedColumnsSetting::Read(CColumnInfoList* layout, const QString& key, const QString& defaultText,
                                 int version) {
    layout->FromString(Profile::GetString(Profile::Settings, key, defaultText));
    // The layout's extra value carries its version; a match keeps the stored text untouched.
    if (layout->GetExtraValue() == version)
        return;
    // The default is written and read back, so from here on the profile holds the default layout.
    Profile::WriteString(Profile::Settings, key, defaultText);
    layout->FromString(Profile::GetString(Profile::Settings, key, defaultText));
    // A profile that does not keep what was written still prints the default layout.
    if (layout->GetExtraValue() != version)
        layout->FromString(defaultText);
}

bool PrintedColumnsSetting::Choose(CColumnInfoList* layout, const QString& key, const QList<Offered>& columns,
                                   QWidget* parent) {
    QList<Offered> offered{{CColumnInfoList::RowNumberColumn, u"№ по ред"_s, RowNumberWidth}};
    offered.append(columns);

    QList<st_list_column> entries;
    for (const Offered& column : offered) {
        const columninfo info = layout->GetColumn(column.column);
        st_list_column entry;
        entry.index = column.column;
        entry.caption = column.caption.left(MaxCaptionLength);
        // Any visible value other than 1 shows as unticked.
        entry.visible = info.visible == 1 ? 1 : 0;
        // A width of 0 or below takes the column's fallback width, which is also offered as the
        // default in the dialog.
        entry.width = info.width > 0 ? info.width : column.fallbackWidth;
        entry.defaultWidth = entry.width;
        entry.unscaledDefaultWidth = entry.width;
        entries.append(entry);
    }

    CColWidthManagerDlg dialog(entries, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (const st_list_column& entry : dialog.Columns()) {
        // A column already in the layout gets only its visible flag, so its width stays. A column
        // not yet there is added with the width the chooser showed for it.
        if (layout->GetColumn(entry.index).column == entry.index)
            layout->SetVisible(entry.index, entry.visible);
        else
            layout->SetColumn(entry.index, entry.visible, entry.defaultWidth);
    }
    Profile::WriteString(Profile::Settings, key, layout->ToString());
    return true;
}
