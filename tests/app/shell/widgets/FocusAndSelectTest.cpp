#include "app/shell/widgets/FocusAndSelect.h"

#include "helperfunc/CNumericEdit.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A box of each kind the program moves the keyboard into, holding a proposed value: after the
// move the value is selected, so the text typed next replaces it, as after Tab.
struct BoxCase {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    std::function<QString(QWidget* box)> text;
};

QLineEdit* EditOf(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        return spin->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(box);
}

const BoxCase kBoxes[] = {
    {"line edit",
     [](QWidget* parent) {
         auto* box = new QLineEdit(u"бр"_s, parent);
         box->setCursorPosition(2);
         return box;
     },
     [](QWidget* box) { return EditOf(box)->text(); }},
    {"numeric edit",
     [](QWidget* parent) {
         auto* box = new CNumericEdit(parent);
         box->setText(u"12"_s);
         return box;
     },
     [](QWidget* box) { return EditOf(box)->text(); }},
    {"editable combo box",
     [](QWidget* parent) {
         auto* box = new QComboBox(parent);
         box->setEditable(true);
         box->addItems({u"бр"_s, u"кг"_s});
         box->setCurrentText(u"бр"_s);
         return box;
     },
     [](QWidget* box) { return qobject_cast<QComboBox*>(box)->currentText(); }},
    {"spin box",
     [](QWidget* parent) {
         auto* box = new QSpinBox(parent);
         box->setRange(0, 9999);
         box->setValue(12);
         return box;
     },
     [](QWidget* box) { return EditOf(box)->text(); }},
};

void TypeIntoFocus(const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

} // namespace

TEST(FocusAndSelectTest, AMoveIntoABoxSelectsItsValueSoTypingReplacesIt) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        layout->addWidget(before);
        QWidget* box = c.make(&window);
        layout->addWidget(box);

        // Moved into while the window is active.
        window.show();
        ASSERT_TRUE(WaitForActive(&window));
        before->setFocus();
        FocusAndSelectAll(box);
        TypeIntoFocus(u"7"_s);
        EXPECT_EQ(c.text(box), u"7"_s);

        // Moved into while another window (a picker) is active; the keys come once it has closed.
        if (auto* spin = qobject_cast<QSpinBox*>(box))
            spin->setValue(34);
        else
            EditOf(box)->setText(u"34"_s);
        EditOf(box)->end(false);
        before->setFocus();
        {
            QDialog picker;
            picker.show();
            picker.activateWindow();
            ASSERT_TRUE(WaitForActive(&picker));
            FocusAndSelectAll(box);
        }
        window.activateWindow();
        ASSERT_TRUE(WaitForActive(&window));
        TypeIntoFocus(u"5"_s);
        EXPECT_EQ(c.text(box), u"5"_s);

        // No move: the box that holds the keyboard keeps its caret, so typing goes on.
        FocusAndSelectAll(box);
        TypeIntoFocus(u"6"_s);
        EXPECT_EQ(c.text(box), u"56"_s);
    }
}
