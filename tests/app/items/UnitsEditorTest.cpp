#include "app/data/CBrinvastelDoc.h"
#include "app/items/CUnitsEditorDlg.h"
#include "app/items/UnitsData.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kDbError = u"Възникна грешка в SQL заявката към базата данни."_s;

QString AskDelete(const QString& unit) {
    return u"Мерната единица '"_s + unit +
           u"' ще бъде изтрита от номенклатурата на мерните единици.\nСигурни ли сте, че желаете това?"_s;
}

QString AskReplacement(const QString& unit) {
    return u"Избраната мерна единица се използва от някои артикули в склада.\nМоля, маркирайте една мерна "
           u"единица от списъка, с която желаете да бъде заместена '"_s +
           unit +
           u"'\nи натиснете бутона 'Изтрий' повторно.\n\n(за да откажете изтриването, натиснете бутона "
           u"'Опресни')"_s;
}

QString ConfirmReplacement(const QString& unit, const QString& replacement) {
    return u"Вие избрахте да изтриете мерната единица '"_s + unit + u"' и да я замените с '"_s + replacement +
           u"' в артикулите,\nв които тя е била използвана.\n\nПотвърждавате ли изтриването?"_s;
}

const QString kSameUnit =
    u"Не можете да използвате същата мерна единица. Моля, започнете процедурата отначало."_s;

