#include "app/shell/widgets/ChildSignals.h"
#include "tests/support/Waiting.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window that silences its widgets as it goes, as the views and dialogs do.
class GoingWindow : public QWidget {
public:
    ~GoingWindow() override { SilenceChildSignals(this); }
};

// The window goes while shown with the keyboard in a box nested in a frame: the box loses the
// keyboard as the window is hidden and deleted, and no handler hears of it; that it went is still
// told.
TEST(ChildSignalsTest, AGoingWindowsBoxesSignalNothingButTheirEnd) {
    auto* window = new GoingWindow;
    auto* frame = new QWidget(window);
    auto* box = new QLineEdit(frame);
    (new QVBoxLayout(frame))->addWidget(box);
    (new QVBoxLayout(window))->addWidget(frame);
    window->show();
    ASSERT_TRUE(WaitForActive(window));
    box->setFocus();
    QTest::keyClicks(box, u"12"_s);
    ASSERT_TRUE(box->hasFocus());

    int finished = 0;
    int gone = 0;
    QObject::connect(box, &QLineEdit::editingFinished, [&finished] { ++finished; });
    QObject::connect(box, &QObject::destroyed, [&gone] { ++gone; });
    delete window;
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(gone, 1);
}

} // namespace
