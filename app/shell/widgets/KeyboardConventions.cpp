#include "app/shell/widgets/KeyboardConventions.h"

#include "app/shell/widgets/ScreenRoom.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

namespace {

// The focus policy a read-only box had while it could be typed into.
constexpr const char* EditablePolicyProperty = "bvEditableFocusPolicy";
// Set on a window or panel that keeps its own Tab order.
constexpr const char* OwnTabOrderProperty = "bvOwnTabOrder";
// Set on a list whose selection is the operator's choice (none chosen is a choice too).
constexpr const char* SelectionIsChoiceProperty = "bvSelectionIsChoice";
// Set on a list whose current row is kept selected; and while a check of it is queued.
constexpr const char* KeepsCurrentRowProperty = "bvKeepsCurrentRow";
constexpr const char* RowCheckQueuedProperty = "bvCurrentRowCheckQueued";

// Qt's own dialogs and compound widgets keep their own keyboard rules.
bool IsQtOwnWindow(const QWidget* window) {
    return window->inherits("QFileDialog") || window->inherits("QPrintPreviewDialog") ||
           window->inherits("QAbstractPrintDialog") || window->inherits("QPageSetupDialog") ||
           window->inherits("QColorDialog") || window->inherits("QFontDialog");
}

bool InsideQtCompound(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up != nullptr && !up->isWindow();
         up = up->parentWidget())
        if (up->inherits("QCalendarWidget") || up->inherits("QAbstractItemView"))
            return true;
    return widget->window()->windowType() == Qt::Popup || IsQtOwnWindow(widget->window());
}

// The box whose Tab stop a line edit stands for: a spin or date box's own line is the box.
QWidget* BoxOf(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(line->parentWidget()))
            return spin;
    return widget;
}

// True for a box the operator types into, with `readOnly` telling whether he cannot now.
bool IsTypingBox(const QWidget* box, bool* readOnly) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) {
        // An editable combo box's line follows the combo box, which has no read-only state.
        if (qobject_cast<const QComboBox*>(line->parentWidget()) != nullptr)
            return false;
        *readOnly = line->isReadOnly();
        return true;
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) {
        *readOnly = spin->isReadOnly();
        return true;
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(box)) {
        *readOnly = text->isReadOnly();
        return true;
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) {
        *readOnly = plain->isReadOnly();
        return true;
    }
    return false;
}

// The control a Tab stop belongs to: the line of a spin, date or combo box is its box.
QWidget* ControlOf(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    if (qobject_cast<QLineEdit*>(widget) != nullptr &&
        (qobject_cast<QAbstractSpinBox*>(parent) != nullptr || qobject_cast<QComboBox*>(parent) != nullptr))
        return parent;
    return widget;
}

// The buttons of the exclusive group of choices the button belongs to (a button group, or the
// auto-exclusive buttons beside it that have none); empty for a button of no such group.
QList<QAbstractButton*> ChoicesOf(const QAbstractButton* button) {
    QList<QAbstractButton*> group;
    if (!button->isCheckable())
        return group;
    if (button->group() != nullptr) {
        if (button->group()->exclusive())
            group = button->group()->buttons();
    } else if (button->autoExclusive() && button->parentWidget() != nullptr) {
        for (QAbstractButton* sibling :
             button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->isCheckable() && sibling->autoExclusive() && sibling->group() == nullptr)
                group.append(sibling);
    }
    return group;
}

// A widget of the window the keyboard can be put on now, whatever its focus policy says of Tab.
bool CanTakeKeyboard(const QWidget* widget, const QWidget* window) {
    return widget->window() == window && widget->isVisible() && widget->isEnabled() &&
           widget->focusPolicy() != Qt::NoFocus && !InsideQtCompound(widget);
}

// The one Tab stop of a group of choices: the chosen one, or the first in reading order while none
// is chosen (or the chosen one cannot take the keyboard). Qt moves the group's Tab focus to the
// button the keyboard was last in, not to the one the program chose since, so its bookkeeping is
// not asked.
const QAbstractButton* StopOfChoices(const QList<QAbstractButton*>& group, const QWidget* window) {
    QList<QWidget*> open;
    for (QAbstractButton* button : group) {
        if (!CanTakeKeyboard(button, window))
            continue;
        if (button->isChecked())
            return button;
        open.append(button);
    }
    return open.isEmpty()
               ? nullptr
               : qobject_cast<QAbstractButton*>(KeyboardConventions::ReadingOrder(open, window).constFirst());
}

bool IsTabStop(const QWidget* widget, const QWidget* window) {
    if (!CanTakeKeyboard(widget, window))
        return false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        if (const QList<QAbstractButton*> group = ChoicesOf(button); !group.isEmpty())
            return StopOfChoices(group, window) == button;
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// A group of controls read whole: a group box, a tab widget with its pages, a scrolling page (whose
// controls out of sight lie past the controls beside it).
bool IsBlock(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget) != nullptr ||
           qobject_cast<const QTabWidget*>(widget) != nullptr ||
           qobject_cast<const QScrollArea*>(widget) != nullptr;
}

