#include "app/shell/widgets/ProgramStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComplex>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>

namespace {

// Styles draw the focus mark only after the focus moved by keys; here a focused control is always
// marked.
QStyle::State WithFocusShown(QStyle::State state) {
    return state.testFlag(QStyle::State_HasFocus) ? state | QStyle::State_KeyboardFocusChange : state;
}

} // namespace

ProgramStyle::ProgramStyle() = default;

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (option == nullptr || !option->state.testFlag(State_HasFocus)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        QStyleOptionButton shown(*button);
        shown.state = WithFocusShown(shown.state);
        QProxyStyle::drawPrimitive(element, &shown, painter, widget);
        return;
    }
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
        QStyleOptionFocusRect shown(*frame);
        shown.state = WithFocusShown(shown.state);
        QProxyStyle::drawPrimitive(element, &shown, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A focused text box: its cursor alone is easily missed beside a list's highlighted row.
    if (element == PE_PanelLineEdit)
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            frame != nullptr && frame->lineWidth > 0)
            DrawFocusFrame(option, painter);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        QStyleOptionButton shown(*button);
        shown.state = WithFocusShown(shown.state);
        // The default button is Enter's target; marked without the focus it would look focused.
        if (!shown.state.testFlag(State_HasFocus))
            shown.features &= ~QStyleOptionButton::DefaultButton;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        // A flat button (a task dialog's command link) has no bevel to carry the mark.
        if (element == CE_PushButton && shown.state.testFlag(State_HasFocus) &&
            (shown.features & (QStyleOptionButton::Flat | QStyleOptionButton::CommandLinkButton)) != 0)
            DrawFocusFrame(option, painter);
        return;
    }
    // A tab bar's current tab carries the focus mark.
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
        QStyleOptionTab shown(*tab);
        shown.state = WithFocusShown(shown.state);
        QProxyStyle::drawControl(element, &shown, painter, widget);
        if (element == CE_TabBarTabLabel && shown.state.testFlag(State_HasFocus))
            DrawFocusFrame(option, painter);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // A focused list or text box shows its focus on its frame too: an empty list has no row to
    // mark, and a text box's cursor alone is easily missed.
    if (element == CE_ShapedFrame && option != nullptr && option->state.testFlag(State_HasFocus) &&
        qobject_cast<const QAbstractScrollArea*>(widget) != nullptr)
        DrawFocusFrame(option, painter);
}

void ProgramStyle::DrawFocusFrame(const QStyleOption* option, QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(option->palette.color(QPalette::Highlight));
    painter->setBrush(Qt::NoBrush);
    // Two pixels wide, so that it is seen at a glance.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    if (option == nullptr || !option->state.testFlag(State_HasFocus)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Combo boxes, spin boxes and date boxes keep their sub-options: each kind is copied whole, and
    // carry the program's mark round them as a text box does.
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
        QStyleOptionComboBox shown(*combo);
        shown.state = WithFocusShown(shown.state);
        QProxyStyle::drawComplexControl(control, &shown, painter, widget);
        DrawFocusFrame(option, painter);
        return;
    }
    if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
        QStyleOptionSpinBox shown(*spin);
        shown.state = WithFocusShown(shown.state);
        QProxyStyle::drawComplexControl(control, &shown, painter, widget);
        DrawFocusFrame(option, painter);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ProgramStyle::Install() {
    if (qobject_cast<ProgramStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new ProgramStyle);
}
