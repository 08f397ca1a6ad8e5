/*
 * Builds the popup's boxes and buttons at construction but fills them only on the first show, so
 * columns the opener appends through Columns() afterwards are listed. The chosen column ids follow
 * the boxes' index changes as they happen, while the direction is read from the check box only on
 * "Подреди". Cancelling keeps the direction as given, but column changes made before it stay in
 * the members that GetSortChoice reports.
 */
#include "app/shell/widgets/SortOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// findData gives -1 for an id that is not listed, which leaves the box showing nothing.
void SelectById(QComboBox* box, int id) {
    box->setCurrentIndex(box->findData(id));
}

} // namespace

SortOptionsDlg::SortOptionsDlg(int primaryColumn, int ascending, int secondaryColumn, int x, int y,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_primaryColumn(primaryColumn),
      m_ascending(ascending), m_secondaryColumn(secondaryColumn), m_x(x), m_y(y),
      m_primaryBox(new QComboBox(this)), m_ascendingBox(new QCheckBox(u"възходящо"_s, this)),
      m_secondaryBox(new QComboBox(this)) {
    // The control ids become the widgets' object names, by which findChild can look the boxes up.
    m_primaryBox->setObjectName(QString::number(IDC_PRIMARY));
    m_secondaryBox->setObjectName(QString::number(IDC_SECONDARY));
    m_ascendingBox->setObjectName(QString::number(IDC_ASCENDING));

    auto* sortButton = new QPushButton(u"Подреди"_s, this);
    sortButton->setObjectName(u"1"_s);
    sortButton->setDefault(true);
    auto* cancelButton = new QPushButton(u"Отказ"_s, this);
    cancelButton->setObjectName(u"2"_s);
    connect(sortButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(u"подреди данните по:"_s, this), 0, 0, 1, 2);
    layout->addWidget(m_primaryBox, 1, 0);
    layout->addWidget(m_ascendingBox, 1, 1);
    layout->addWidget(new QLabel(u"после подреди по:"_s, this), 2, 0, 1, 2);
    layout->addWidget(m_secondaryBox, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sortButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons, 4, 0, 1, 2);
}

// -1 when the box shows nothing, the same value the constructor takes as "no column".
int SortOptionsDlg::ChosenId(const QComboBox* box) {
    return box->currentIndex() >= 0 ? box->currentData().toInt() : -1;
}

void SortOptionsDlg::setVisible(bool visible) {
    // Filling waits for the first show because columns are appended after construction;
    // m_initialised keeps later shows from filling and connecting again.
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void SortOptionsDlg::OnInitDialog() {
    m_primaryBox->clear();
    m_secondaryBox->clear();
    for (const st_sort_column& column : std::as_const(m_columns)) {
        m_primaryBox->addItem(column.caption, column.columnId);
        m_secondaryBox->addItem(column.caption, column.columnId);
    }
    SelectById(m_primaryBox, m_primaryColumn);
    if (m_secondaryColumn >= 0)
        SelectById(m_secondaryBox, m_secondaryColumn);
    else
        m_secondaryBox->setCurrentIndex(-1);
    m_ascendingBox->setChecked(m_ascending != 0);
    // Without a first column a direction or a second column means nothing; this is decided once.
    m_ascendingBox->setEnabled(m_primaryColumn >= 0);
    m_secondaryBox->setEnabled(m_primaryColumn >= 0);
    // Connected only after the boxes are filled and set, so the index changes caused by clear,
    // addItem and setCurrentIndex above do not overwrite the ids passed in.
    connect(m_primaryBox, &QComboBox::currentIndexChanged, this,
            [this] { m_primaryColumn = ChosenId(m_primaryBox); });
    connect(m_secondaryBox, &QComboBox::currentIndexChanged, this,
            [this] { m_secondaryColumn = ChosenId(m_secondaryBox); });

    // The size must be known before placing: (x, y) is the upper-right corner, so the left edge is
    // x less the width; x = 900 with a width of 300 puts it at 600.
    adjustSize();
    move(m_x - width(), m_y);
}

void SortOptionsDlg::accept() {
    m_ascending = m_ascendingBox->isChecked() ? 1 : 0;
    QDialog::accept();
}

void SortOptionsDlg::GetSortChoice(int* primaryColumn, int* ascending, int* secondaryColumn) const {
    if (primaryColumn)
        *primaryColumn = m_primaryColumn;
    if (ascending)
        *ascending = m_ascending;
    if (secondaryColumn)
        *secondaryColumn = m_secondaryColumn;
}
