/*
 * Builds a framed row of numeric box, OK and cancel, but sets the box up only in OnInitDialog,
 * which DoModal runs just before exec. SetLabel, UseFiveDecimals and CheckStoredColumn therefore
 * take effect only when called before DoModal. While the prompt is open, each text change copies
 * the box's text into m_text and, in number mode, its value into m_value; GetText, GetValue and
 * GetFigure read these afterwards. accept can refuse to close through the storable-number check.
 * An event filter on the box drops its selection once for a search prompt of icon choice 1.
 */
#include "app/shell/widgets/CEditValueDlg.h"

#include "app/data/ShownFigure.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int SearchIconSize = 16;

// The search prompt's magnifier, drawn: blue for icon choice 1, else green.
QIcon SearchIcon(int iconChoice) {
    QPixmap pixmap(SearchIconSize, SearchIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = iconChoice == 1 ? QColor(30, 90, 170) : QColor(40, 130, 60);
    painter.setPen(QPen(colour, 2));
    // The ring fills the upper left of the 16-pixel pixmap, and a 3-pixel round-capped handle runs
    // from (10,10) to (14,14).
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
    return QIcon(pixmap);
}

} // namespace

CEditValueDlg::CEditValueDlg(int textMode, const double& value, const QString& initialText, int searchMode,
                             int iconChoice, int precision, int allowNegative, QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent(), Qt::Dialog | Qt::FramelessWindowHint), m_value(value),
      m_text(initialText), m_textMode(textMode), m_searchMode(searchMode), m_edit(nullptr),
      m_iconChoice(iconChoice), m_precision(precision), m_allowNegative(allowNegative) {
    // Without a caption bar a frame shows where the window ends.
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_edit = new CNumericEdit(frame);
    m_edit->setMinimumWidth(220);
    m_ok = new QPushButton(u"OK"_s, frame);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(u"Отказ"_s, frame);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(m_edit, 1);
    row->addWidget(m_ok);
    row->addWidget(cancel);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &CEditValueDlg::OnChangeValue);
    m_edit->installEventFilter(this);
}

void CEditValueDlg::SetLabel(const QString& label) {
    m_label = label;
}

void CEditValueDlg::UseFiveDecimals() {
    m_precision = 5;
}

void CEditValueDlg::CheckStoredColumn(int decimals) {
    m_storedColumnDecimals = decimals;
}

void CEditValueDlg::accept() {
    // Only number mode with a column set by CheckStoredColumn is checked; a failed check returns
    // without closing, so the prompt stays open.
    if (!m_textMode && m_storedColumnDecimals >= 0 &&
        !CheckStorableNumbers({{m_edit, m_value, m_storedColumnDecimals}}))
        return;
    QDialog::accept();
}

int CEditValueDlg::DoModal() {
    OnInitDialog();
    // exec's result maps onto the message-box answers, so any close other than accept, Escape
    // included, gives IdCancel.
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

QString CEditValueDlg::GetText() const {
    return m_textMode ? m_text : QString();
}

double CEditValueDlg::GetValue() const {
    return m_textMode ? 0.0 : m_value;
}

double CEditValueDlg::GetFigure(double stored) const {
    if (m_textMode)
        return 0.0;
    // A negative precision (no limit) rounds to 5 decimals. m_openedText lets ShownFigure tell an
    // untouched box from an edited one.
    return ShownFigure(stored, m_openedText).From(m_edit->text(), m_precision >= 0 ? m_precision : 5);
}

void CEditValueDlg::OnInitDialog() {
    // A search box is left-aligned, every other one right-aligned.
    m_edit->setAlignment(m_searchMode ? Qt::AlignLeft : Qt::AlignRight);
    if (m_textMode) {
        m_edit->SetAllowText(1, 1);
        m_edit->setText(m_text);
    } else {
        m_edit->SetAllowText(0, 1);
        // The minus sign is allowed first and then withdrawn only when allowNegative is exactly 0;
        // any other value keeps it.
        m_edit->SetAllowNegative(1);
        if (m_precision >= 0)
            m_edit->SetMaxPrecision(1, m_precision);
        if (m_allowNegative == 0)
            m_edit->SetAllowNegative(0);
        // Without an initial text, the value is shown through RoundNumberAsStr at 5 decimals.
        m_edit->setText(m_text.isEmpty() ? RoundNumberAsStr(m_value, 5, 0) : m_text);
    }
    // setText has already emitted textChanged for a changed text, so m_text and m_value now match
    // the box, and the opened text is taken from the box after that.
    m_openedText = m_edit->text();
    m_ok->setText(m_searchMode ? u"Търси"_s : u"OK"_s);

    m_edit->SetPrefix(m_label, 0, 0);
    if (m_searchMode) {
        m_edit->SetPrefix(m_label, 1, 1);
        m_icon = SearchIcon(m_iconChoice);
        m_edit->SetIcon(m_icon, SearchIconSize, SearchIconSize, 0);
    }
    // The flag is set before FocusAndSelectAll, so the focus that call gives can already be
    // filtered.
    m_clearSelectionOnFocus = m_searchMode && m_iconChoice == 1;
    FocusAndSelectAll(m_edit);
}

void CEditValueDlg::OnChangeValue() {
    // The box's text, not the signal's: the box may have put "0" in place of the text just emitted.
    m_text = m_edit->text();
    if (!m_textMode)
        m_value = CNumericEdit::ValueOf(m_text);
}

bool CEditValueDlg::eventFilter(QObject* watched, QEvent* event) {
    // A focus-in before the window is active does not clear the flag, so the flag lasts until the
    // box gets the focus in the active window. Clearing it here leaves later focus-ins with the
    // box's usual selection.
    if (watched == m_edit && event->type() == QEvent::FocusIn && m_clearSelectionOnFocus &&
        isActiveWindow()) {
        m_clearSelectionOnFocus = false;
        // The box takes the focus again when the window becomes active; the selection is dropped after
        // the box has made it on that last focus, and the caret stays at the end.
        QMetaObject::invokeMethod(
            this, [this] { m_edit->deselect(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}
