#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QBrush>
#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QString>

// The input box of every amount, price, quantity and number: typed and pasted characters are
// filtered by number rules (or not at all in text mode), a prefix or a grey cue text and an optional
// icon are drawn inside its frame, and it colours itself by state: red on white unfocused, blue on
// light yellow focused, yellow on grey read-only or disabled.
class BVHELPERFUNC_EXPORT CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumericEdit(QWidget* parent = nullptr);
    ~CNumericEdit() override;

    // 1 allows one minus sign.
    void SetAllowNegative(int allow);
    // 1 switches the number filters off; `zeroWhenEmpty` 1 puts "0" into a box that becomes empty.
    void SetAllowText(int allowText, int zeroWhenEmpty);
    // 1 lets the apostrophe through instead of turning it into a quotation mark.
    void SetAllowSingleQuotes(int allow);
    // With `use` 1 and `digits` other than -1, at most `digits` digits after the point; else no limit.
    void SetMaxPrecision(int use, int digits);
    // The digits allowed after the point; -1 in text mode or without a limit.
    int GetMaxPrecision() const;
    // The prefix: drawn in the frame before the value (cue mode 0) or as grey cue text in the empty
    // box (cue mode 1), the cue also while focused when `cueWhileFocused` is 1. Empty clears it.
    void SetPrefix(const QString& text, int cueMode, int cueWhileFocused);
    // The icon drawn in the frame at `width` x `height`, at the left when `atLeft` is 1, else at
    // the right; a null icon removes it.
    void SetIcon(const QIcon& icon, int width, int height, int atLeft);
    // 1 when the box is read-only.
    int IsReadOnly() const;
    // Always 1: every box shows the focus colour.
    int IsUsingFocusColor() const;
    // Stores the option "UseFocusColor" (section "Settings"); the box's own colours stay as they are.
    void SetUseFocusColor(int use);

    // The number a text starts with, as the C run time's text-to-double reading takes it (white
    // space, sign, digits, point, exponent), without its dependence on the locale; 0 when none.
    static double ValueOf(const QString& text);

signals:
    // A typed key was refused; the box has beeped.
    void keyRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Answers whether a typed character (after the comma and apostrophe translation) may go in.
    bool AcceptsTyped(QChar c) const;
    // Pastes the clipboard's first line if the number rules let the text it makes through.
    void CheckedPaste(QClipboard::Mode mode = QClipboard::Clipboard);
    bool AcceptsPaste(const QString& pasted) const;
    void Refuse();
    void OnTextChanged();
    // Colours by state: read-only or disabled, focused, normal.
    void UpdateColours();
    // Makes room in the frame for the prefix and the icon.
    void UpdateMargins();
    bool PrefixInFrame() const { return !m_prefix.isEmpty() && m_cueMode == 0; }

    int m_textMode = 0;
    int m_singleQuotes = 0;
    int m_negative = 0;
    QString m_prefix;
    int m_cueMode = 0;
    int m_cueWhileFocused = 0;
    int m_zeroWhenEmpty = 1;
    int m_precisionLimit = 0;
    int m_maxDigits = -1;
    QBrush m_focusBrush{QColor(255, 252, 160)};
    QBrush m_normalBrush{QColor(255, 255, 255)};
    QBrush m_readOnlyBrush{QColor(128, 128, 128)};
    QFont m_font;
    QColor m_cueColour{128, 128, 128};
    QColor m_readOnlyPrefixColour{255, 255, 255};
    QIcon m_icon;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    int m_iconAtLeft = 1;
    // A click that gave the box the focus selects everything and places no caret, and a double
    // click that gave it the focus does nothing more: the press or double click, and the moves and
    // release that follow, are kept from the edit.
    enum class Swallow { None, Click, DoubleClick };
    Swallow m_swallow = Swallow::None;
    bool m_focusedByMouse = false;
};
