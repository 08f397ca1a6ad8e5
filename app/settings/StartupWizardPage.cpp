/*
 * Draws the common frame of each wizard step: a bold grey heading bar with the title at the left
 * and the step label pushed to its right edge. Below it sits the body layout that each step fills
 * through Body and AddParagraph.
 */
#include "app/settings/StartupWizardPage.h"

#include "app/shell/widgets/FormBackground.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StartupWizardPage::StartupWizardPage(const QString& title, const QString& stepText, QWidget* parent)
    : QWizardPage(parent) {
    PaintFormBackground(this);
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(u"heading"_s);
    m_heading->setTextFormat(Qt::PlainText);
    // The title at the left and the step at the right, both in white on grey.
    m_heading->setText(title);
    QFont font(u"Tahoma"_s, 9);
    font.setBold(true);
    m_heading->setFont(font);
    m_heading->setAutoFillBackground(true);
    QPalette palette = m_heading->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    m_heading->setPalette(palette);
    m_heading->setMinimumHeight(24);
    // The step label is a child of the heading and laid out inside it, so one bar holds both
    // texts.
    auto* step = new QLabel(stepText, m_heading);
    step->setFont(font);
    step->setPalette(palette);
    auto* headingRow = new QHBoxLayout(m_heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addStretch(1);
    headingRow->addWidget(step);
    layout->addWidget(m_heading);
    m_body = new QVBoxLayout;
    // Stretch factor 1 gives the body all spare height, keeping the heading bar at its own height.
    layout->addLayout(m_body, 1);
}

// Paragraphs are appended in call order, so a step builds its text and controls from top to
// bottom.
QLabel* StartupWizardPage::AddParagraph(const QString& text) {
    auto* paragraph = new QLabel(text, this);
    paragraph->setWordWrap(true);
    m_body->addWidget(paragraph);
    return paragraph;
}
