/*
 * Builds a dialog by filling m_message through the setters; DoModal then answers with the id of
 * the chosen common button or command link. DeliverToUserMessageHook gets the message first. The
 * answer it gives may carry verification bits, which update m_verificationChecked and are then
 * masked off, and any id the dialog does not offer becomes Cancel. Without that path, a
 * QApplication and its own thread are needed; elsewhere the caption and instruction go to stderr
 * and Cancel is returned. ShowDialog lays out the icon, texts, links, collapsible details,
 * verification box, buttons and footer, and each click records its id and accepts the dialog.
 */
#include "platform/TaskDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int IconSize = 32;

// Ties each common-button flag to the answer id it returns and the Qt button shown for it.
struct CommonButtonInfo {
    TaskDialog::CommonButton flag;
    int answer;
    QDialogButtonBox::StandardButton standard;
};

// This order fixes both the order of ids in m_message.buttons and the order the buttons are added
// to the box; flags not listed here are ignored.
constexpr CommonButtonInfo CommonButtons[] = {
    {TaskDialog::OkButton, mb::IdOk, QDialogButtonBox::Ok},
    {TaskDialog::YesButton, mb::IdYes, QDialogButtonBox::Yes},
    {TaskDialog::NoButton, mb::IdNo, QDialogButtonBox::No},
    {TaskDialog::CancelButton, mb::IdCancel, QDialogButtonBox::Cancel},
};

