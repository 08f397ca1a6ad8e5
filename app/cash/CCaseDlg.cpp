#include "app/cash/CCaseDlg.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CCaseDlg::CCaseDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdCash, parent) {
    m_title = new QLabel(u"  ПРИХОДИ И РАЗХОДИ "_s, this);
    m_title->setObjectName(QString::number(IdcTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addStretch();
}

CCaseDlg::~CCaseDlg() = default;

void CCaseDlg::OnInitialUpdate() {}