// A fresh database holds the unit "бр."; the tests add "кг" and items A1 and A3 in "бр.", A2 in "кг".
class UnitsEditorTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // The dialogs under the program's keyboard rules, as the program runs them.
        KeyboardConventions::Install();
        exec(ToAnsi(u"INSERT INTO units VALUES ('кг');"_s));
        addItem(u"A1"_s, u"бр."_s);
        addItem(u"A2"_s, u"кг"_s);
        addItem(u"A3"_s, u"бр."_s);
    }

    void addItem(const QString& code, const QString& unit) {
        TestItem(code).Name(u"Артикул "_s + code).Units(unit).Insert(db());
    }

    QStringList units() { return rows("SELECT unit FROM units ORDER BY unit;"); }
    // "code|unit" of every item.
    QStringList itemUnits() { return rows("SELECT code, units FROM stocks ORDER BY code;"); }

    // The editor, shown and active so that keys and clicks reach it.
    std::unique_ptr<CUnitsEditorDlg> open() {
        auto editor = std::make_unique<CUnitsEditorDlg>(&doc());
        editor->show();
        EXPECT_TRUE(WaitForActive(editor.get()));
        return editor;
    }

    static QStringList listed(const CUnitsEditorDlg& editor) {
        QStringList texts;
        for (int row = 0; row < editor.List()->GetItemCount(); ++row)
            texts << editor.List()->GetItemText(row, 0);
        return texts;
    }

    // A click on the unit's line, as the operator selects it.
    static void select(const CUnitsEditorDlg& editor, const QString& unit) {
        CSortedListCtrl* list = editor.List();
        const int row = listed(editor).indexOf(unit);
        ASSERT_GE(row, 0) << unit.toStdString();
        const QRect rect = list->visualRect(list->Model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static void click(const CUnitsEditorDlg& editor, int id) {
        QTest::mouseClick(editor.Button(id), Qt::LeftButton);
    }

    // Replaces the edit box's text key by key (QTest's own typing knows only Latin-1), then Enter.
    static void typeAndEnter(const CUnitsEditorDlg& editor, const QString& text) {
        CNumericEdit* edit = editor.UnitEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    void expectMessage(int index, const QString& text, unsigned flags, const QString& caption) {
        const QList<UserMessage> messages = recorder().messages();
        ASSERT_GT(messages.size(), index);
        EXPECT_EQ(messages[index].text, text);
        EXPECT_EQ(messages[index].flags, flags);
        EXPECT_EQ(messages[index].caption, caption);
    }
};

} // namespace

TEST_F(UnitsEditorTest, OpensWithTheStoredUnitsAndNothingToSaveOrChange) {
    const auto editor = open();
    EXPECT_EQ(editor->windowTitle(), u"мерни единици"_s);
    EXPECT_EQ(listed(*editor), (QStringList{u"бр."_s, u"кг"_s}));
    EXPECT_EQ(editor->List()->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"мярка"_s);
    EXPECT_TRUE(editor->Button(CUnitsEditorDlg::IdcSave)->isDefault());

    // Each step, then the states of Save, Edit and Delete.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool save, edit, remove;
    };
    CNumericEdit* edit = editor->UnitEdit();
    const Step steps[] = {
        // The list opens on its first unit, selected: Edit and Delete act on it.
        {"opened", [] {}, false, true, true},
        {"typed", [&] { QTest::keyClicks(edit, u"kg"_s); }, true, true, true},
        {"blanks only", [&] { edit->setText(u"   "_s); }, false, true, true},
        {"unit selected", [&] { select(*editor, u"кг"_s); }, false, true, true},
        {"and typed", [&] { QTest::keyClicks(edit, u"x"_s); }, true, true, true},
        {"refreshed", [&] { click(*editor, CUnitsEditorDlg::IdcRefresh); }, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(editor->Button(CUnitsEditorDlg::IdcSave)->isEnabled(), step.save);
        EXPECT_EQ(editor->Button(CUnitsEditorDlg::IdcEdit)->isEnabled(), step.edit);
        EXPECT_EQ(editor->Button(CUnitsEditorDlg::IdcDelete)->isEnabled(), step.remove);
    }
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(UnitsEditorTest, SavingANewNameAddsOneUnitWithoutItsSurroundingBlanks) {
    const auto editor = open();
    const struct {
        QString typed;
        QStringList stored;
    } cases[] = {
        {u"л"_s, {u"бр."_s, u"кг"_s, u"л"_s}},
        {u"л"_s, {u"бр."_s, u"кг"_s, u"л"_s}},                     // REPLACE keeps a single row
        {u"  м  "_s, {u"бр."_s, u"кг"_s, u"л"_s, u"м"_s}},         // not a second "м" that reads alike
        {u"м'"_s, {u"бр."_s, u"кг"_s, u"л"_s, u"м"_s, u"м\""_s}},  // the apostrophe becomes a quotation mark
        {u"   "_s, {u"бр."_s, u"кг"_s, u"л"_s, u"м"_s, u"м\""_s}}, // nothing to save
    };
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        typeAndEnter(*editor, typed);
        EXPECT_EQ(units(), stored);
        EXPECT_EQ(listed(*editor), stored);
    }
    EXPECT_EQ(editor->UnitEdit()->text(), u"   "_s); // the refused text stays for correction
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(itemUnits(), (QStringList{u"A1|бр."_s, u"A2|кг"_s, u"A3|бр."_s}));
}

TEST_F(UnitsEditorTest, RenameChangesTheUnitAndEveryItemThatUsesIt) {
    const auto editor = open();
    select(*editor, u"бр."_s);
    click(*editor, CUnitsEditorDlg::IdcEdit);
    EXPECT_EQ(editor->UnitEdit()->text(), u"бр."_s);
    EXPECT_TRUE(editor->UnitEdit()->hasFocus());
    typeAndEnter(*editor, u"брой"_s);

    EXPECT_EQ(units(), (QStringList{u"брой"_s, u"кг"_s}));
    EXPECT_EQ(itemUnits(), (QStringList{u"A1|брой"_s, u"A2|кг"_s, u"A3|брой"_s}));
    EXPECT_EQ(listed(*editor), units());
    EXPECT_EQ(editor->UnitEdit()->text(), QString());

    // After a rename, Save adds again; a double click opens a unit for editing too.
    typeAndEnter(*editor, u"л"_s);
    EXPECT_EQ(units(), (QStringList{u"брой"_s, u"кг"_s, u"л"_s}));
    const QRect rect = editor->List()->visualRect(editor->List()->Model()->index(1, 0));
    // A double click arrives as a click followed by the double-click event.
    QTest::mouseClick(editor->List()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(editor->List()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(editor->UnitEdit()->text(), u"кг"_s);
    typeAndEnter(*editor, u"кг."_s);
    EXPECT_EQ(units(), (QStringList{u"брой"_s, u"кг."_s, u"л"_s}));
    EXPECT_EQ(itemUnits(), (QStringList{u"A1|брой"_s, u"A2|кг."_s, u"A3|брой"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

// The unit's name is its key: the operator is told the unit exists, not of an SQL error.
TEST_F(UnitsEditorTest, RenameOntoAnExistingUnitIsReportedAndChangesNothing) {
    const auto editor = open();
    select(*editor, u"бр."_s);
    click(*editor, CUnitsEditorDlg::IdcEdit);
    typeAndEnter(*editor, u"кг"_s);

    ASSERT_EQ(recorder().count(), 1);
    expectMessage(0,
                  u"Мерната единица „кг“ вече съществува в номенклатурата на мерните единици.\n\nМоля, "
                  u"въведете друго наименование."_s,
                  mb::Ok | mb::IconError, u"Brinvastel"_s);
    EXPECT_EQ(units(), (QStringList{u"бр."_s, u"кг"_s}));
    EXPECT_EQ(itemUnits(), (QStringList{u"A1|бр."_s, u"A2|кг"_s, u"A3|бр."_s}));
    EXPECT_EQ(listed(*editor), units());
}

TEST_F(UnitsEditorTest, DeletingAnUnusedUnitAsksOnce) {
    exec(ToAnsi(u"INSERT INTO units VALUES ('л');"_s));
    const auto editor = open();
    // No keeps the unit, and the next Delete asks the first question again (nothing waits).
    for (const int answer : {int(mb::IdNo), int(mb::IdYes)}) {
        SCOPED_TRACE(answer);
        recorder().clear();
        recorder().pushAnswer(answer);
        select(*editor, u"л"_s);
        click(*editor, CUnitsEditorDlg::IdcDelete);
        ASSERT_EQ(recorder().count(), 1);
        expectMessage(0, AskDelete(u"л"_s), mb::YesNo | mb::IconQuestion, u"Потвърждение"_s);
    }
    EXPECT_EQ(units(), (QStringList{u"бр."_s, u"кг"_s}));
    EXPECT_EQ(listed(*editor), units());
    EXPECT_FALSE(editor->Button(CUnitsEditorDlg::IdcDelete)->isEnabled());
    EXPECT_EQ(itemUnits(), (QStringList{u"A1|бр."_s, u"A2|кг"_s, u"A3|бр."_s}));
}

TEST_F(UnitsEditorTest, DeletingAUsedUnitAsksForAReplacementAndWritesItIntoTheItems) {
    const auto editor = open();
    // Delete empties an edit in progress.
    select(*editor, u"кг"_s);
    click(*editor, CUnitsEditorDlg::IdcEdit);
    select(*editor, u"бр."_s);
    recorder().pushAnswer(mb::IdYes);
    click(*editor, CUnitsEditorDlg::IdcDelete);
    EXPECT_EQ(editor->UnitEdit()->text(), QString());
    ASSERT_EQ(recorder().count(), 2);
    expectMessage(0, AskDelete(u"бр."_s), mb::YesNo | mb::IconQuestion, u"Потвърждение"_s);
    expectMessage(1, AskReplacement(u"бр."_s), mb::Ok | mb::IconQuestion, u"Изберете"_s);
    EXPECT_EQ(units(), (QStringList{u"бр."_s, u"кг"_s}));

    // A new unit saved while the deletion waits can be the replacement.
    typeAndEnter(*editor, u"брой"_s);
    select(*editor, u"брой"_s);
    recorder().pushAnswer(mb::IdYes);
    click(*editor, CUnitsEditorDlg::IdcDelete);
    ASSERT_EQ(recorder().count(), 3);
    expectMessage(2, ConfirmReplacement(u"бр."_s, u"брой"_s), mb::YesNo | mb::IconWarning, u"Потвърждение"_s);
    EXPECT_EQ(units(), (QStringList{u"брой"_s, u"кг"_s}));
    EXPECT_EQ(itemUnits(), (QStringList{u"A1|брой"_s, u"A2|кг"_s, u"A3|брой"_s}));
    EXPECT_EQ(listed(*editor), units());
}

TEST_F(UnitsEditorTest, AWaitingDeletionEndsWithoutChangeWhenRefusedOrCancelled) {
    // What ends the wait for a replacement, and the messages it shows after the first two.
    struct Case {
        const char* what;
        std::function<void(const CUnitsEditorDlg&)> end;
        QStringList messages;
    };
    const Case cases[] = {
        {"same unit chosen",
         [](const CUnitsEditorDlg& editor) { click(editor, CUnitsEditorDlg::IdcDelete); },
         {kSameUnit}},
        {"replacement not confirmed",
         [this](const CUnitsEditorDlg& editor) {
             recorder().pushAnswer(mb::IdNo);
             select(editor, u"кг"_s);
             click(editor, CUnitsEditorDlg::IdcDelete);
         },
         {ConfirmReplacement(u"бр."_s, u"кг"_s)}},
        {"refreshed", [](const CUnitsEditorDlg& editor) { click(editor, CUnitsEditorDlg::IdcRefresh); }, {}},
        {"edit pressed", [](const CUnitsEditorDlg& editor) { click(editor, CUnitsEditorDlg::IdcEdit); }, {}},
    };
    const auto editor = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder().clear();
        select(*editor, u"бр."_s);
        recorder().pushAnswer(mb::IdYes);
        click(*editor, CUnitsEditorDlg::IdcDelete);
        ASSERT_EQ(recorder().count(), 2);
        c.end(*editor);
        EXPECT_EQ(recorder().texts().mid(2), c.messages);
        if (c.messages == QStringList{kSameUnit})
            expectMessage(2, kSameUnit, mb::Ok, u"Brinvastel"_s);

        // Nothing waits any more: Delete on another unit asks the first question about it.
        recorder().clear();
        recorder().pushAnswer(mb::IdNo);
        select(*editor, u"кг"_s);
        click(*editor, CUnitsEditorDlg::IdcDelete);
        EXPECT_EQ(recorder().texts(), QStringList{AskDelete(u"кг"_s)});
        EXPECT_EQ(units(), (QStringList{u"бр."_s, u"кг"_s}));
        EXPECT_EQ(itemUnits(), (QStringList{u"A1|бр."_s, u"A2|кг"_s, u"A3|бр."_s}));
    }
}

TEST_F(UnitsEditorTest, AFailedUseCheckIsReportedAndDeletesNothing) {
    const auto editor = open();
    // Items that cannot be read: whether a unit is used cannot be known.
    exec("ALTER TABLE stocks RENAME TO stocks_away;");
    select(*editor, u"кг"_s);
    recorder().pushAnswer(mb::IdYes);
    click(*editor, CUnitsEditorDlg::IdcDelete);
    ASSERT_EQ(recorder().count(), 2);
    expectMessage(1, kDbError, mb::Ok | mb::IconError, u"Грешка в БД"_s);
    EXPECT_EQ(units(), (QStringList{u"бр."_s, u"кг"_s}));

    // And nothing waits for a replacement afterwards.
    exec("ALTER TABLE stocks_away RENAME TO stocks;");
    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    select(*editor, u"бр."_s);
    click(*editor, CUnitsEditorDlg::IdcDelete);
    EXPECT_EQ(recorder().texts(), QStringList{AskDelete(u"бр."_s)});
}

TEST_F(UnitsEditorTest, AFailedChangeIsReportedAndLeavesUnitsAndItemsAsTheyWere) {
    // Each change with a statement made to fail by a trigger; the changes that touch both tables
    // fail in their second statement, after the first has run.
    struct Case {
        const char* what;
        const char* failing; // the trigger's event
        std::function<bool(CBrinvastelDoc&)> change;
        QString text = kDbError; // what the operator reads
    };
    const Case cases[] = {
        {"add", "BEFORE INSERT ON units", [](CBrinvastelDoc& d) { return UnitsData::Add(d, u"л"_s); }},
        {"rename, items fail", "BEFORE UPDATE ON stocks",
         [](CBrinvastelDoc& d) { return UnitsData::Rename(d, u"бр."_s, u"брой"_s); }},
        // The unit's name is its key: a name another unit holds is refused in the operator's words.
        {"rename onto an existing unit", nullptr,
         [](CBrinvastelDoc& d) { return UnitsData::Rename(d, u"бр."_s, u"кг"_s); },
         u"Мерната единица „кг“ вече съществува в номенклатурата на мерните единици.\n\nМоля, въведете "
         u"друго наименование."_s},
        {"replace, items fail", "BEFORE UPDATE ON stocks",
         [](CBrinvastelDoc& d) { return UnitsData::Replace(d, u"бр."_s, u"кг"_s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder().clear();
        if (c.failing != nullptr)
            exec(QByteArray("CREATE TRIGGER refuse ") + c.failing +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        EXPECT_FALSE(c.change(doc()));
        if (c.failing != nullptr)
            exec("DROP TRIGGER refuse;");
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, c.text);
        EXPECT_EQ(units(), (QStringList{u"бр."_s, u"кг"_s}));
        EXPECT_EQ(itemUnits(), (QStringList{u"A1|бр."_s, u"A2|кг"_s, u"A3|бр."_s}));
    }
    EXPECT_EQ(UnitsData::CheckUse(doc(), u"кг"_s), UnitsData::Use::Used);
    EXPECT_EQ(UnitsData::CheckUse(doc(), u"л"_s), UnitsData::Use::NotUsed);

    // The deletion of a unit no item uses, its statement refused (a used unit is not deleted at all).
    recorder().clear();
    exec(ToAnsi(u"INSERT INTO units VALUES ('л');"_s));
    exec("CREATE TRIGGER refuse BEFORE DELETE ON units BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_EQ(UnitsData::Delete(doc(), u"л"_s), UnitsData::Deletion::Failed);
    exec("DROP TRIGGER refuse;");
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, kDbError);
    EXPECT_EQ(units(), (QStringList{u"бр."_s, u"кг"_s, u"л"_s}));
    EXPECT_EQ(UnitsData::Delete(doc(), u"кг"_s), UnitsData::Deletion::Used);
    EXPECT_EQ(units(), (QStringList{u"бр."_s, u"кг"_s, u"л"_s}));
    EXPECT_EQ(itemUnits(), (QStringList{u"A1|бр."_s, u"A2|кг"_s, u"A3|бр."_s}));
}