// The outermost block between `widget` and `root`, or the widget itself.
QWidget* UnitUnder(QWidget* widget, const QWidget* root) {
    QWidget* unit = widget;
    for (QWidget* up = widget->parentWidget(); up != nullptr && up != root; up = up->parentWidget())
        if (IsBlock(up))
            unit = up;
    return unit;
}

struct Placed {
    QWidget* unit;
    QRect rect;
    QList<QWidget*> members; // the Tab stops inside a block
};

// Rows of units: each unit counts by its first line, as tall as one line of controls.
QList<Placed> InReadingOrder(QList<Placed> units, int lineHeight) {
    const auto lineTop = [](const Placed& p) { return p.rect.top(); };
    const auto lineBottom = [lineHeight](const Placed& p) {
        return p.rect.top() + std::min(p.rect.height(), lineHeight);
    };
    std::stable_sort(units.begin(), units.end(), [](const Placed& a, const Placed& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    QList<Placed> ordered;
    qsizetype rowStart = 0;
    while (rowStart < units.size()) {
        const int top = lineTop(units[rowStart]);
        const int bottom = lineBottom(units[rowStart]);
        qsizetype rowEnd = rowStart + 1;
        while (rowEnd < units.size()) {
            const int middle = (lineTop(units[rowEnd]) + lineBottom(units[rowEnd])) / 2;
            if (middle < top || middle > bottom)
                break;
            ++rowEnd;
        }
        QList<Placed> row(units.begin() + rowStart, units.begin() + rowEnd);
        std::stable_sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) {
            return a.rect.left() != b.rect.left() ? a.rect.left() < b.rect.left()
                                                  : a.rect.top() < b.rect.top();
        });
        ordered += row;
        rowStart = rowEnd;
    }
    return ordered;
}

QList<QWidget*> OrderWithin(const QList<QWidget*>& widgets, const QWidget* root, int lineHeight) {
    QList<Placed> units;
    for (QWidget* widget : widgets) {
        QWidget* unit = UnitUnder(widget, root);
        auto known =
            std::find_if(units.begin(), units.end(), [unit](const Placed& p) { return p.unit == unit; });
        if (known == units.end()) {
            units.append({unit, QRect(unit->mapTo(root, QPoint(0, 0)), unit->size()), {}});
            known = units.end() - 1;
        }
        if (unit != widget)
            known->members.append(widget);
    }
    QList<QWidget*> ordered;
    for (const Placed& placed : InReadingOrder(units, lineHeight)) {
        if (placed.members.isEmpty())
            ordered.append(placed.unit);
        else
            ordered += OrderWithin(placed.members, placed.unit, lineHeight);
    }
    return ordered;
}

int FirstShownColumn(const QAbstractItemView* list) {
    if (const auto* table = qobject_cast<const QTableView*>(list)) {
        const int column = table->horizontalHeader()->logicalIndex(0);
        for (int visual = 0; visual < table->horizontalHeader()->count(); ++visual) {
            const int logical = table->horizontalHeader()->logicalIndex(visual);
            if (!table->isColumnHidden(logical) && table->columnWidth(logical) > 0)
                return logical;
        }
        return std::max(column, 0);
    }
    return 0;
}

