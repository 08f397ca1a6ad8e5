// The operator who never touches the mouse, in every view and dialog of the program: the focused
// control is always marked, Tab goes through the controls in the screen's reading order and stops
// only where something can be typed or pressed, and a list shows the row its keys act on.

#include "tests/app/shell/ProgramWindowWalk.h"
#include "tests/app/shell/TabWalk.h"

#include "app/shell/widgets/CSortedListCtrl.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class KeyboardWalkTest : public ProgramWindowWalk {};

// A box the operator cannot type into.
bool IsReadOnlyBox(const QWidget* control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->isReadOnly();
    return false;
}

bool IsBox(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(control) != nullptr ||
           qobject_cast<const QComboBox*>(control) != nullptr;
}

// Where a control stands in `root`, counted by its first line (one line of controls tall).
struct Line {
    QRect rect;
    int top;
    int bottom;
};

Line LineOf(const QWidget* control, const QWidget* root) {
    const QRect rect(control->mapTo(root, QPoint(0, 0)), control->size());
    const int lineHeight = root->fontMetrics().height() * 2;
    return {rect, rect.top(), rect.top() + std::min(rect.height(), lineHeight)};
}

// The group box, tab widget or scrolling page holding the control, read as one piece.
const QWidget* BlockOf(const QWidget* control, const QWidget* root) {
    for (const QWidget* up = control->parentWidget(); up != nullptr && up != root; up = up->parentWidget())
        if (qobject_cast<const QGroupBox*>(up) != nullptr || qobject_cast<const QTabWidget*>(up) != nullptr ||
            qobject_cast<const QScrollArea*>(up) != nullptr)
            return up;
    return root;
}

// Why Tab going from `a` to `b` breaks the reading order; empty when it does not.
QString OutOfReadingOrder(const QWidget* a, const QWidget* b, const QWidget* root) {
    if (BlockOf(a, root) != BlockOf(b, root))
        return {};
    const Line from = LineOf(a, root);
    const Line to = LineOf(b, root);
    if (to.bottom <= from.top)
        return u"goes up"_s;
    const auto within = [](const Line& line, const Line& other) {
        const int middle = (line.top + line.bottom) / 2;
        return middle >= other.top && middle <= other.bottom;
    };
    const bool sameRow = within(from, to) || within(to, from);
    // A check box that captions the box after it may come just before that box.
    const bool captionedBox = qobject_cast<const QCheckBox*>(a) != nullptr && IsBox(b);
    if (sameRow && to.rect.right() < from.rect.left() && !captionedBox)
        return u"goes left in its row"_s;
    return {};
}

// The control's picture, a multi-line box's text cursor left out.
QImage WithoutTextCursor(QWidget* control) {
    auto* text = qobject_cast<QTextEdit*>(control);
    auto* plain = qobject_cast<QPlainTextEdit*>(control);
    const int width = text != nullptr ? text->cursorWidth() : plain != nullptr ? plain->cursorWidth() : 0;
    if (text != nullptr)
        text->setCursorWidth(0);
    if (plain != nullptr)
        plain->setCursorWidth(0);
    const QImage picture = control->grab().toImage();
    if (text != nullptr)
        text->setCursorWidth(width);
    if (plain != nullptr)
        plain->setCursorWidth(width);
    return picture;
}

TEST_F(KeyboardWalkTest, EveryControlThatTakesTheKeyboardIsMarkedWhenFocused) {
    QStringList unmarked;
    const int windows = WalkEveryWindow([&unmarked](QWidget* root, const QString& where) {
        const QList<QWidget*> controls = KeyboardControls(root);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* control = controls[i];
            control->setFocus(Qt::OtherFocusReason);
            if (!control->hasFocus() && !control->isAncestorOf(QApplication::focusWidget()))
                continue;
            // A text box's blinking cursor is no mark: the pictures are taken without it.
            const QImage focused = WithoutTextCursor(control);
            if (controls.size() > 1)
                controls[(i + 1) % controls.size()]->setFocus(Qt::OtherFocusReason);
            else
                control->clearFocus();
            const QImage plain = WithoutTextCursor(control);
            if (focused == plain)
                unmarked.append(where + u": "_s + Describe(control));
        }
    });
    EXPECT_EQ(unmarked.join(u'\n').toStdString(), "");
    EXPECT_GE(windows, 60);
}

