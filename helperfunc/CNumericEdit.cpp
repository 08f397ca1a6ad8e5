/*
 * A QLineEdit that, outside text mode, keeps its text a plain number: an optional minus, digits
 * and at most one point, within an optional limit of digits after the point. Typed keys pass
 * through keyPressEvent, which turns a comma into a point and a single quote into a double quote
 * before AcceptsTyped judges the text the key would make. Composed input is split into single keys
 * and fed back through the same path. Ctrl+V, the context menu's paste and the middle-button paste
 * all go through CheckedPaste and AcceptsPaste. The box also draws an optional prefix, cue text
 * and icon, sets text margins to leave room for them, and recolours itself on focus, enabled and
 * read-only changes.
 */
#include "helperfunc/CNumericEdit.h"

#include "helperfunc/Numbers.h"
#include "platform/Profile.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The text typing could have made: an optional leading minus sign, digits and one point.
bool IsNumberForm(const QString& text, bool negativeAllowed) {
    // Empty text passes, and so do a lone "-" or ".": "-1.5" passes, "1.2.3" fails at the second
    // point, and "-1" fails when no minus is allowed.
    qsizetype i = 0;
    if (negativeAllowed && text.startsWith(u'-'))
        i = 1;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.' && !point)
            point = true;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The standard menu's paste entry: named "edit-paste" by newer Qt versions, else known by the
// shortcut shown after its (translated) text.
QAction* FindPasteAction(const QMenu* menu) {
    if (auto* named = menu->findChild<QAction*>(u"edit-paste"_s))
        return named;
    const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions())
        if (action->text().endsWith(shortcut))
            return action;
    return nullptr;
}

qsizetype DigitsAfterPoint(const QString& text) {
    const qsizetype point = text.indexOf(u'.');
    // The count of characters after the first point: "12.345" gives 3, "12." gives 0, and "12"
    // gives 0.
    return point < 0 ? 0 : text.size() - point - 1;
}

} // namespace

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent) {
    // A scale of 1.5 makes the height -15 and a pixel size of 15; when the height comes out as 0,
    // the font keeps its own size.
    const double scale = ValueOf(Profile::GetString(Profile::SessionData, u"MonitorDpiScale"_s, u"1.0"_s));
    const int height = static_cast<int>(-10 * scale);
    m_font = QFont(u"Arial"_s);
    m_font.setWeight(QFont::Normal);
    m_font.setStyleStrategy(QFont::PreferAntialias);
    if (height != 0)
        m_font.setPixelSize(height < 0 ? -height : height);
    // Nothing may be dragged onto the box: a drop would pass the character filters by.
    setAcceptDrops(false);
    // Runs on every change of the text, setText included, so the zero-when-empty rule also catches
    // changes made by code.
    connect(this, &QLineEdit::textChanged, this, &CNumericEdit::OnTextChanged);
    UpdateColours();
}

CNumericEdit::~CNumericEdit() = default;

void CNumericEdit::SetAllowNegative(int allow) {
    m_negative = allow;
}

void CNumericEdit::SetAllowText(int allowText, int zeroWhenEmpty) {
    m_textMode = allowText;
    m_zeroWhenEmpty = zeroWhenEmpty;
}

void CNumericEdit::SetAllowSingleQuotes(int allow) {
    m_singleQuotes = allow;
}

void CNumericEdit::SetMaxPrecision(int use, int digits) {
    if (use == 1) {
        // Passing digits -1 with use 1 leaves the box without a limit.
        m_precisionLimit = digits != -1 ? 1 : 0;
        m_maxDigits = digits;
    } else {
        m_precisionLimit = 0;
        m_maxDigits = -1;
    }
}

int CNumericEdit::GetMaxPrecision() const {
    // -1 stands for no limit: text mode, or no precision limit set.
    return m_textMode || !m_precisionLimit ? -1 : m_maxDigits;
}

void CNumericEdit::SetPrefix(const QString& text, int cueMode, int cueWhileFocused) {
    m_prefix = text;
    m_cueMode = cueMode;
    m_cueWhileFocused = cueWhileFocused;
    UpdateMargins();
    update();
}

