#pragma once

#include <QProxyStyle>

// The program's look over the platform's style, for an operator who works by keys: the focused
// control is always drawn as focused (also when the focus came with the window, not by Tab; a list,
// text box, combo, spin or date box also by the program's mark on its frame, since an empty list has
// no row to mark and a text cursor is easily missed beside a list's chosen row; a tab bar on its current
// tab; a flat button such as a task dialog's command link round the button), and a
// dialog's default button is marked only while it holds the focus, so that the mark of Enter's
// button never looks like the keyboard's place.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // Makes it the application's style (once; the application owns it).
    static void Install();

private:
    // The program's own mark round a focused control the platform's style leaves unmarked.
    static void DrawFocusFrame(const QStyleOption* option, QPainter* painter);
};
