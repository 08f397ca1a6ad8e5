#pragma once

#include "tests/support/DialogDriving.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

// Waits until a print preview shown on screen has settled: its page fitted to the width (taller
// than the window, so the page scrolls) and shown from the top, which a queued call does after
// the preview's own refit. True at once for a dialog without a page view.
[[nodiscard]] inline bool WaitForPreviewAtPageTop(QDialog& dialog) {
    auto* pages = dialog.findChild<QGraphicsView*>();
    if (pages == nullptr)
        return true;
    return WaitUntil([pages] {
        const QScrollBar* bar = pages->verticalScrollBar();
        return bar->maximum() > bar->minimum() && bar->value() == bar->minimum();
    });
}

// Shows a dialog of the print path and waits until it has the keyboard itself. (A window over
// another of the program counts as active as soon as the one below is, before keys reach it.)
[[nodiscard]] inline bool ShowWithTheKeyboard(QDialog& dialog) {
    dialog.show();
    return WaitUntil([&dialog] {
        if (QApplication::activeWindow() == &dialog)
            return true;
        dialog.activateWindow();
        return false;
    });
}

// The widget of the dialog that has the keyboard; the dialog itself when none of its own has.
inline QWidget* KeyboardIn(QDialog& dialog) {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && focused->window() == &dialog ? focused : &dialog;
}

// Works a print dialog by keys as the operator does: shows it, gives the printer list the
// keyboard, chooses its last entry (the PDF file) with End, types `path` into the file name box
// unless it is empty (then the proposed file stays), and presses Enter. `proposed` gets the file
// name the dialog proposed. Answers the dialog's result (Rejected while it stays open).
inline int ChoosePdfFileInPrintDialog(QDialog& dialog, const QString& path, QString* proposed) {
    if (!ShowWithTheKeyboard(dialog)) {
        ADD_FAILURE() << "the print dialog did not get the keyboard";
        return int(QDialog::Rejected);
    }
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (printers == nullptr || fileName == nullptr) {
        ADD_FAILURE() << "no printer list or file name box";
        return int(QDialog::Rejected);
    }
    printers->setFocus();
    QTest::keyClick(printers, Qt::Key_End);
    *proposed = fileName->text();
    if (!path.isEmpty())
        Retype(fileName, path);
    QTest::keyClick(KeyboardIn(dialog), Qt::Key_Return);
    const int result = dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
    dialog.hide();
    return result;
}

// Shows a print preview and presses Ctrl+P in it. Answers its result (Rejected while it stays
// open); `stayedOpen`, when given, tells whether it did.
inline int PressCtrlPInPreview(QDialog& preview, bool* stayedOpen = nullptr) {
    if (!ShowWithTheKeyboard(preview)) {
        ADD_FAILURE() << "the preview did not get the keyboard";
        return int(QDialog::Rejected);
    }
    QTest::keyClick(KeyboardIn(preview), Qt::Key_P, Qt::ControlModifier);
    const bool open = preview.isVisible();
    if (stayedOpen != nullptr)
        *stayedOpen = open;
    const int result = open ? int(QDialog::Rejected) : preview.result();
    preview.hide();
    return result;
}
