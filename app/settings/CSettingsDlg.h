#pragma once

#include <QDialog>
#include <QList>

class CBrinvastelDoc;
class QTabWidget;
class SettingsPage;

// The settings sheet "Настройки": five pages, OK and "Отказ". OK stores the options of every page
// that was shown; Cancel stores nothing.
class CSettingsDlg : public QDialog {
    Q_OBJECT
public:
    // The pages in sheet order.
    enum Page { BasicPage = 0, AutoFillPage = 1, SalesPage = 2, PrintPage = 3, ToolbarPage = 4 };

    // The most height the sheet takes: what a 1366 x 768 screen leaves below a task bar and the
    // window's title. A page taller than that scrolls inside the sheet.
    static constexpr int MaxHeight = 700;

    // Opens on the page of the index.
    CSettingsDlg(int firstPage, CBrinvastelDoc& doc, QWidget* parent);

    int DoModal() { return exec(); }
    QTabWidget* Pages() const { return m_tabs; }

    void accept() override;

private:
    QTabWidget* m_tabs = nullptr;
    QList<SettingsPage*> m_pages;
};
