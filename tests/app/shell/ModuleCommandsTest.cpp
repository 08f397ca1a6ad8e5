/*
 * Drives the frame's command handlers on test views and checks which view ends up active and which
 * messages the user is shown. Each test sets up a user with a rights string, builds a frame and
 * switches it to view 1, and only then sends commands; that order is what makes activeId() and the
 * recorder meaningful. The recorder collects every message box and task dialog and can be
 * preloaded with answers. Most checks compare the active view id with 1, meaning nothing switched,
 * or with the command's view id. The recorded message's text and flags tell a refused right, a
 * missing store and the default-document question apart.
 */
#include "app/data/records/st_store.h"
#include "app/shell/CommandIds.h"
#include "platform/Profile.h"
#include "platform/TaskDialog.h"
#include "tests/app/shell/CommandsTestViews.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Compared verbatim with the recorded text, so a change in the program's wording breaks these
// tests.
const QString RightsRefusal =
    u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s;
const QString NeedsStore = u"Тази функция изисква да изберете активен складов обект."_s;
} // namespace

TEST_F(ShellCommandsTest, RefusedRightShowsTheMessageAndDoesNotSwitch) {
    CompleteFirmData();
    BecomeUser(u"ivan"_s, Rights({30}));
    MakeFrame();
    frame->SwitchView(1);
    // A refused command is still reported as handled (true). It shows exactly one error box and
    // leaves view 1 active.
    EXPECT_TRUE(frame->HandleModuleCommand(cmd::Deliveries));
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, RightsRefusal);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    EXPECT_EQ(activeId(), 1);

    // Another module of the same operator opens.
    EXPECT_TRUE(frame->HandleModuleCommand(cmd::Partners));
    // The same user is refused deliveries yet opens partners, view 29, with no further message.
    EXPECT_EQ(activeId(), 29);
    EXPECT_EQ(recorder().count(), 1);
    // Groups is not handled by HandleModuleCommand, so the call returns false.
    EXPECT_FALSE(frame->HandleModuleCommand(cmd::Groups)); // not a module command
}

TEST_F(ShellCommandsTest, SameModuleTwiceIsNotBuiltAgain) {
    MakeFrame();
    frame->SwitchView(1);
    frame->HandleModuleCommand(cmd::Items);
    // The items view now holds unsaved data, so rebuilding it would add a recorded question. Zero
    // messages and the created list {1, 3} show that ItemsAccelerator and the second Items both
    // reuse view 3.
    active()->unsaved = true; // a second build would have asked
    frame->HandleModuleCommand(cmd::ItemsAccelerator);
    frame->HandleModuleCommand(cmd::Items);
    EXPECT_EQ(created, (std::vector<int>{1, 3}));
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ShellCommandsTest, SalesByItemOpensWithEitherRight) {
    struct Case {
        QString rights;
        bool opens;
    };
    // Per this table, view 8 opens unless both 135 and 136 are passed to Rights. The refused case
    // shows the rights message and stays on view 1.
    const Case cases[] = {
        {Rights({}), true},
        {Rights({136}), true},
        {Rights({135}), true},
        {Rights({135, 136}), false},
    };
    int user = 0;
    for (const Case& c : cases) {
        // A new user name for each case, paired with a new frame, so no case inherits another's
        // rights. The << user prints the case number on failure.
        BecomeUser(u"user%1"_s.arg(++user), c.rights);
        MakeFrame();
        frame->SwitchView(1);
        recorder().clear();
        frame->HandleModuleCommand(cmd::ReportSalesByItem);
        EXPECT_EQ(activeId(), c.opens ? 8 : 1) << user;
        EXPECT_EQ(recorder().count(), c.opens ? 0 : 1) << user;
        if (!c.opens) {
            EXPECT_EQ(recorder().last().text, RightsRefusal);
        }
    }
}

