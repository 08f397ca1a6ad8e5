#pragma once

#include "platform/MessageBox.h"
#include "platform/PlatformExport.h"

#include <QString>

class QWidget;

// A question with more to say than a message box: a title, a main instruction, the content under it,
// an icon, command links (each a line of text and an optional note after "\n"), common buttons, a
// text shown on request under a toggle with two labels, a footer and a verification box. Like every
// message of the program it is first offered to the message hook (as a UserMessage of kind
// TaskDialog), so tests record it and choose the answer.
class BVPLATFORM_EXPORT TaskDialog {
public:
    // The common buttons, to be combined; each answers its mb::Answer.
    enum CommonButton : unsigned { OkButton = 0x1, YesButton = 0x2, NoButton = 0x4, CancelButton = 0x8 };
    // A hook adds one of these to the id it chooses to tick or clear the verification box; without
    // either the box keeps the state it opened with.
    static constexpr int AnswerVerificationChecked = 0x10000000;
    static constexpr int AnswerVerificationCleared = 0x20000000;

    // The window's title; empty means the program's name, "Brinvastel".
    void SetTitle(const QString& title);
    void SetMainInstruction(const QString& text);
    void SetContent(const QString& text);
    // One of mb::IconInformation, mb::IconWarning, mb::IconError, mb::IconQuestion; 0 shows none.
    void SetIcon(unsigned icon);
    // The common buttons shown (CommonButton flags), ordered OK, Yes, No, Cancel.
    void SetCommonButtons(unsigned buttons);
    // Adds a command link answering `id`: the text's first line, under it the rest as its note.
    void AddCommandLink(int id, const QString& text);
    // The command link highlighted when the dialog opens, which Enter takes (none: the first).
    void SetDefaultLink(int id) { m_defaultLink = id; }
    // The text hidden under a toggle, labelled `collapsedLabel` while hidden and `expandedLabel` while
    // shown.
    void SetExpandedInformation(const QString& text, const QString& collapsedLabel,
                                const QString& expandedLabel);
    void SetFooter(const QString& text);
    // The verification box's text and whether it opens ticked; an empty text shows no box.
    void SetVerification(const QString& text, bool checked);

    // Asks the operator (or the hook) and returns the chosen command link's id or the chosen common
    // button's mb::Answer; closing the dialog, or an answer the dialog does not offer, gives
    // mb::IdCancel. Off the GUI thread nobody can be asked, and the answer is mb::IdCancel.
    int DoModal(QWidget* parent = nullptr);
    // The verification box's state when DoModal returned (before it: the initial state).
    bool IsVerificationChecked() const { return m_verificationChecked; }
    // The dialog as the hook receives it.
    const UserMessage& Message() const { return m_message; }

private:
    // Every id the dialog offers: its buttons' and its links'.
    bool Offers(int id) const;
    int ShowDialog(QWidget* parent);

    UserMessage m_message{UserMessage::Kind::TaskDialog, {}, {}, mb::Ok};
    bool m_verificationChecked = false;
    int m_defaultLink = 0;
};
