#pragma once

#include <QPlainTextEdit>

// The description box of the item and recipe cards: several lines of at most 500 characters, with
// the grey cue that explains its keys. Enter is the card's own Enter (its default button), as in
// every other box of the card; Ctrl+Enter starts a new line; Tab moves on to the next control.
class ItemDescriptionBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int MaxLength = 500;

    explicit ItemDescriptionBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CutToMaxLength();
};