// A rights character means the same to a module command, a command with a second right and a
// dialog command: only "1" opens.
TEST_F(ShellCommandsTest, OnlyTheCharacterOneOpensACommand) {
    struct Case {
        QChar character;
        bool opens;
    } const cases[] = {{u'1', true},  {u'0', false}, {u'2', false},
                       {u'7', false}, {u'x', false}, {u' ', false}};
    int user = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.character).toStdString());
        QString permissions = Rights({});
        // Positions are 1-based, so position 3 writes index 2. Items, the sales-by-item report and
        // the groups dialog read these four positions.
        for (const int position : {3, 10, 135, 136})
            permissions[position - 1] = c.character;
        BecomeUser(u"user%1"_s.arg(++user), permissions);
        MakeFrame();
        frame->SwitchView(1);
        recorder().clear();
        dialogsRun.clear();

        frame->HandleModuleCommand(cmd::Items);
        EXPECT_EQ(activeId(), c.opens ? 3 : 1);
        frame->SwitchView(1);
        frame->HandleModuleCommand(cmd::ReportSalesByItem);
        EXPECT_EQ(activeId(), c.opens ? 8 : 1);
        frame->SwitchView(1);
        frame->HandleAdminCommand(cmd::Groups);
        EXPECT_EQ(dialogsRun, c.opens ? QStringList{u"groups"_s} : QStringList());

        // Each of the three commands refuses separately, so a refusing character yields three
        // messages, all of them the rights text.
        EXPECT_EQ(recorder().count(), c.opens ? 0 : 3);
        for (const UserMessage& message : recorder().messages())
            EXPECT_EQ(message.text, RightsRefusal);
    }
}

TEST_F(ShellCommandsTest, StockCountsWithoutAStoreShowOnlyTheStoreMessage) {
    BecomeUser(u"ivan"_s, Rights({110}));
    MakeFrame();
    frame->SwitchView(1);
    // No store has been chosen yet, so the active store id is -1.
    ASSERT_EQ(doc().GetActiveStore().id, -1);
    // Only the store message is shown, with Ok and the information icon; the rights check adds no
    // second message.
    frame->HandleModuleCommand(cmd::StockCounts);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, NeedsStore);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation));
    EXPECT_EQ(activeId(), 1);

    // With a store the rights decide.
    st_store store;
    store.id = 0;
    // Id 0 counts as a chosen store, and user ivan's rights then refuse the command.
    doc().SetActiveStore(store);
    recorder().clear();
    frame->HandleModuleCommand(cmd::StockCounts);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, RightsRefusal);
}

TEST_F(ShellCommandsTest, DefaultDocumentQuestionStoresTheChosenLink) {
    struct Case {
        int answer;
        int stored; // -1: nothing stored
    };
    // 49 and 50 are the question's link ids and store 0 and 1. Cancel stores nothing, so GetInt
    // returns its default of -1.
    const Case cases[] = {{49, 0}, {50, 1}, {mb::IdCancel, -1}};
    CompleteFirmData();
    for (const Case& c : cases) {
        // The stored choice is removed before each case so that the question is asked again.
        Profile::RemoveValue(Profile::Settings, u"DefaultSellOp"_s);
        MakeFrame();
        frame->SwitchView(1);
        recorder().clear();
        recorder().pushAnswer(c.answer);
        frame->HandleModuleCommand(cmd::Sales);
        ASSERT_EQ(recorder().count(), 1);
        const UserMessage question = recorder().last();
        EXPECT_EQ(question.kind, UserMessage::Kind::TaskDialog);
        EXPECT_EQ(question.caption, u"Изберете"_s);
        EXPECT_EQ(question.instruction, u"С какъв документ ще отчитате продажбите?"_s);
        EXPECT_EQ(question.text,
                  u"Изберете вида на документа, който ще издавате най-често, когато извършвате продажба."_s);
        EXPECT_EQ(question.flags, unsigned(mb::IconInformation));
        EXPECT_EQ(question.buttons, QList<int>{mb::IdCancel});
        EXPECT_EQ(question.linkIds, (QList<int>{49, 50}));
        ASSERT_EQ(question.links.size(), 2);
        EXPECT_TRUE(question.links[0].startsWith(u"Ще издавам стокова разписка\nПри вход в модула"_s));
        EXPECT_TRUE(question.links[1].startsWith(u"Ще издавам фактура\nПри вход в модула"_s));
        EXPECT_TRUE(question.expandedText.contains(u"стокава разписка"_s));
        EXPECT_EQ(question.collapsedLabel, u"Покажи допълнителна информация"_s);
        EXPECT_EQ(question.expandedLabel, u"Скрий допълнителната информация"_s);
        EXPECT_EQ(Profile::GetInt(Profile::Settings, u"DefaultSellOp"_s, -1), c.stored);
        // The sale opens whatever the answer.
        EXPECT_EQ(activeId(), 6);
    }
    // Once chosen, nobody asks again.
    Profile::WriteInt(Profile::Settings, u"DefaultSellOp"_s, 0);
    // With DefaultSellOp stored, the sale opens as view 6 and no message is recorded.
    MakeFrame();
    frame->SwitchView(1);
    recorder().clear();
    frame->HandleModuleCommand(cmd::Sales);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(activeId(), 6);
}
