// The program on a small laptop's screen, 1024 by 600 pixels: every window (the frame with each of
// its views, and every dialog, picker, card, report and the wizard) asks the window manager for no
// more than the screen has room for, opens whole on it, and Tab brings each control it reaches
// into view. Every test of this program runs on that screen.

#include "app/shell/widgets/NameLabel.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/shell/FigureColumns.h"
#include "tests/app/shell/ProgramWindowWalk.h"
#include "tests/app/shell/TabWalk.h"
#include "tests/support/ControlInView.h"
#include "tests/support/ShownText.h"
#include "tests/support/TestScreen.h"

#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <iostream>

using namespace Qt::StringLiterals;

namespace {

const TestScreen smallLaptop(1024, 600);

// The room for a window's own area on that screen: a window manager's title bar and borders take
// up to 40 pixels of its height and 8 of its width.
constexpr QSize Room(1024 - 8, 600 - 40);

// The words every long name of the firm is made of.
const QString LongNameWords = u"Наименование Дълго Продължение "_s;

// A name as long as its column holds, of words, so that a label may wrap it.
QString LongestName(int characters) {
    QString name;
    while (name.size() < characters)
        name += LongNameWords;
    name.truncate(characters);
    name[characters - 1] = u'Я';
    return name;
}

// The firm's names are as long as their columns hold: the firm, a partner, an item, a unit, a
// store (the active one), the user, an employee and a transporter. A window's width is its own,
// never its data's.
class SmallScreenTest : public ProgramWindowWalk {
protected:
    SmallScreenTest() {
        exec(ToAnsi(u"UPDATE firmdata SET firm_name = '%1', city = '%2', address = '%1', mol = '%3';"_s.arg(
            LongestName(255), LongestName(255), LongestName(100))));
        exec(ToAnsi(u"INSERT INTO personnel (full_name) VALUES ('%1');"_s.arg(LongestName(255))));
        exec(ToAnsi(u"INSERT INTO transporters VALUES ('%1');"_s.arg(LongestName(255))));
        exec(ToAnsi(u"INSERT INTO units VALUES ('%1');"_s.arg(LongestName(50))));
        TestStore(4, LongestName(255)).City(LongestName(255)).Mol(LongestName(255)).Insert(db());
        // The first partner of every list: a picker's first row.
        TestPartner(4, u"А"_s + LongestName(254))
            .City(LongestName(100))
            .Address(LongestName(255))
            .Mol(LongestName(100))
            .Set("responsible_person", LongestName(255))
            .Set("transporter", LongestName(255))
            .Insert(db());
        TestItem(u"100"_s + QString(47, u'9'))
            .Name(LongestName(255))
            .Group(1)
            .Units(LongestName(50))
            .Price1(2)
            .Quantity(10)
            .InStore(0, 10)
            .Insert(doc());
        exec(ToAnsi(
            u"UPDATE stocks SET stock_name = '%1', units = '%2';"_s.arg(LongestName(255), LongestName(50))));
        exec(ToAnsi(u"UPDATE users SET realname = '%1';"_s.arg(LongestName(100))));
        exec(ToAnsi(u"UPDATE stores SET description = '%1' WHERE id = 0;"_s.arg(LongestName(255))));
        st_store active;
        EXPECT_EQ(doc().LoadStore(0, &active), 1);
        doc().SetActiveStore(active);
    }
};

QString SizeText(QSize size) {
    return u"%1 x %2"_s.arg(size.width()).arg(size.height());
}

// The least size the window asks the window manager for.
QSize LeastSize(const QWidget* window) {
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

// The labels of a name or a title that show less than the text they hold before its first record
// name: a view's own words (its title, a caption) are never cut, only a record's name is.
QStringList OwnWordsCut(const QWidget* root, const QString& where) {
    QStringList faults;
    for (const NameLabel* label : root->findChildren<NameLabel*>()) {
        if (!label->isVisible() || label->ShowsWholeText())
            continue;
        const qsizetype nameAt = label->text().indexOf(LongNameWords.left(12), 0, Qt::CaseInsensitive);
        const QString ownWords = label->text().left(nameAt < 0 ? label->text().size() : nameAt);
        if (!label->ShownText().startsWith(ownWords.trimmed()))
            faults.append(where + u": own words cut: "_s + ShownTextName(label, label->ShownText()));
    }
    return faults;
}

// A document view with the keyboard in its line list (its first list that takes the keyboard, as
// the operator works in it): its labels and panels in view, and no sideways scrolling.
QStringList DocumentViewFaults(CModuleView* view, const QString& where) {
    QStringList faults;
    const auto* scroller = qobject_cast<QAbstractScrollArea*>(view->parentWidget()->parentWidget());
    if (scroller != nullptr && scroller->horizontalScrollBar()->maximum() > 0)
        faults.append(where + u": scrolls sideways by "_s +
                      QString::number(scroller->horizontalScrollBar()->maximum()));
    for (CSortedListCtrl* list : view->findChildren<CSortedListCtrl*>()) {
        if (!list->isVisible() || (list->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        list->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!ControlInView(list))
            faults.append(where + u": the line list out of view"_s);
        faults.append(ShownTextFaults(view, where + u" (in its list)"_s));
        faults.append(OwnWordsCut(view, where + u" (in its list)"_s));
        break;
    }
    return faults;
}

TEST_F(SmallScreenTest, EveryWindowFitsTheScreenAndTabBringsEachControlIntoView) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 600));
    QStringList faults;
    std::set<QString> windows;
    // BV_WALK_WIDTHS=1 prints each window's least width.
    QStringList widthList;
    QStringList* widths = qEnvironmentVariableIsSet("BV_WALK_WIDTHS") ? &widthList : nullptr;
    const int visited = WalkEveryWindow([&faults, &windows, widths](QWidget* root, const QString& where) {
        QWidget* window = root->window();
        windows.insert(QString::fromLatin1(window->metaObject()->className()));
        const QSize least = LeastSize(window);
        if (least.width() > Room.width() || least.height() > Room.height())
            faults.append(where + u": asks at least "_s + SizeText(least));
        // A maximised window is the window manager's to fit.
        if (!window->isMaximized() && (window->width() > Room.width() || window->height() > Room.height()))
            faults.append(where + u": opens "_s + SizeText(window->size()));
        // As the operator finds the window: laid out, painted and holding the keyboard.
        QCoreApplication::processEvents();
        if (!WaitUntil([window] {
                // A menu left open holds the keyboard until it goes, as Esc would close it.
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                if (QApplication::activeWindow() == window)
                    return true;
                // The platform may have given the window the keyboard while a menu was open, which
                // the application did not follow: it follows it now, as the operator's click would.
                if (QGuiApplication::focusWindow() == window->windowHandle())
                    QApplication::setActiveWindow(window);
                else
                    window->activateWindow();
                return QApplication::activeWindow() == window;
            }))
            faults.append(where + u": never takes the keyboard"_s);
        // A dialog's page may scroll its lower part into view; a module view shows it all.
        faults.append(ShownTextFaults(root, where, qobject_cast<CModuleView*>(root) != nullptr));
        faults.append(OwnWordsCut(root, where));
        faults.append(FigureColumnFaults(root, where));
        // A module view's own least width: the frame scrolls a wider one.
        if (widths != nullptr)
            *widths << u"%1\t%2\t%3"_s.arg(where, QString::fromLatin1(root->metaObject()->className()))
                           .arg(qobject_cast<CModuleView*>(root) != nullptr ? root->minimumSizeHint().width()
                                                                            : least.width());
        if (auto* view = qobject_cast<CModuleView*>(root))
            faults.append(DocumentViewFaults(view, where));
        QStringList stuck;
        const QList<QWidget*> stops = TabWalk(root, &stuck, [&](QWidget* control) {
            if (!ControlInView(control))
                faults.append(where + u": Tab does not bring into view "_s + Describe(control));
        });
        for (const QString& fault : stuck)
            faults.append(where + u": "_s + fault);
        for (QWidget* control : KeyboardControls(root))
            if (!stops.contains(control) && !IsOtherChoice(control))
                faults.append(where + u": Tab never reaches "_s + Describe(control));
    });
    if (widths != nullptr)
        std::cout << widths->join(u'\n').toStdString() << std::endl;
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(visited, 60);
    // The frame, the settings sheet, the wizard, the pickers, the cards and the purge were among them.
    for (const char* name : {"CMainFrame", "CFilterSellReportDlg", "CSettingsDlg", "StartupWizard",
                             "CNomenclatureSelectionDlg", "CContragentSelectionDlg", "CNewContragentDlg",
                             "CNewStockDlg", "CUsersDlg", "CPeriodFinalizationDlg"})
        EXPECT_TRUE(windows.count(QString::fromLatin1(name)) == 1) << name;
}

} // namespace