// Selects and shows the current row (the first row when there is none); a selected row that is not
// the current one becomes it.
void ShowCurrentRow(QAbstractItemView* list) {
    const QAbstractItemView::SelectionMode mode = list->selectionMode();
    QItemSelectionModel* selection = list->selectionModel();
    QAbstractItemModel* model = list->model();
    if ((mode != QAbstractItemView::SingleSelection && mode != QAbstractItemView::ExtendedSelection) ||
        selection == nullptr || model == nullptr || list->focusPolicy() == Qt::NoFocus ||
        !list->isEnabled() || list->property(SelectionIsChoiceProperty).toBool() ||
        model->rowCount(list->rootIndex()) == 0)
        return;
    const bool rows = list->selectionBehavior() == QAbstractItemView::SelectRows;
    const QModelIndex current = list->currentIndex();
    const bool currentSelected =
        current.isValid() &&
        (rows ? selection->isRowSelected(current.row(), current.parent()) : selection->isSelected(current));
    if (currentSelected)
        return;
    if (selection->hasSelection()) {
        const QModelIndex first = selection->selectedIndexes().value(0);
        selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        list->scrollTo(first);
        return;
    }
    const QModelIndex row =
        current.isValid() ? current : model->index(0, FirstShownColumn(list), list->rootIndex());
    const QItemSelectionModel::SelectionFlags flags =
        QItemSelectionModel::ClearAndSelect |
        (rows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    selection->setCurrentIndex(row, flags);
    list->scrollTo(row);
}

// After the owner's fill or deletion has ended (and its own choice of row is made).
void QueueCurrentRowCheck(QAbstractItemView* list) {
    if (list->property(RowCheckQueuedProperty).toBool())
        return;
    list->setProperty(RowCheckQueuedProperty, true);
    QMetaObject::invokeMethod(
        list,
        [list] {
            list->setProperty(RowCheckQueuedProperty, false);
            ShowCurrentRow(list);
        },
        Qt::QueuedConnection);
}

// True when the focused widget takes Tab itself: a date box going to its next part, a text box
// that types it, a table moving between its cells or a cell's editor.
bool TakesTabItself(QWidget* focus, bool forward) {
    // A cell's editor: the list's delegate moves to the next cell.
    for (const QWidget* up = focus->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(up) != nullptr)
            return true;
    if (auto* date = qobject_cast<QDateTimeEdit*>(ControlOf(focus))) {
        const int section = date->currentSectionIndex();
        return forward ? section + 1 < date->sectionCount() : section > 0;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return !text->tabChangesFocus();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return !plain->tabChangesFocus();
    if (auto* list = qobject_cast<QAbstractItemView*>(focus))
        return list->tabKeyNavigation();
    return false;
}

// Every scrolling page the control lies on scrolls to show it, the innermost first: the keyboard
// is never out of sight, whether Tab, another key or the program put it there. A click is left alone,
// since the operator sees what he clicks. The whole control is shown, with a little room round
// it where there is some; one larger than the page's view shows its top left corner. (The scroll
// area's own rule shows only a text box's cursor.)
void ScrollIntoView(QWidget* control) {
    constexpr int Margin = 8;
    for (QWidget* up = control->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(control))
            continue;
        const QRect rect(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
        const QSize view = area->viewport()->size();
        const int xMargin = std::clamp((view.width() - rect.width()) / 2, 0, Margin);
        const int yMargin = std::clamp((view.height() - rect.height()) / 2, 0, Margin);
        // The far corner first, then the near one, which wins where the control is the larger.
        area->ensureVisible(rect.right(), rect.bottom(), xMargin, yMargin);
        area->ensureVisible(rect.left(), rect.top(), xMargin, yMargin);
    }
}

// Tab reaching a choice of a group that is not the group's stop (Qt's own chain, in a window that
// keeps its own order, stops on the choice the keyboard was last in): the keyboard goes on to the
// group's stop, once this focus change has ended.
void PassToChosenChoice(QWidget* widget, Qt::FocusReason reason) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr || IsQtOwnWindow(button->window()))
        return;
    const QList<QAbstractButton*> group = ChoicesOf(button);
    if (group.isEmpty())
        return;
    const QAbstractButton* stop = StopOfChoices(group, button->window());
    if (stop == nullptr || stop == button)
        return;
    QPointer<QAbstractButton> chosen(const_cast<QAbstractButton*>(stop));
    QPointer<QAbstractButton> reached(button);
    QMetaObject::invokeMethod(
        button,
        [chosen, reached, reason] {
            if (chosen != nullptr && reached != nullptr && reached->hasFocus())
                chosen->setFocus(reason);
        },
        Qt::QueuedConnection);
}

