/*
 * Lays out a text box for the statement above Run, Clear and Close buttons; Clear empties the box
 * and Close accepts the dialog.
 */
#include "app/settings/CSqlToolboxDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CSqlToolboxDlg::CSqlToolboxDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(u"SQL Toolbox"_s);
    // Enter starts a new line; quotes go in as typed.
    m_statement = new QPlainTextEdit(this);
    m_run = new QPushButton(u"Изпълни"_s, this);
    m_run->setDefault(true);
    m_clear = new QPushButton(u"Изчисти"_s, this);
    m_close = new QPushButton(u"Затвори"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the text box all the height the button row does not take.
    layout->addWidget(m_statement, 1);
    layout->addLayout(buttons);
    resize(520, 300);
    connect(m_clear, &QPushButton::clicked, m_statement, &QPlainTextEdit::clear);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

QString CSqlToolboxDlg::Statement() const {
    return m_statement->toPlainText();
}

QPushButton* CSqlToolboxDlg::Button(int id) const {
    // Maps a Control id to its button, IdOk to Close; any other id gives nullptr.
    return id == IdcRun ? m_run : id == IdcClear ? m_clear : id == IdOk ? m_close : nullptr;
}
