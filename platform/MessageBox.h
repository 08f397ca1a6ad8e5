#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Buttons, icons and answers of a message box, with fixed values,
// so that "Yes/No with the question icon" reads the same in every caller.
namespace mb {
enum Flags : unsigned {
    Ok = 0x0,
    OkCancel = 0x1,
    AbortRetryIgnore = 0x2,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    RetryCancel = 0x5,
    ButtonsMask = 0xF,
    IconError = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
    IconMask = 0xF0,
    DefButton1 = 0x000,
    DefButton2 = 0x100,
    DefButton3 = 0x200,
    DefButtonMask = 0xF00,
};
enum Answer : int { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };
} // namespace mb

// What the operator is asked or told; every message box, task dialog and balloon of the
// program is described by one of these before it is shown.
struct BVPLATFORM_EXPORT UserMessage {
    enum class Kind { MessageBox, TaskDialog, Balloon };
    Kind kind = Kind::MessageBox;
    QString caption;
    QString text;
    unsigned flags = mb::Ok; // buttons, icon and default button (mb::Flags)

    // Task dialogs only: `caption` is the title, `text` the content and `flags` the icon. A
    // balloon's `caption` is its title. (Each has an initialiser, so that the short brace form
    // {kind, caption, text, flags} stays complete.)
    QString instruction{};    // the main instruction
    QList<int> buttons{};     // the common buttons' answers (mb::Answer), in order
    QList<int> linkIds{};     // the command links' answers, in order,
    QStringList links{};      // and their texts: the link's line, then "\n" and its note
    QString expandedText{};   // the text shown on request
    QString collapsedLabel{}; // its toggle's label while hidden
    QString expandedLabel{};  // and while shown
    QString footer{};
    QString verification{};           // the verification box's text
    bool verificationChecked = false; // and its state when the dialog opens
};

// Shows the message box and returns the operator's answer (mb::Answer). An empty caption
// means the program's name, "Brinvastel". Called off the GUI thread (and with no hook), it never
// waits: the box is shown on the GUI thread later and the default button's answer is returned.
BVPLATFORM_EXPORT int ShowMessageBox(const QString& text, unsigned flags = mb::Ok,
                                     const QString& caption = {});

// Tests install a hook: every message is then handed to it instead of being shown, and the
// hook's answer is returned to the caller. Returns the previous hook.
using UserMessageHook = std::function<int(const UserMessage&)>;
BVPLATFORM_EXPORT UserMessageHook SetUserMessageHook(UserMessageHook hook);
// True (and the answer filled) when a hook took the message; shared by the dialogs that
// describe themselves as a UserMessage (task dialogs, balloons).
BVPLATFORM_EXPORT bool DeliverToUserMessageHook(const UserMessage& message, int* answer);
// The answer of the default button the flags name (DefButton1..3 over the buttons); what a
// message box answers when nobody can be asked.
BVPLATFORM_EXPORT int DefaultAnswer(unsigned flags);
