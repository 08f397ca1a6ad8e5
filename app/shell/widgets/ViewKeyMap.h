#pragma once

#include <QKeyCombination>
#include <QObject>
#include <functional>
#include <span>
#include <vector>

class QLabel;
class QWidget;

// One key of a view's key map and the command it runs.
struct ViewKey {
    QKeyCombination key;
    int command;
};

// A document view's key map: a key of the map typed anywhere inside the view runs its command
// before the frame's shortcuts and the focused control see it, except that Delete, numeric-pad plus
// and "=" stay with an edit box (one line or several, or a combo box's edit) that has the focus, and
// the keys that open a date box's calendar stay with the date box. Lives as
// long as the view (it is the view's child) and watches the whole program's key events while it lives.
class ViewKeyMap : public QObject {
public:
    ViewKeyMap(QWidget* view, std::span<const ViewKey> keys, std::function<void(int)> run);

    // True when the key goes to the focused control as text editing instead of to its command.
    static bool IsTextEditingKey(const QWidget* focus, QKeyCombination key);
    // The keys of the map that run `command`, in the map's order.
    std::vector<QKeyCombination> KeysOf(int command) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_view;
    std::vector<ViewKey> m_keys;
    std::function<void(int)> m_run;
};

// Marks a label whose left click runs `command` of its view or dialog. The window's key map holds a
// key for the same command, and the label's tooltip shows that key, so the keyboard reaches it too.
void MarkClickableLabel(QLabel* label, int command);
// The command a click on the label runs; 0 for a label that is not clickable.
int ClickableLabelCommand(const QWidget* label);
