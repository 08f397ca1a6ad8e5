// A workstation for the save tests that need processes of their own: it opens the sale view
// offscreen on the test's database, composes a stock note of the test's items and saves it with F9.
//
//   sale_save_process <app data folder> <profile folder> [pause-at]
//
// It prints "ready" once the view is set up and presses F9 when a line arrives on its standard
// input. With pause-at N it stops for good at the N-th engine step of the save (counted from F9),
// printing "paused", for the test to kill it there. After the save it prints "saved <number>" or
// "failed", and "steps <n>" (the engine steps the save took); every message shown is printed as
// "message <text>" and answered: Yes where offered (a taken number moves on), else the default;
// the next-step question is cancelled.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/CSellDlg.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/ProgramExit.h"
#include "sqlite2/sqlite.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class NoHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

long g_steps = 0;
long g_pauseAt = 0;

int CountStep(void*) {
    if (++g_steps == g_pauseAt) {
        std::printf("paused\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    return 0;
}

void Say(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    Folders::OverrideCommonAppData(QString::fromLocal8Bit(argv[1]));
    Profile::SetLocation(QString::fromLocal8Bit(argv[2]));
    g_pauseAt = argc > 3 ? std::atol(argv[3]) : 0;
    RegisterProgramStrings();

    // Several workstations on one database: the copy lock of a single workstation is not the
    // subject here, so its refusal does not end this one.
    SetProgramExitHook([](ProgramExitKind, int) {});
    bool saving = false;
    SetUserMessageHook([&saving](const UserMessage& message) {
        if (saving)
            Say(u"message "_s + message.caption + u" | "_s + message.text);
        if (message.kind == UserMessage::Kind::TaskDialog)
            return int(mb::IdCancel);
        if ((message.flags & mb::ButtonsMask) == mb::YesNo ||
            (message.flags & mb::ButtonsMask) == mb::YesNoCancel)
            return int(mb::IdYes);
        return DefaultAnswer(message.flags);
    });

    CBrinvastelDoc doc;
    st_store store;
    if (doc.LoadStore(1, &store) != 1 || doc.SetActiveStore(store) != 1)
        return 3;
    NoHost host;
    CSellDlg view(doc, host);
    view.resize(1300, 650);
    view.OnInitialUpdate();
    view.show();
    if (!WaitForActive(&view))
        return 4;
    view.OnNewStockNoteSale();
    if (doc.LoadPartner(7, &view.m_partner) != 1)
        return 5;
    view.m_compiledBy = u"Иван Петров"_s;
    view.m_receivedBy = u"Петър Иванов"_s;
    view.UpdateData(false);
    SaleLineTestRows::Fill(view.m_lines, {{u"A"_s, 2.0, 10.0}, {u"S"_s, 3.0, 5.0}}, doc);
    view.LineList()->SetItemCount(view.m_lines.LineCount());
    view.UpdateControlStates(1, 0);

    Say(u"ready"_s);
    std::string line;
    std::getline(std::cin, line);

    saving = true;
    sqlite_progress_handler(doc.GetDB(1), 1, &CountStep, nullptr);
    QTest::keyClick(view.LineList(), Qt::Key_F9);
    sqlite_progress_handler(doc.GetDB(1), 0, nullptr, nullptr);
    Say(view.m_isNew == 0 ? u"saved %1"_s.arg(view.m_docId) : u"failed"_s);
    Say(u"steps %1"_s.arg(g_steps));
    return 0;
}