TEST_F(KeyboardWalkTest, TabFollowsTheReadingOrderAndStopsOnlyWhereTheOperatorActs) {
    QStringList faults;
    QStringList visited;
    const int windows = WalkEveryWindow([&faults, &visited](QWidget* root, const QString& where) {
        visited.append(where);
        QStringList stuck;
        QList<QWidget*> stops = TabWalk(root, &stuck);
        for (const QString& fault : stuck)
            faults.append(where + u": "_s + fault);
        if (stops.isEmpty())
            return;
        // The cycle read from the control that comes first on the screen: the leftmost of the top row.
        const Line top = LineOf(*std::min_element(stops.begin(), stops.end(),
                                                  [root](QWidget* a, QWidget* b) {
                                                      return LineOf(a, root).top < LineOf(b, root).top;
                                                  }),
                                root);
        QWidget* first = nullptr;
        for (QWidget* stop : stops) {
            const Line line = LineOf(stop, root);
            if ((line.top + line.bottom) / 2 <= top.bottom &&
                (first == nullptr || line.rect.left() < LineOf(first, root).rect.left()))
                first = stop;
        }
        std::rotate(stops.begin(), std::find(stops.begin(), stops.end(), first), stops.end());
        // Every control that takes the keyboard is on Tab's way (of a group of choices, the chosen one).
        for (QWidget* control : KeyboardControls(root))
            if (!stops.contains(control) && !IsOtherChoice(control))
                faults.append(where + u": Tab never reaches "_s + Describe(control));
        for (qsizetype i = 0; i < stops.size(); ++i) {
            if (IsReadOnlyBox(stops[i]))
                faults.append(where + u": Tab stops on the read-only "_s + Describe(stops[i]));
            // A check box over the box it captions comes just before that box.
            const bool captionNext =
                i + 2 < stops.size() && qobject_cast<QCheckBox*>(stops[i + 1]) != nullptr &&
                IsBox(stops[i + 2]) &&
                LineOf(stops[i + 2], root).top >= LineOf(stops[i + 1], root).rect.bottom() - 2;
            // A panel that keeps its own order on purpose is read as it says.
            const bool ownOrder =
                i + 1 < stops.size() && (KeyboardConventions::KeepsOwnTabOrder(stops[i]) ||
                                         KeyboardConventions::KeepsOwnTabOrder(stops[i + 1]));
            if (i + 1 < stops.size() && !captionNext && !ownOrder)
                if (const QString why = OutOfReadingOrder(stops[i], stops[i + 1], root); !why.isEmpty())
                    faults.append(where + u": from "_s + Describe(stops[i]) + u" Tab "_s + why + u" to "_s +
                                  Describe(stops[i + 1]));
        }
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(windows, 60);
    // The walk reached the line dialogs (through the item picker), the cards and the frame's dialogs.
    for (const QString& reached :
         {u"Доставки > Артикул"_s, u"Продажби и фактуриране > Количество и продажна цена"_s,
          u"Гаранционни Карти > Данни на артикула"_s, u"Номенклатура на артикулите > Промяна на артикул"_s,
          u"Контрагенти > Създаване на контрагент"_s, u"Запис > Запис"_s, u"Ревизии (after its dialogs)"_s,
          u"CSV > Импорт на данни от CSV файл..."_s})
        EXPECT_TRUE(visited.contains(reached)) << reached.toStdString();
    EXPECT_TRUE(visited.filter(u"номенклатура на складовите обекти"_s).size() == 1);
    EXPECT_TRUE(visited.filter(u"> Настройки"_s).size() >= 1);
}

TEST_F(KeyboardWalkTest, EveryListShowsTheRowItsKeysActOn) {
    QStringList faults;
    int lists = 0;
    WalkEveryWindow([&faults, &lists](QWidget* root, const QString& where) {
        QCoreApplication::processEvents();
        for (QAbstractItemView* list : root->findChildren<QAbstractItemView*>()) {
            const auto mode = list->selectionMode();
            // A list the keys reach; one whose selection is the operator's choice is left to him.
            if (!list->isVisible() || !list->isEnabled() || list->focusPolicy() == Qt::NoFocus ||
                KeyboardConventions::LeavesSelectionToOperator(list) ||
                (mode != QAbstractItemView::SingleSelection &&
                 mode != QAbstractItemView::ExtendedSelection) ||
                list->model() == nullptr || list->model()->rowCount(list->rootIndex()) == 0 ||
                list->window()->windowType() == Qt::Popup)
                continue;
            ++lists;
            const auto shown = [list] {
                const QModelIndex current = list->currentIndex();
                return current.isValid() && list->selectionModel()->isSelected(current) &&
                       list->viewport()->rect().intersects(list->visualRect(current));
            };
            // As the list opened, and once the keyboard is in it. A list whose rows are still
            // arriving (a picker loads them on a worker) shows its row once they have come: the
            // wait ends on that, on a busy machine too.
            if (!WaitUntil(shown))
                faults.append(where + u": as it opens, "_s + Describe(list));
            list->setFocus(Qt::TabFocusReason);
            if (!WaitUntil(shown))
                faults.append(where + u": with the keyboard in it, "_s + Describe(list));
            // The owner takes the current row away (a deleted line): the row in its place is shown.
            if (list->model()->rowCount(list->rootIndex()) < 3)
                continue;
            const int middle = 1;
            list->selectionModel()->setCurrentIndex(list->model()->index(middle, 0, list->rootIndex()),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
            if (auto* sorted = qobject_cast<CSortedListCtrl*>(list);
                sorted != nullptr && sorted->Model()->IsOwnerData()) {
                // An owner-data list is told its new count; its owner forgets the selection.
                list->selectionModel()->clearSelection();
                sorted->SetItemCount(sorted->GetItemCount() - 1);
            } else if (sorted != nullptr) {
                sorted->DeleteItem(middle);
            } else {
                list->model()->removeRow(middle, list->rootIndex());
            }
            if (!WaitUntil(shown))
                faults.append(where + u": after a row went, "_s + Describe(list));
        }
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(lists, 10);
}

} // namespace