void CNumericEdit::SetIcon(const QIcon& icon, int width, int height, int atLeft) {
    m_icon = icon;
    // A null icon reserves no room, whatever size was passed.
    m_iconWidth = icon.isNull() ? 0 : width;
    m_iconHeight = icon.isNull() ? 0 : height;
    m_iconAtLeft = atLeft == 1 ? 1 : 0;
    UpdateMargins();
    update();
}

int CNumericEdit::IsReadOnly() const {
    return isReadOnly() ? 1 : 0;
}

int CNumericEdit::IsUsingFocusColor() const {
    // The answer is 1 whatever SetUseFocusColor has stored.
    return 1;
}

void CNumericEdit::SetUseFocusColor(int use) {
    Profile::WriteInt(Profile::Settings, u"UseFocusColor"_s, use);
}

double CNumericEdit::ValueOf(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    // Only the leading decimal of the Latin-1 bytes is read.
    return ReadLeadingDecimal(bytes.constData(), bytes.constData() + bytes.size());
}

bool CNumericEdit::AcceptsTyped(QChar c) const {
    const QString current = text();
    const qsizetype selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype selLength = hasSelectedText() ? selectedText().size() : 0;
    // What stays of the text when the typed character replaces the selection.
    const QString outside = current.left(selStart) + current.mid(selStart + selLength);

    if (c == u'-')
        return m_negative && !outside.contains(u'-');
    // A point is refused when only whole numbers are allowed (limit 0) or when the rest of the
    // text already holds one.
    if (c == u'.')
        return !(m_precisionLimit && m_maxDigits == 0) && !outside.contains(u'.');
    if (c >= u'0' && c <= u'9') {
        const qsizetype point = current.indexOf(u'.');
        // With a limit of 2 and the text "3.14", a digit typed after the point is refused, while
        // one typed before the point is still judged below.
        const bool full = m_precisionLimit && point >= 0 && DigitsAfterPoint(current) >= m_maxDigits;
        if (full && cursorPosition() > point && !hasSelectedText())
            return false;
        // A number the box cannot hold (beyond what a double carries) is not let in.
        return std::isfinite(ValueOf(current.left(selStart) + c + current.mid(selStart + selLength)));
    }
    return false;
}

// Judges the text the paste would make, with the same selection-replacing rule that typing uses.
bool CNumericEdit::AcceptsPaste(const QString& pasted) const {
    // In text mode only single quotes can refuse a paste.
    if (m_textMode)
        return m_singleQuotes || !pasted.contains(u'\'');

    // The paste is judged by the whole text it makes, as typing is: "1.2" + "3.4" is no number.
    const QString current = text();
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
    const QString result = current.left(start) + pasted + current.mid(start + length);
    if (!IsNumberForm(result, m_negative) || !std::isfinite(ValueOf(result)))
        return false;
    if (m_precisionLimit) {
        if (m_maxDigits == 0) {
            // Whole numbers only, written plainly: 7.0 and 007 are refused.
            const qlonglong whole = static_cast<qlonglong>(ValueOf(pasted));
            // Pasting "7" into an empty box passes; "007" gives the whole number 7, whose text "7"
            // differs, so it is refused.
            return !result.contains(u'.') && pasted == QString::number(whole);
        }
        // With a limit of 2, a paste making "1.234" is refused.
        if (DigitsAfterPoint(result) > m_maxDigits)
            return false;
    }
    return true;
}

void CNumericEdit::CheckedPaste(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    QString pasted = QGuiApplication::clipboard()->text(mode);
    // A one-line box takes the first line only.
    const qsizetype lineEnd = pasted.indexOf(QRegularExpression(u"[\r\n]"_s));
    // Everything from the first CR or LF on is dropped.
    if (lineEnd >= 0)
        pasted.truncate(lineEnd);
    if (pasted.isEmpty() || !AcceptsPaste(pasted))
        return; // a refused paste changes nothing and makes no sound
    // insert replaces the selection, as AcceptsPaste assumed.
    insert(pasted);
}