QStyle::StandardPixmap PixmapFor(unsigned icon) {
    // Only the icon bits count; any other value gives the information pixmap.
    switch (icon & mb::IconMask) {
    case mb::IconError:
        return QStyle::SP_MessageBoxCritical;
    case mb::IconQuestion:
        return QStyle::SP_MessageBoxQuestion;
    case mb::IconWarning:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text, so characters that look like markup are shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

void TaskDialog::SetTitle(const QString& title) {
    m_message.caption = title;
}

void TaskDialog::SetMainInstruction(const QString& text) {
    m_message.instruction = text;
}

void TaskDialog::SetContent(const QString& text) {
    m_message.text = text;
}

void TaskDialog::SetIcon(unsigned icon) {
    // Replaces all flags with the icon bits alone; bits outside IconMask are dropped.
    m_message.flags = icon & mb::IconMask;
}

void TaskDialog::SetCommonButtons(unsigned buttons) {
    // Rebuilt on each call, so a later call replaces the set rather than adding to it; for
    // example, Yes|No gives {IdYes, IdNo} in table order.
    m_message.buttons.clear();
    for (const CommonButtonInfo& button : CommonButtons)
        if (buttons & button.flag)
            m_message.buttons.append(button.answer);
}

void TaskDialog::AddCommandLink(int id, const QString& text) {
    // linkIds and links grow together, so index i of one matches index i of the other, which
    // ShowDialog relies on.
    m_message.linkIds.append(id);
    m_message.links.append(text);
}

void TaskDialog::SetExpandedInformation(const QString& text, const QString& collapsedLabel,
                                        const QString& expandedLabel) {
    m_message.expandedText = text;
    m_message.collapsedLabel = collapsedLabel;
    m_message.expandedLabel = expandedLabel;
}

void TaskDialog::SetFooter(const QString& text) {
    m_message.footer = text;
}

void TaskDialog::SetVerification(const QString& text, bool checked) {
    m_message.verification = text;
    m_message.verificationChecked = checked;
    m_verificationChecked = checked;
}

bool TaskDialog::Offers(int id) const {
    // Used to turn any answer that is neither a common button's id nor a link's id into Cancel.
    return m_message.buttons.contains(id) || m_message.linkIds.contains(id);
}

int TaskDialog::DoModal(QWidget* parent) {
    // The default caption also heads the stderr line.
    if (m_message.caption.isEmpty())
        m_message.caption = u"Brinvastel"_s;
    // Reset to the requested state so that a result from an earlier run does not carry into this
    // one.
    m_verificationChecked = m_message.verificationChecked;

    int answer = 0;
    if (DeliverToUserMessageHook(m_message, &answer)) {
        if (!m_message.verification.isEmpty()) {
            // The bits change the state only when the message has a box; for example, IdYes |
            // AnswerVerificationChecked sets it and the answer is IdYes.
            if (answer & AnswerVerificationChecked)
                m_verificationChecked = true;
            else if (answer & AnswerVerificationCleared)
                m_verificationChecked = false;
        }
        answer &= ~(AnswerVerificationChecked | AnswerVerificationCleared);
        return Offers(answer) ? answer : int(mb::IdCancel);
    }

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Widgets may only be made on the QApplication's thread, so a non-widget application or any
    // other thread takes the path below.
    if (!app || QThread::currentThread() != app->thread()) {
        // A question nobody can answer is declined rather than taken as consent.
        std::fprintf(stderr, "%s: %s\n", qPrintable(m_message.caption), qPrintable(m_message.instruction));
        return mb::IdCancel;
    }
    return ShowDialog(parent ? parent : QApplication::activeWindow());
}

int TaskDialog::ShowDialog(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(m_message.caption);
    auto* layout = new QVBoxLayout(&dialog);
    // Stays Cancel unless a button or link handler calls choose before the dialog closes.
    int chosen = mb::IdCancel;
    // Holds references to the dialog and chosen; both outlive every handler, because exec()
    // returns before they go out of scope.
    const auto choose = [&dialog, &chosen](int id) {
        chosen = id;
        dialog.accept();
    };

    auto* head = new QHBoxLayout;
    if (m_message.flags & mb::IconMask) {
        auto* icon = new QLabel(&dialog);
        icon->setPixmap(dialog.style()->standardIcon(PixmapFor(m_message.flags)).pixmap(IconSize, IconSize));
        icon->setAlignment(Qt::AlignTop);
        head->addWidget(icon);
    }
    auto* texts = new QVBoxLayout;
    if (!m_message.instruction.isEmpty()) {
        QLabel* instruction = WrappedLabel(m_message.instruction, &dialog);
        QFont font = instruction->font();
        // The instruction stands out by being a quarter larger and coloured.
        font.setPointSizeF(font.pointSizeF() * 1.25);
        instruction->setFont(font);
        QPalette palette = instruction->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 51, 153));
        instruction->setPalette(palette);
        texts->addWidget(instruction);
    }
    if (!m_message.text.isEmpty())
        texts->addWidget(WrappedLabel(m_message.text, &dialog));
    QLabel* expanded = nullptr;
    if (!m_message.expandedText.isEmpty()) {
        expanded = WrappedLabel(m_message.expandedText, &dialog);
        expanded->hide();
        texts->addWidget(expanded);
    }
    head->addLayout(texts, 1);
    layout->addLayout(head);

    for (qsizetype i = 0; i < m_message.links.size(); ++i) {
        const QString& text = m_message.links.at(i);
        // The text splits at its first newline into a caption and a description; for example,
        // "Save\nKeep changes" gives the caption Save and the description Keep changes. With no
        // newline, left(-1) keeps the whole text.
        const qsizetype lineEnd = text.indexOf(u'\n');
        auto* link = new QCommandLinkButton(text.left(lineEnd), &dialog);
        if (lineEnd >= 0)
            link->setDescription(text.mid(lineEnd + 1));
        // Enter takes the highlighted link; the default link (else the first) is highlighted when
        // the dialog opens.
        link->setAutoDefault(true);
        const int id = m_message.linkIds.at(i);
        // When m_defaultLink names an offered link, that link gets the focus; otherwise the first
        // link does. Only one link matches, so no later call moves the focus away.
        if (m_message.linkIds.contains(m_defaultLink) ? id == m_defaultLink : i == 0)
            link->setFocus();
        QObject::connect(link, &QCommandLinkButton::clicked, &dialog, [choose, id] { choose(id); });
        layout->addWidget(link);
    }

    auto* bottom = new QHBoxLayout;
    if (expanded) {
        auto* toggle = new QToolButton(&dialog);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(Qt::DownArrow);
        toggle->setAutoRaise(true);
        toggle->setText(m_message.collapsedLabel);
        // Copied into the handler, which switches the detail's visibility, the arrow and the label
        // together on each click.
        const QString collapsedLabel = m_message.collapsedLabel;
        const QString expandedLabel = m_message.expandedLabel;
        QObject::connect(toggle, &QToolButton::clicked, &dialog, [=] {
            const bool show = expanded->isHidden();
            expanded->setVisible(show);
            toggle->setArrowType(show ? Qt::UpArrow : Qt::DownArrow);
            toggle->setText(show ? expandedLabel : collapsedLabel);
        });
        bottom->addWidget(toggle);
    }
    QCheckBox* verification = nullptr;
    if (!m_message.verification.isEmpty()) {
        verification = new QCheckBox(m_message.verification, &dialog);
        verification->setChecked(m_message.verificationChecked);
        bottom->addWidget(verification);
    }
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(&dialog);
    for (const CommonButtonInfo& info : CommonButtons) {
        // Only the buttons asked for appear, in the table's order whatever order the flags were
        // given in.
        if (!m_message.buttons.contains(info.answer))
            continue;
        QPushButton* button = buttons->addButton(info.standard);
        const int answer = info.answer;
        QObject::connect(button, &QPushButton::clicked, &dialog, [choose, answer] { choose(answer); });
    }
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    if (!m_message.footer.isEmpty()) {
        auto* line = new QFrame(&dialog);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
        layout->addWidget(WrappedLabel(m_message.footer, &dialog));
    }

    // Escape and the window's close box leave `chosen` at Cancel.
    dialog.exec();
    // The box's final state is kept even when the dialog was cancelled.
    if (verification)
        m_verificationChecked = verification->isChecked();
    return chosen;
}
