#include "app/shell/widgets/DateTyping.h"

#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/TypedDate.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString TypedFormat = u"dd.MM.yyyy"_s;

// The character a key press types, with no Ctrl, Alt or Meta: the keypad's decimal key types a
// separator whatever text it gives.
std::optional<QChar> TypedKey(const QKeyEvent* key) {
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return std::nullopt;
    const QString text = key->text();
    if ((key->modifiers() & Qt::KeypadModifier) != 0 &&
        (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma))
        return text.size() == 1 && TypedDate::IsSeparator(text[0]) ? text[0] : QChar(u'.');
    if (text.size() != 1 || !text[0].isPrint())
        return std::nullopt;
    return text[0];
}

// A key that types a date: a digit or a separator.
bool IsDateKey(const QKeyEvent* key) {
    const std::optional<QChar> typed = TypedKey(key);
    return typed && ((typed->isDigit() && typed->unicode() < 128) || TypedDate::IsSeparator(*typed));
}

// A date pasted: the text as typed, blanks at either end left out, the database's "yyyy-MM-dd" as
// the same date typed.
QString PastedKeys() {
    const QString text = QGuiApplication::clipboard()->text().simplified();
    static const QRegularExpression Iso(u"^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"_s);
    if (const QRegularExpressionMatch iso = Iso.match(text); iso.hasMatch())
        return iso.captured(3) + u'.' + iso.captured(2) + u'.' + iso.captured(1);
    // Whatever is longer than a date is no date; the balloon shows its start.
    constexpr int Longest = 32;
    return text.size() > Longest ? text.left(Longest) + u'…' : text;
}

// A text that writes a day, a month and a year: two separators between its parts.
bool IsWholeDate(const QString& keys) {
    return std::count_if(keys.cbegin(), keys.cend(), [](QChar key) { return TypedDate::IsSeparator(key); }) ==
           2;
}

bool IsPaste(const QKeyEvent* key) {
    return key->matches(QKeySequence::Paste);
}

