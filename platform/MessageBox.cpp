#include "platform/MessageBox.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>
#include <cstdio>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

std::mutex g_hookMutex;
UserMessageHook g_hook;

UserMessageHook CurrentHook() {
    std::lock_guard lock(g_hookMutex);
    return g_hook;
}

// The answers of the buttons, left to right, as the flags ask for them.
QList<int> ButtonAnswers(unsigned flags) {
    switch (flags & mb::ButtonsMask) {
    case mb::OkCancel:
        return {mb::IdOk, mb::IdCancel};
    case mb::AbortRetryIgnore:
        return {mb::IdAbort, mb::IdRetry, mb::IdIgnore};
    case mb::YesNoCancel:
        return {mb::IdYes, mb::IdNo, mb::IdCancel};
    case mb::YesNo:
        return {mb::IdYes, mb::IdNo};
    case mb::RetryCancel:
        return {mb::IdRetry, mb::IdCancel};
    default:
        return {mb::IdOk};
    }
}

QMessageBox::StandardButton StandardButtonFor(int answer) {
    switch (answer) {
    case mb::IdCancel:
        return QMessageBox::Cancel;
    case mb::IdAbort:
        return QMessageBox::Abort;
    case mb::IdRetry:
        return QMessageBox::Retry;
    case mb::IdIgnore:
        return QMessageBox::Ignore;
    case mb::IdYes:
        return QMessageBox::Yes;
    case mb::IdNo:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(unsigned flags) {
    switch (flags & mb::IconMask) {
    case mb::IconError:
        return QMessageBox::Critical;
    case mb::IconQuestion:
        return QMessageBox::Question;
    case mb::IconWarning:
        return QMessageBox::Warning;
    case mb::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Fills the box with the message's icon, text and buttons, the buttons in the order of
// ButtonAnswers(); must be called on the GUI thread.
QList<QAbstractButton*> SetUpMessageBox(QMessageBox& box, const UserMessage& message) {
    box.setIcon(IconFor(message.flags));
    box.setWindowTitle(message.caption);
    box.setText(message.text);
    const QList<int> answers = ButtonAnswers(message.flags);
    QList<QAbstractButton*> buttons;
    for (int answer : answers)
        buttons.append(box.addButton(StandardButtonFor(answer)));
    box.setDefaultButton(
        qobject_cast<QPushButton*>(buttons.value(answers.indexOf(DefaultAnswer(message.flags)))));
    return buttons;
}

// Runs the real dialog and gives the operator's answer; must be called on the GUI thread.
int ExecMessageBox(const UserMessage& message) {
    QMessageBox box(QApplication::activeWindow());
    const QList<QAbstractButton*> buttons = SetUpMessageBox(box, message);
    box.exec();
    const QList<int> answers = ButtonAnswers(message.flags);
    const int index = buttons.indexOf(box.clickedButton());
    if (index >= 0)
        return answers.at(index);
    // Closed without a button: the way out a box offers is Cancel, or its only button.
    return answers.contains(mb::IdCancel) ? int(mb::IdCancel) : answers.last();
}

// Shows the box without waiting for it; it deletes itself when closed. GUI thread only.
void ShowLater(const UserMessage& message) {
    auto* box = new QMessageBox(QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    SetUpMessageBox(*box, message);
    box->open();
}

} // namespace

int DefaultAnswer(unsigned flags) {
    const QList<int> answers = ButtonAnswers(flags);
    const qsizetype index = (flags & mb::DefButtonMask) >> 8;
    // A default beyond the last button falls back to the first.
    return index < answers.size() ? answers.at(index) : answers.first();
}

UserMessageHook SetUserMessageHook(UserMessageHook hook) {
    std::lock_guard lock(g_hookMutex);
    std::swap(g_hook, hook);
    return hook;
}

bool DeliverToUserMessageHook(const UserMessage& message, int* answer) {
    // Called outside the lock: a hook may itself show or record further messages.
    const UserMessageHook hook = CurrentHook();
    if (!hook)
        return false;
    const int result = hook(message);
    if (answer)
        *answer = result;
    return true;
}

int ShowMessageBox(const QString& text, unsigned flags, const QString& caption) {
    UserMessage message;
    message.kind = UserMessage::Kind::MessageBox;
    message.caption = caption.isEmpty() ? u"Brinvastel"_s : caption;
    message.text = text;
    message.flags = flags;

    int answer = 0;
    if (DeliverToUserMessageHook(message, &answer))
        return answer;

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        // Nobody to ask: say it on stderr and take the default button.
        std::fprintf(stderr, "%s: %s\n", qPrintable(message.caption), qPrintable(message.text));
        return DefaultAnswer(flags);
    }
    if (QThread::currentThread() == app->thread())
        return ExecMessageBox(message);
    // Widgets live on the GUI thread only, and a worker must never wait for it: workers report
    // through the UI thread, which may be joining this very worker, and a box the worker waits for
    // would then never be shown. The box is left to the GUI thread to show when it can, without
    // anyone waiting for its answer; the worker goes on with the default button's.
    QMetaObject::invokeMethod(
        app, [message] { ShowLater(message); }, Qt::QueuedConnection);
    return DefaultAnswer(flags);
}
