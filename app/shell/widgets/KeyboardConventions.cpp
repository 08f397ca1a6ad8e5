#include "app/shell/widgets/KeyboardConventions.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

namespace {

// The focus policy a read-only box had while it could be typed into.
constexpr const char* EditablePolicyProperty = "bvEditableFocusPolicy";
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

bool IsTabStop(const QWidget* widget, const QWidget* window) {
    return widget->window() == window && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) != 0 && !InsideQtCompound(widget);
}

// A group of controls read whole: a group box, a tab widget with its pages.
bool IsBlock(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget) != nullptr ||
           qobject_cast<const QTabWidget*>(widget) != nullptr;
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

// The part of a window whose Tab chain follows its reading order: a main window's view.
QWidget* ReadRoot(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window))
        return main->centralWidget();
    return window;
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
            if (tab && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0 &&
                !IsQtOwnWindow(widget->window()) && widget->window()->windowType() != Qt::Popup)
                if (QWidget* root = ReadRoot(widget->window()))
                    KeyboardConventions::OrderTabChainByReading(root);
            break;
        }
        case QEvent::Polish:
        case QEvent::ReadOnlyChange:
            KeyboardConventions::KeepReadOnlyBoxOffTab(widget);
            // Tab leaves a multi-line box as it leaves any other; no tab character is typed.
            if (auto* text = qobject_cast<QTextEdit*>(widget))
                text->setTabChangesFocus(true);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
                plain->setTabChangesFocus(true);
            if (event->type() == QEvent::Polish)
                if (auto* list = qobject_cast<QAbstractItemView*>(widget))
                    KeyboardConventions::KeepCurrentRowSelected(list);
            break;
        case QEvent::FocusIn:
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
    return OrderWithin(widgets, root, lineHeight);
}

void OrderTabChainByReading(QWidget* root) {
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
    const QList<QWidget*> ordered = ReadingOrder(stops, root);
    for (qsizetype i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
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