bool IsModifierAlone(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool IsPlainBackspace(const QKeyEvent* key) {
    return key->key() == Qt::Key_Backspace &&
           (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

QDateTimeEdit::Section SectionOf(TypedDate::Part part) {
    switch (part) {
    case TypedDate::Day:
        return QDateTimeEdit::DaySection;
    case TypedDate::Month:
        return QDateTimeEdit::MonthSection;
    case TypedDate::Year:
        break;
    }
    return QDateTimeEdit::YearSection;
}

// Why a date typed is not taken; empty when it is.
QString Refusal(const TypedDate& typed, const TypedDate::Reading& reading, const QDateTimeEdit* box) {
    const QString kept = box->date().toString(TypedFormat);
    switch (reading.fault) {
    case TypedDate::Fault::NoSuchDay:
        return u"Няма такава дата: %1. В полето остава %2."_s.arg(reading.readText, kept);
    case TypedDate::Fault::PartialYear:
        return u"Годината се пише с две или с четири цифри: %1. В полето остава %2."_s.arg(typed.Keys(),
                                                                                           kept);
    case TypedDate::Fault::NotADate:
        return u"Това не е дата: %1. В полето остава %2."_s.arg(typed.Keys(), kept);
    case TypedDate::Fault::None:
        break;
    }
    if (reading.date < box->minimumDate() || reading.date > box->maximumDate())
        return u"Датата %1 е извън допустимите граници. В полето остава %2."_s.arg(reading.readText, kept);
    return QString();
}

// Hands the program's events to a date box's typing while it watches them.
class EventWatch : public QObject {
public:
    EventWatch(std::function<bool(QObject*, QEvent*)> watch, QObject* parent)
        : QObject(parent), m_watch(std::move(watch)) {}

    bool eventFilter(QObject* watched, QEvent* event) override { return m_watch(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_watch;
};

class DateTyping : public QObject {
public:
    explicit DateTyping(QDateTimeEdit* box)
        : QObject(box), m_box(box),
          m_watch(new EventWatch([this](QObject* watched, QEvent* event) { return Watch(watched, event); },
                                 this)) {
        // The box took its date (Enter), or the program set another meanwhile: what was typed is
        // gone with the text it showed.
        connect(box, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (m_setting)
                return;
            if (m_typing)
                EndTyping();
            m_pending.reset();
            UpdateWatch();
        });
    }

    ~DateTyping() override {
        if (m_watching && qApp != nullptr)
            qApp->removeEventFilter(m_watch);
    }

    // The box's own events while no date is typed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box || m_typing)
            return false;
        if (event->type() == QEvent::FocusOut)
            m_movedOn = false;
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!m_box->isReadOnly() && m_box->displayFormat() == TypedFormat && IsPaste(key)) {
            m_movedOn = false;
            TakePending();
            const QString pasted = PastedKeys();
            if (!pasted.isEmpty()) {
                // A whole date pasted (its day, month and year) is over the whole date, whichever
                // part is chosen; a part pasted is over the part chosen, or the whole date where
                // none is.
                BeginTyping(IsWholeDate(pasted) ? TypedDate::Day : FirstPartTyped().value_or(TypedDate::Day));
                Type(pasted);
                UpdateWatch();
            }
            return true;
        }
        if (m_box->isReadOnly() || !IsDateKey(key)) {
            m_movedOn = false;
            return false;
        }
        if (TypedDate::IsSeparator(*TypedKey(key))) {
            // The box has gone to the next part already; else every separator is the box's dot.
            if (std::exchange(m_movedOn, false))
                return true;
            QKeyEvent dot(key->type(), Qt::Key_Period, key->modifiers() & ~Qt::KeypadModifier, u"."_s);
            static_cast<QObject*>(m_box)->event(&dot);
            return true;
        }
        TakePending();
        const std::optional<TypedDate::Part> first = FirstPartTyped();
        if (!first)
            return TypeIntoPart(key);
        BeginTyping(*first);
        Type(*TypedKey(key));
        UpdateWatch();
        return true;
    }

private:
    // Every event of the program while a date is typed (and while a key that ended it is dropped),
    // before the windows' key maps and shortcuts see it: the typing keys are the box's, any other key
    // or a click anywhere ends the typing first.
    bool Watch(QObject* watched, QEvent* event) {
        const bool filtered = WatchEvent(watched, event);
        UpdateWatch();
        return filtered;
    }

    bool WatchEvent(QObject* watched, QEvent* event) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            return watched->isWidgetType() &&
                   WatchKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            Finish(false);
            TakePending();
            return false;
        case QEvent::FocusOut:
            if (watched == m_box) {
                Finish(false);
                TakePending();
            }
            return false;
        default:
            return false;
        }
    }

    bool WatchKey(QWidget* receiver, QKeyEvent* key) {
        const bool press = key->type() == QEvent::KeyPress;
        if (press && std::exchange(m_droppedKey, 0) == key->key() && key->key() != 0)
            return true;
        if (IsModifierAlone(key))
            return false;
        if (!m_typing) {
            // Enter makes the box take the date it shows, and tell it, itself.
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (press && !enter)
                TakePending();
            return false;
        }
        const bool toBox = receiver == m_box || m_box->isAncestorOf(receiver);
        // Every character typed belongs to the date, a slip too: what is typed is read whole.
        const std::optional<QChar> typed = TypedKey(key);
        if (toBox && (typed || IsPaste(key) || IsPlainBackspace(key) || key->key() == Qt::Key_Escape)) {
            // The box's: no shortcut takes them.
            if (!press)
                key->accept();
            else if (typed)
                Type(*typed);
            else if (IsPaste(key))
                Type(PastedKeys());
            else if (IsPlainBackspace(key))
                TakeBack();
            else
                TakeBackTyping();
            return true;
        }
        if (Finish(true))
            return false;
        // The key ended a date not taken: it does nothing more.
        if (!press) {
            key->accept();
            m_droppedKey = key->key();
        }
        return true;
    }

    void UpdateWatch() {
        const bool wanted = m_typing || m_droppedKey != 0 || m_pending.has_value();
        if (wanted == m_watching)
            return;
        m_watching = wanted;
        if (wanted)
            qApp->installEventFilter(m_watch);
        else
            qApp->removeEventFilter(m_watch);
    }

    // The part a digit begins a date with: typed over the whole text (a box the program's own focus
    // move entered) or before it (a click at its start), the day; typed over a part, that part.
    std::optional<TypedDate::Part> FirstPartTyped() const {
        QLineEdit* edit = Edit();
        if (edit == nullptr || m_box->displayFormat() != TypedFormat)
            return std::nullopt;
        if (!edit->hasSelectedText())
            return edit->cursorPosition() == 0 ? std::optional(TypedDate::Day) : std::nullopt;
        if (edit->selectedText() == edit->text())
            return TypedDate::Day;
        const int part = m_box->currentSectionIndex();
        if (part < 0 || part > TypedDate::Year ||
            edit->selectedText() != m_box->sectionText(m_box->currentSection()))
            return std::nullopt;
        return TypedDate::Part(part);
    }

    // A digit where the caret stands inside a part: the box's own typing. A dot after a part it
    // found full only ends that part.
    bool TypeIntoPart(QKeyEvent* key) {
        const int part = m_box->currentSectionIndex();
        static_cast<QObject*>(m_box)->event(key);
        m_movedOn = m_box->currentSectionIndex() != part;
        return true;
    }

    void BeginTyping(TypedDate::Part first) {
        QLineEdit* edit = Edit();
        m_typing = true;
        m_typed = TypedDate(first);
        // The text shown is what is typed, not a date the box would correct as it goes.
        m_validator = edit->validator();
        edit->setValidator(nullptr);
    }

    void EndTyping() {
        m_typing = false;
        m_typed = TypedDate();
        if (QLineEdit* edit = Edit())
            edit->setValidator(m_validator);
    }

    // The typing goes on until the operator is done with it (a correction after a whole year too).
    template <class Keys> void Type(const Keys& keys) {
        m_typed.Add(keys);
        Show();
    }

    void TakeBack() {
        m_typed.TakeBack();
        if (!m_typed.IsEmpty()) {
            Show();
            return;
        }
        const TypedDate::Part first = m_typed.First();
        TakeBackTyping();
        m_box->setSelectedSection(SectionOf(first));
    }

    // The parts typed as typed, the others as the box showed them; the caret where the next digit
    // goes, over the box's part when none of it is typed yet. Keys that are no date are shown as
    // typed, after the parts before them.
    void Show() {
        const QDate shown = m_box->date();
        QString parts[3] = {shown.toString(u"dd"_s), shown.toString(u"MM"_s), shown.toString(u"yyyy"_s)};
        QLineEdit* edit = Edit();
        const QSignalBlocker quiet(edit);
        if (m_typed.IsNotADate()) {
            QString text;
            for (int part = 0; part < m_typed.First(); ++part)
                text += parts[part] + u'.';
            edit->setText(text + m_typed.Keys());
            edit->setCursorPosition(int(edit->text().size()));
            return;
        }
        const TypedDate::Part current = m_typed.Current();
        for (const TypedDate::Part part : {TypedDate::Day, TypedDate::Month}) {
            if (part >= m_typed.First() && part < current)
                parts[part] = m_typed.Digits(part).rightJustified(2, u'0');
        }
        if (!m_typed.Digits(current).isEmpty())
            parts[current] = m_typed.Digits(current);
        int start = 0;
        for (int part = 0; part < current; ++part)
            start += int(parts[part].size()) + 1;
        edit->setText(parts[0] + u'.' + parts[1] + u'.' + parts[2]);
        if (m_typed.Digits(current).isEmpty())
            edit->setSelection(start, int(parts[current].size()));
        else
            edit->setCursorPosition(start + int(parts[current].size()));
    }

    // Ends the typing with the date read: true when the box took it. Otherwise the box keeps its
    // date (selected while the keyboard stays in it) and a balloon tells why.
    bool Finish(bool keyboardStays) {
        if (!m_typing)
            return true;
        const TypedDate typed = m_typed;
        const TypedDate::Reading reading = typed.Read(m_box->date());
        const QString refusal = Refusal(typed, reading, m_box);
        EndTyping();
        if (refusal.isEmpty() && !m_box->keyboardTracking()) {
            // A box that takes its date when the operator leaves it shows the date typed, and takes
            // it (telling it once) by Enter, by the next key or click, or as the keyboard leaves.
            m_pending = reading.date;
            QLineEdit* edit = Edit();
            // Quiet: a caret moved to another part would make the box take the text at once.
            const QSignalBlocker quiet(edit);
            edit->setText(reading.date.toString(TypedFormat));
            m_box->setSelectedSection(SectionOf(typed.Current()));
            return true;
        } else {
            // The box shows its date again; it tells a change only when the date is another.
            m_setting = true;
            m_box->setDate(refusal.isEmpty() ? reading.date : m_box->date());
            m_setting = false;
        }
        if (refusal.isEmpty()) {
            m_box->setSelectedSection(SectionOf(typed.Current()));
            return true;
        }
        if (keyboardStays)
            m_box->selectAll();
        ShowBalloonAtWindow(u"Недопустима дата"_s, refusal, QPointer<QWidget>(m_box));
        return false;
    }

    // The date typed into a box that takes its date when the operator leaves it.
    void TakePending() {
        if (const std::optional<QDate> date = std::exchange(m_pending, std::nullopt)) {
            m_setting = true;
            m_box->setDate(*date);
            m_setting = false;
        }
    }

    // Esc, or Backspace over the first key: the box shows its date as before.
    void TakeBackTyping() {
        EndTyping();
        m_setting = true;
        m_box->setDate(m_box->date());
        m_setting = false;
        m_box->selectAll();
    }

    QLineEdit* Edit() const { return m_box->findChild<QLineEdit*>(); }

    QDateTimeEdit* m_box;
    EventWatch* m_watch;
    // The program's events are watched.
    bool m_watching = false;
    // A date being typed.
    bool m_typing = false;
    TypedDate m_typed;
    // A date typed into a box without keyboard tracking, shown and not taken yet.
    std::optional<QDate> m_pending;
    QPointer<const QValidator> m_validator;
    // The box's date is being set from here.
    bool m_setting = false;
    // The last digit typed into a part filled it and the box went to the next one.
    bool m_movedOn = false;
    // The key whose shortcut check ended the typing with a date not taken: its press is dropped.
    int m_droppedKey = 0;
};

} // namespace

void InstallDateTyping(QDateTimeEdit* box) {
    box->installEventFilter(new DateTyping(box));
}
