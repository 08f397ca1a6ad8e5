/*
 * Keeps a radio button group and a parallel list of values in step, index for index. Clicks turn
 * into chosen signals only when the clicked value differs from the current one and any guard
 * allows it.
 */
#include "app/settings/RadioChoice.h"

#include <QButtonGroup>
#include <QLayout>
#include <QRadioButton>

RadioChoice::RadioChoice(QLayout* layout, const QList<Button>& buttons, QObject* parent)
    : QObject(parent), m_group(new QButtonGroup(this)) {
    for (const Button& entry : buttons) {
        auto* button = new QRadioButton(entry.caption);
        button->setObjectName(QString::number(entry.controlId));
        layout->addWidget(button);
        m_group->addButton(button);
        m_buttons.append(button);
        m_values.append(entry.value);
    }
    connect(m_group, &QButtonGroup::buttonClicked, this, &RadioChoice::OnClicked);
}

void RadioChoice::Select(int value) {
    m_value = value;
    // An exclusive group cannot show "none checked"; it is opened for the moment.
    m_group->setExclusive(false);
    for (int index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setChecked(m_values[index] == value);
    m_group->setExclusive(true);
}

QRadioButton* RadioChoice::ButtonOf(int value) const {
    const qsizetype index = m_values.indexOf(value);
    return index < 0 ? nullptr : m_buttons[index];
}

void RadioChoice::SetEnabled(bool enabled) {
    for (QRadioButton* button : m_buttons)
        button->setEnabled(enabled);
}

void RadioChoice::OnClicked(QAbstractButton* button) {
    // Clicks on buttons this object did not create are ignored.
    const qsizetype index = m_buttons.indexOf(static_cast<QRadioButton*>(button));
    if (index < 0)
        return;
    const int value = m_values[index];
    // Clicking the button of the current value emits nothing.
    if (value == m_value)
        return;
    if (m_guard && !m_guard()) {
        // Restores the check marks of the value kept before the click, including none checked.
        Select(m_value);
        return;
    }
    m_value = value;
    emit chosen(value);
}