void CNumericEdit::Refuse() {
    QApplication::beep();
    emit keyRefused();
}

void CNumericEdit::keyPressEvent(QKeyEvent* event) {
    // The paste shortcut is caught before QLineEdit sees it, so its own unchecked paste never
    // runs.
    if (event->matches(QKeySequence::Paste)) {
        CheckedPaste();
        return;
    }
    if (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy) ||
        event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
        event->matches(QKeySequence::Redo)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        // In a number box that turns empty into zero, "0" is set and marked as modified before the
        // backspace is handled.
        if (!m_textMode && text().isEmpty() && m_zeroWhenEmpty) {
            setText(u"0"_s);
            setModified(true);
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Keys that bring no text, such as arrows or function keys, go to QLineEdit unfiltered.
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar first = typed.at(0);
    // Control characters and DEL.
    if (first.unicode() < 0x20 || first.unicode() == 0x7f) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            QLineEdit::keyPressEvent(event);
            return;
        default:
            // Other control characters are no part of a number.
            if (m_textMode)
                QLineEdit::keyPressEvent(event);
            else
                Refuse();
            return;
        }
    }

    if (!m_textMode && typed.size() > 1) {
        // Several characters in one key (a compose sequence): each is judged as if typed alone.
        for (const QChar c : typed) {
            // Key_unknown with one character re-enters this method and is checked on its own.
            QKeyEvent single(event->type(), Qt::Key_unknown, event->modifiers(), QString(c));
            keyPressEvent(&single);
        }
        return;
    }

    QString translated = typed;
    // In both modes a single quote becomes a double quote unless single quotes are allowed; a
    // comma becomes a point only for numbers.
    for (QChar& c : translated) {
        if (c == u',' && !m_textMode)
            c = u'.';
        else if (c == u'\'' && !m_singleQuotes)
            c = u'"';
    }
    // In number mode the typed text is one character here, because longer text was split above.
    if (!m_textMode && !AcceptsTyped(translated.at(0))) {
        Refuse();
        return;
    }
    // The key goes on with the translated text, and its accepted state is copied back to the
    // original event.
    QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), translated, event->isAutoRepeat(),
                        event->count());
    QLineEdit::keyPressEvent(&forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void CNumericEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Text mode and pre-edit events without a commit pass unchanged.
    if (m_textMode || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Composed characters go through the same filter as typed ones.
    const QString committed = event->commitString();
    for (const QChar c : committed) {
        // Each committed character becomes a one-character key event, so it meets the same checks
        // as typing.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        keyPressEvent(&key);
    }
}

void CNumericEdit::OnTextChanged() {
    // setText raises textChanged again, and that second call sees "0" and stops.
    if (!m_textMode && m_zeroWhenEmpty && text().isEmpty()) {
        setText(u"0"_s);
        // Selected, so that the next key replaces it.
        selectAll();
    }
    update();
}

void CNumericEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Remembers a focus brought by the mouse, so the click that brought it selects all instead of
    // placing the cursor.
    m_focusedByMouse = event->reason() == Qt::MouseFocusReason;
    // A return from a popup, such as the context menu, keeps the selection the operator had.
    if (event->reason() != Qt::PopupFocusReason)
        selectAll();
    UpdateColours();
}

void CNumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_focusedByMouse = false;
    UpdateColours();
}

void CNumericEdit::mousePressEvent(QMouseEvent* event) {
    // The first left press after mouse focus selects all and swallows the rest of the gesture, so
    // a move or release cannot shrink the selection.
    const bool focusingClick = m_focusedByMouse && event->button() == Qt::LeftButton;
    m_focusedByMouse = false;
    if (focusingClick) {
        selectAll();
        m_swallow = Swallow::Click;
        event->accept();
        return;
    }
    m_swallow = Swallow::None;
    QLineEdit::mousePressEvent(event);
}

