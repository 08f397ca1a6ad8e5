#pragma once

#include <QDialog>

class QLabel;

// The about box: the product name, the version and a link to the maker's site on a
// black background, with the program icon at the top right.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids the about box keeps from its template.
    enum ControlId { IdTitle = 1788, IdVersion = 1460, IdLink = 1789, IdIcon = 1792, IdOk = 1562 };

    explicit CAboutDlg(QWidget* parent);

    // The label of a control id (title, version, link), for the layout and the tests.
    QLabel* Label(int controlId) const;

private:
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_link = nullptr;
    QLabel* m_icon = nullptr;
};