// Tab and Shift+Tab: the keyboard goes to the next or the previous stop of the window in reading
// order, round from the last to the first (in the main window its bars are read with the view).
bool MoveByReading(QWidget* focus, bool forward) {
    QWidget* window = focus->window();
    if (IsQtOwnWindow(window) || window->windowType() == Qt::Popup ||
        QApplication::activePopupWidget() != nullptr || TakesTabItself(focus, forward) ||
        KeyboardConventions::KeepsOwnTabOrder(focus))
        return false;
    QWidget* current = ControlOf(focus);
    QList<QWidget*> stops = KeyboardConventions::TabStops(window);
    // A control the keyboard reached otherwise (a read-only box the program focused) counts by its place.
    const bool isStop = stops.contains(current);
    if (!isStop && current != window)
        stops.append(current);
    stops = KeyboardConventions::ReadingOrder(stops, window);
    const qsizetype at = stops.indexOf(current);
    if (at < 0)
        return false;
    if (!isStop)
        stops.removeAt(at);
    if (stops.isEmpty())
        return false;
    const qsizetype next = ((forward ? (isStop ? at + 1 : at) : at - 1) + stops.size()) % stops.size();
    stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

class ConventionFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && widget == QApplication::focusWidget() &&
                (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0)
                return MoveByReading(widget,
                                     key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            break;
        }
        case QEvent::Show:
            // Before the window reaches the screen: it opens whole on it.
            if (widget->isWindow() && !event->spontaneous() &&
                (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog))
                ScreenRoom::Fit(widget);
            break;
        case QEvent::Polish:
        case QEvent::ReadOnlyChange:
            KeyboardConventions::KeepReadOnlyBoxOffTab(widget);
            if (event->type() == QEvent::Polish)
                if (auto* list = qobject_cast<QAbstractItemView*>(widget))
                    KeyboardConventions::KeepCurrentRowSelected(list);
            break;
        case QEvent::FocusIn:
            if (const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                PassToChosenChoice(widget, reason);
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
                ScrollIntoView(ControlOf(widget));
            if (auto* list = qobject_cast<QAbstractItemView*>(widget))
                if (list->property(KeepsCurrentRowProperty).toBool())
                    QueueCurrentRowCheck(list);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

namespace KeyboardConventions {

void Install() {
    static QPointer<ConventionFilter> installed;
    if (installed != nullptr || qApp == nullptr)
        return;
    installed = new ConventionFilter(qApp);
    qApp->installEventFilter(installed);
}

QList<QWidget*> ReadingOrder(const QList<QWidget*>& widgets, const QWidget* root) {
    // One line of controls: a box or a button with its margins.
    const int lineHeight = root->fontMetrics().height() * 2;
    QList<QWidget*> ordered = OrderWithin(widgets, root, lineHeight);
    // A check box standing over a box captions it ("регистрирана по ЗДДС" over the VAT number): it
    // comes just before that box.
    const QList<QWidget*> read = ordered;
    for (QWidget* check : read) {
        if (qobject_cast<QCheckBox*>(check) == nullptr)
            continue;
        const QRect over(check->mapTo(root, QPoint(0, 0)), check->size());
        const auto captioned = std::find_if(ordered.begin(), ordered.end(), [&](QWidget* box) {
            bool readOnly = false;
            const QRect under(box->mapTo(root, QPoint(0, 0)), box->size());
            return (IsTypingBox(box, &readOnly) || qobject_cast<QComboBox*>(box) != nullptr) &&
                   under.top() >= over.bottom() - 2 && under.top() <= over.bottom() + lineHeight / 2 &&
                   under.left() < over.right() && over.left() < under.right();
        });
        if (captioned == ordered.end())
            continue;
        QWidget* box = *captioned;
        ordered.removeOne(check);
        ordered.insert(ordered.indexOf(box), check);
    }
    return ordered;
}

QList<QWidget*> TabStops(QWidget* root) {
    const QWidget* window = root->window();
    QList<QWidget*> stops;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!IsTabStop(widget, window))
            continue;
        QWidget* control = ControlOf(widget);
        // A widget that hands its focus to another is no stop of its own.
        if (control == widget && widget->focusProxy() != nullptr)
            continue;
        if (!stops.contains(control))
            stops.append(control);
    }
    return stops;
}

void KeepOwnTabOrder(QWidget* root) {
    root->setProperty(OwnTabOrderProperty, true);
}

bool KeepsOwnTabOrder(const QWidget* widget) {
    for (const QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
        if (up->property(OwnTabOrderProperty).toBool())
            return true;
        if (up->isWindow())
            break;
    }
    return false;
}

void KeepReadOnlyBoxOffTab(QWidget* widget) {
    QWidget* box = BoxOf(widget);
    bool readOnly = false;
    if (!IsTypingBox(box, &readOnly))
        return;
    const QVariant editablePolicy = box->property(EditablePolicyProperty);
    if (readOnly && !editablePolicy.isValid() && (box->focusPolicy() & Qt::TabFocus) != 0) {
        box->setProperty(EditablePolicyProperty, int(box->focusPolicy()));
        box->setFocusPolicy(Qt::ClickFocus);
    } else if (!readOnly && editablePolicy.isValid()) {
        box->setFocusPolicy(Qt::FocusPolicy(editablePolicy.toInt()));
        box->setProperty(EditablePolicyProperty, QVariant());
    }
}

void LeaveSelectionToOperator(QAbstractItemView* list) {
    list->setProperty(SelectionIsChoiceProperty, true);
}

bool LeavesSelectionToOperator(const QAbstractItemView* list) {
    return list->property(SelectionIsChoiceProperty).toBool();
}

void KeepCurrentRowSelected(QAbstractItemView* list) {
    if (list->property(KeepsCurrentRowProperty).toBool() || list->model() == nullptr ||
        InsideQtCompound(list))
        return;
    list->setProperty(KeepsCurrentRowProperty, true);
    QAbstractItemModel* model = list->model();
    const auto check = [list] { QueueCurrentRowCheck(list); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, check);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, check);
    QObject::connect(model, &QAbstractItemModel::modelReset, list, check);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, list, check);
    QueueCurrentRowCheck(list);
}

} // namespace KeyboardConventions
