#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLayout;
class QRadioButton;

// One group of radio buttons standing for one option value: each button has the value it stands
// for. A value no button stands for checks none of them, and Value() then keeps that value until
// the operator chooses a button, so a value the page cannot show is never replaced unasked.
class RadioChoice : public QObject {
    Q_OBJECT
public:
    struct Button {
        int controlId; // the button's object name
        int value;
        QString caption;
    };
    // Adds the buttons to the layout, in order.
    RadioChoice(QLayout* layout, const QList<Button>& buttons, QObject* parent);

    // Checks the button of the value (none when no button has it).
    void Select(int value);
    // The value of the checked button, or the value selected last when none is checked.
    int Value() const { return m_value; }
    // The button that stands for the value; null when none does.
    QRadioButton* ButtonOf(int value) const;
    void SetEnabled(bool enabled);
    // A choice the operator clicks that differs from the current value is first put to the guard;
    // a guard that answers false has the current value checked again (the guard has told why).
    void SetGuard(std::function<bool()> guard) { m_guard = std::move(guard); }

signals:
    // The operator chose another value (after the guard let it pass).
    void chosen(int value);

private:
    void OnClicked(QAbstractButton* button);

    QButtonGroup* m_group = nullptr;
    QList<QRadioButton*> m_buttons;
    QList<int> m_values;
    int m_value = 0;
    std::function<bool()> m_guard;
};