void CNumericEdit::mouseMoveEvent(QMouseEvent* event) {
    // While a press is swallowed, dragging would change the selection that was just made.
    if (m_swallow != Swallow::None) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void CNumericEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (m_swallow != Swallow::None) {
        // The release ends the swallowed gesture.
        m_swallow = Swallow::None;
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The selection paste of X11 obeys the same rules as any other paste.
        CheckedPaste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CNumericEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // Marks the gesture as swallowed, so the following move and release do not act either.
    if (m_focusedByMouse) {
        // A double click on an unfocused box only brings the focus.
        m_focusedByMouse = false;
        m_swallow = Swallow::DoubleClick;
        event->accept();
        return;
    }
    m_swallow = Swallow::None;
    QLineEdit::mouseDoubleClickEvent(event);
}

void CNumericEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the same rules as Ctrl+V.
    if (QAction* paste = FindPasteAction(menu)) {
        // Every connection of the action is dropped, QLineEdit's own paste included, so that only
        // the checked paste runs.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { CheckedPaste(); });
    }
    // The menu opens without blocking and is deleted when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CNumericEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Read-only and enabled changes alter both the colours and the prefix's room.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange) {
        UpdateColours();
        UpdateMargins();
    }
}

void CNumericEdit::UpdateColours() {
    QColor background;
    QColor foreground;
    // Read-only or disabled wins over focus.
    if (isReadOnly() || !isEnabled()) {
        background = m_readOnlyBrush.color();
        foreground = QColor(255, 255, 0);
    } else if (hasFocus()) {
        background = m_focusBrush.color();
        foreground = QColor(0, 0, 255);
    } else {
        background = m_normalBrush.color();
        foreground = QColor(255, 0, 0);
    }
    QPalette colours = palette();
    // All three groups are set, so the colours stay the same when the window loses activation or
    // the box is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, background);
        colours.setColor(group, QPalette::Text, foreground);
    }
    setPalette(colours);
}

void CNumericEdit::UpdateMargins() {
    // The prefix's room includes one trailing space, and the icon's room includes 2 pixels of gap.
    const int prefixWidth = PrefixInFrame() ? QFontMetrics(m_font).horizontalAdvance(m_prefix + u' ') : 0;
    const int iconWidth = m_icon.isNull() ? 0 : m_iconWidth + 2;
    // The prefix always sits at the left, and the icon's room goes to whichever side holds the
    // icon.
    if (m_iconAtLeft)
        setTextMargins(prefixWidth + iconWidth, 0, 0, 0);
    else
        setTextMargins(prefixWidth, 0, iconWidth, 0);
}

void CNumericEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);

    if (!m_icon.isNull()) {
        // The icon sits 4 pixels from its edge and is centred vertically.
        const int x = m_iconAtLeft ? 4 : width() - 4 - m_iconWidth;
        m_icon.paint(&painter, QRect(x, (height() - m_iconHeight) / 2, m_iconWidth, m_iconHeight));
    }
    painter.setFont(m_font);
    if (PrefixInFrame()) {
        // With the icon at the left, the prefix starts after it, and its width is the left margin
        // less the icon's share.
        const int left = frame + (m_icon.isNull() || !m_iconAtLeft ? 0 : m_iconWidth + 2);
        const QRect area(left, 0, textMargins().left() - (left - frame), height());
        painter.setPen(isReadOnly() || !isEnabled() ? m_readOnlyPrefixColour
                                                    : palette().color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, u' ' + m_prefix);
    }
    // The cue shows only in cue mode 1 with an empty text, and while focused only when that was
    // asked for.
    const bool cueShown =
        !m_prefix.isEmpty() && m_cueMode == 1 && text().isEmpty() && (!hasFocus() || m_cueWhileFocused == 1);
    if (cueShown) {
        const QMargins margins = textMargins();
        const QRect client =
            rect().adjusted(frame + margins.left() + 2, frame, -frame - margins.right() - 2, -frame);
        painter.setPen(m_cueColour);
        // While focused the cue gets a leading space.
        painter.drawText(client, Qt::AlignLeft | Qt::AlignVCenter,
                         m_cueWhileFocused == 1 ? u' ' + m_prefix : m_prefix);
    }
}
