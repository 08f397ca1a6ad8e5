#include "app/shell/StartupSequence.h"
#include "app/data/records/st_startup_wizard_answers.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/LegacySchema.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RowPreservation.h"
#include "tests/support/Waiting.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMap>

using namespace Qt::StringLiterals;

namespace {

const QString WelcomeStart = u"Добре дошли в Brinvastel\n\nПрограмата ще създаде нова база данни"_s;
const QString BackupQuestion = u"Последният архив е бил създаден преди повече от ден."_s;

} // namespace

class StartupSequenceTest : public FrameFixture {
protected:
    // Starts as on a machine without a database.
    void removeDatabase() {
        closeDoc();
        ASSERT_TRUE(QFile::remove(databasePath()));
    }
    // Modules whose startup wizard records its call and answers `result`.
    ShellModules wizardModules(int result, const QString& firmName = {}) {
        ShellModules modules;
        modules.startupWizard = [this, result, firmName](CBrinvastelDoc&, QWidget*,
                                                         st_startup_wizard_answers& answers) {
            ++m_wizardRuns;
            answers.store_firm_data = 1;
            answers.firm_name = firmName;
            return result;
        };
        return modules;
    }
    // Starts on the old database the test wrote, with the answers it queued for the upgrade's
    // questions, and lets the start-up's backup offer run: it comes 500 ms after the upgrade's
    // message of success (answered OK), and its question, when the database asks it, is answered
    // No. The messages of the upgrade, in their order: the offer's question, which has to come
    // after all of them, is left off the end.
    QStringList startOnOldDatabase() {
        recorder().pushAnswer(mb::IdOk);
        recorder().pushAnswer(mb::IdNo);
        startFrame({}, false);
        EXPECT_TRUE(
            WaitUntil([this] { return homeView() == nullptr || !homeView()->IsBackupOfferPending(); }));
        QStringList texts = recorder().texts();
        if (!texts.isEmpty() && texts.last().startsWith(BackupQuestion))
            texts.removeLast();
        return texts;
    }
    int m_wizardRuns = 0;
};

TEST_F(StartupSequenceTest, FirstRunCreatesTheDatabaseAndReachesTheWizard) {
    removeDatabase();
    recorder().pushAnswer(mb::IdYes);
    startFrame(wizardModules(QDialog::Rejected));

    ASSERT_GE(recorder().count(), 1);
    EXPECT_TRUE(recorder().messages().first().text.startsWith(WelcomeStart));
    EXPECT_EQ(recorder().messages().first().flags, unsigned(mb::YesNo | mb::IconQuestion));
    EXPECT_TRUE(QFile::exists(databasePath()));
    EXPECT_TRUE(doc().HoldsSessionLock());
    EXPECT_EQ(m_wizardRuns, 1);
    EXPECT_EQ(value("SELECT description FROM stores WHERE id = 0;"), u"основен склад"_s);
    EXPECT_EQ(value("SELECT unit FROM units;"), u"бр."_s);
    // Cancelled: the program goes on with the new database, the start-up part comes again.
    EXPECT_EQ(doc().GetStartupFlag(), 1);
    EXPECT_FALSE(homeView()->IsBackupOfferPending());
    EXPECT_EQ(storeCombo()->currentText(), u"основен склад"_s);
    EXPECT_TRUE(exitRequests().isEmpty());
}

TEST_F(StartupSequenceTest, WizardFinishedStoresTheAnswersAndArmsTheBackupOffer) {
    removeDatabase();
    recorder().pushAnswer(mb::IdYes);
    startFrame(wizardModules(QDialog::Accepted, u"Алфа ООД"_s));

    EXPECT_EQ(value("SELECT firm_name FROM firmdata;"), u"Алфа ООД"_s);
    EXPECT_EQ(recorder().last().text,
              u"Вашите настройки бяха съхранени успешно.\n\nПриятна работа с продукта!"_s);
    EXPECT_EQ(recorder().last().caption, u"Поздравления!"_s);
    EXPECT_EQ(doc().GetStartupFlag(), 0);
    EXPECT_TRUE(homeView()->IsBackupOfferPending());
    // 500 ms later the daily question of the backup comes.
    doc().SetArchiveAutoPrompt(1);
    exec("REPLACE INTO settings (key_name, key_value) VALUES ('archive_last_time', '20000101');");
    recorder().pushAnswer(mb::IdNo);
    ASSERT_TRUE(WaitUntil([this] { return !homeView()->IsBackupOfferPending(); }));
    EXPECT_TRUE(recorder().last().text.startsWith(BackupQuestion));
}

TEST_F(StartupSequenceTest, WizardNotInThisBuildCountsAsCancel) {
    removeDatabase();
    recorder().pushAnswer(mb::IdYes);
    startFrame();
    EXPECT_TRUE(recorder().last().text.contains(u"Съветник за начално конфигуриране"_s));
    EXPECT_EQ(doc().GetStartupFlag(), 1);
    EXPECT_TRUE(QFile::exists(databasePath()));
}

TEST_F(StartupSequenceTest, DeclinedWelcomeEndsWithoutADatabase) {
    removeDatabase();
    recorder().pushAnswer(mb::IdNo);
    startFrame(wizardModules(QDialog::Accepted));
    EXPECT_FALSE(QFile::exists(databasePath()));
    EXPECT_EQ(m_wizardRuns, 0);
    ASSERT_EQ(exitRequests().size(), 1);
    EXPECT_EQ(exitRequests().first(), std::make_pair(true, 0));
    EXPECT_FALSE(doc().HoldsSessionLock());
}

TEST_F(StartupSequenceTest, ExistingDatabaseOpensWithoutQuestions) {
    startFrame(wizardModules(QDialog::Accepted));
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(m_wizardRuns, 0);
    EXPECT_EQ(doc().GetStartupFlag(), 0);
    EXPECT_TRUE(homeView()->IsBackupOfferPending());
    EXPECT_EQ(storeCombo()->currentText(), u"основен склад"_s);
    EXPECT_EQ(doc().GetActiveStore().id, 0);
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel"_s);
    EXPECT_EQ(homeView()->findChild<QLabel*>(u"titleLabel"_s)->text(), u"BRINVASTEL"_s);
    EXPECT_EQ(homeView()->findChild<QLabel*>(u"versionLabel"_s)->text(), u"ВЕРСИЯ: 10.0.5"_s);

    // Back at the home view later, the start-up part does not run again.
    ASSERT_EQ(frame().SwitchView(29), 1);
    ASSERT_EQ(frame().SwitchView(1), 1);
    EXPECT_FALSE(homeView()->IsBackupOfferPending());
    EXPECT_EQ(recorder().count(), 0);
}

// A replaced database that a restore kept beside the database is told of at a start, once.
TEST_F(StartupSequenceTest, DatabaseKeptByARestoreIsToldOfAtOneStartOnly) {
    const QString kept = dataFolder() + u"tormex.db-20250301101500"_s;
    ASSERT_TRUE(QFile::copy(databasePath(), kept));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        recorder().clear();
        EXPECT_EQ(StartupSequence(doc(), {}, nullptr).Run(), StartupSequence::Outcome::Completed);
        const QStringList told{u"Базата данни отпреди възстановяване от архив е запазена във файла:\n\n"_s +
                               kept + u"\n\nПрограмата работи с базата данни "_s + databasePath() +
                               u". Ако запазеното копие не Ви е нужно, можете да го изтриете."_s};
        EXPECT_EQ(recorder().texts(), start == 1 ? told : QStringList());
    }
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(StartupSequenceTest, DeclinedUpgradeEndsWithCodeOne) {
    exec("UPDATE settings SET key_value = '23' WHERE key_name = 'dbversion';");
    closeDoc();
    recorder().pushAnswer(mb::IdNo);
    startFrame({}, false);
    EXPECT_TRUE(recorder().last().text.startsWith(u"ВНИМАНИЕ!!!"_s));
    EXPECT_EQ(exitRequests(), (QList<std::pair<bool, int>>{{false, 1}, {true, 1}}));
    // The store list was not loaded: the program is ending.
    EXPECT_EQ(frame().DialogBar()->ShownStoreId(), -2);
}

TEST_F(StartupSequenceTest, DatabaseOfEveryOlderVersionOpensAtTheStartAndReachesTheCurrentSchemaWithItsRows) {
    const QStringList currentSchema = SchemaDescription(db());
    const QString upgraded = u"Базата данни беше обновена успешно към формат 24"_s;
    for (int version = LegacySchema::OldestCoveredVersion; version < 24; ++version) {
        SCOPED_TRACE(version);
        endFrame();
        removeDatabase();
        recorder().clear();
        QList<RowPreservation::TableRows> before;
        {
            sqlite* old = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
            ASSERT_NE(old, nullptr);
            Rows(old, "PRAGMA synchronous = OFF;");
            LegacySchema::CreateFilled(old, version, 3);
            before = RowPreservation::Snapshot(old, RowPreservation::ChangedByTheUpgrade(version));
            sqlite_close(old);
        }
        // The version table of the first schemas gives way to the settings row.
        before.removeIf([](const RowPreservation::TableRows& table) { return table.table == u"version"_s; });
        // Yes to the upgrade; the step 9 to 10 then asks: identifiers stay, old invoices are kept
        // under negative numbers, stock notes keep theirs.
        recorder().pushAnswer(mb::IdYes);
        if (version <= 9) {
            for (const int answer : {mb::IdNo, mb::IdNo, mb::IdNo, mb::IdNo, mb::IdYes, mb::IdNo})
                recorder().pushAnswer(answer);
        }

        const QStringList texts = startOnOldDatabase();

        ASSERT_GE(texts.size(), 2);
        EXPECT_TRUE(texts.first().startsWith(u"ВНИМАНИЕ!!!"_s));
        EXPECT_EQ(texts.last(), upgraded) << recorder().texts().join(u'\n').toStdString();
        EXPECT_EQ(texts.size(), version <= 9 ? 8 : 2);
        EXPECT_TRUE(exitRequests().isEmpty());
        // The store list was read from the upgraded database.
        EXPECT_NE(frame().DialogBar()->ShownStoreId(), -2);
        EXPECT_EQ(value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), u"24"_s);
        EXPECT_EQ(SchemaDescription(db()), currentSchema);
        const QStringList differences =
            RowPreservation::Differences(before, db(), RowPreservation::ChangedByTheUpgrade(version));
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    }
}

TEST_F(StartupSequenceTest, PartnerWithoutANameOfTheFirstSchemaComesThroughTheUpgradeWithItsDocuments) {
    // The first schema let a partner be stored without a name; the current one wants a name.
    removeDatabase();
    {
        sqlite* old = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
        ASSERT_NE(old, nullptr);
        LegacySchema::Create(old, 1);
        Rows(old, "INSERT INTO partners (partner_id, partner_name, partner_city) VALUES (7, NULL, 'Ruse');");
        Rows(old, ToAnsi(u"INSERT INTO partners (partner_id, partner_name) VALUES (8, 'Алфа');"_s));
        Rows(old,
             "INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, total_sum) VALUES (5, '2024-01-10', 7, "
             "12);");
        Rows(old,
             "INSERT INTO invoices_main (doc_id, doc_dt, partner_id, total_sum) VALUES (6, '2024-01-11', 7, "
             "24);");
        Rows(old,
             "INSERT INTO cash_register (op_type, osnovanie, doc_dt, pay_to_dt, description, partner_id, "
             "amount) VALUES (0, '', '2024-01-12', '2024-01-12', 'x', 7, 12);");
        sqlite_close(old);
    }
    // Yes to the upgrade; the step 9 to 10 then asks as for every database of the first schemas.
    recorder().pushAnswer(mb::IdYes);
    for (const int answer : {mb::IdNo, mb::IdNo, mb::IdNo, mb::IdNo, mb::IdYes, mb::IdNo})
        recorder().pushAnswer(answer);

    const QStringList texts = startOnOldDatabase();

    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), u"Базата данни беше обновена успешно към формат 24"_s)
        << recorder().texts().join(u'\n').toStdString();
    for (const UserMessage& message : recorder().messages())
        EXPECT_NE(message.caption, u"Грешка в БД"_s) << message.text.toStdString();
    EXPECT_TRUE(exitRequests().isEmpty());
    EXPECT_EQ(value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), u"24"_s);
    // The partner keeps its number and data under an empty name; its documents still name it.
    EXPECT_EQ(rows("SELECT partner_id, partner_name, partner_city FROM partners ORDER BY partner_id;"),
              (QStringList{u"7||Ruse"_s, u"8|Алфа|"_s}));
    EXPECT_EQ(rows("SELECT partner_id, total_sum FROM stokovi_main;"), QStringList{u"7|12"_s});
    EXPECT_EQ(rows("SELECT partner_id, total_sum FROM invoices_main;"), QStringList{u"7|24"_s});
    EXPECT_EQ(rows("SELECT partner_id, amount FROM cash_register;"), QStringList{u"7|12"_s});
}

// Every older schema let some columns be NULL that a later one declares NOT NULL. A database of any
// version with a NULL in every such column (each in the last row of its table) opens at the start
// and reaches the current schema with every row: such a NULL is carried as the column's default,
// else as '' or 0.
TEST_F(StartupSequenceTest, DatabaseOfEveryOlderVersionWithNullsWhereItAllowedThemIsUpgradedWithItsRows) {
    for (int version = LegacySchema::OldestCoveredVersion; version < 24; ++version) {
        SCOPED_TRACE(version);
        endFrame();
        removeDatabase();
        recorder().clear();
        QMap<QString, QString> counts;
        {
            sqlite* old = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
            ASSERT_NE(old, nullptr);
            Rows(old, "PRAGMA synchronous = OFF;");
            LegacySchema::CreateFilled(old, version, 3);
            for (const QString& table : Rows(old, "SELECT name FROM sqlite_master WHERE type = 'table';")) {
                const QByteArray name = table.toUtf8();
                for (const QString& column : Rows(old, "PRAGMA table_info([" + name + "]);")) {
                    // cid|name|type|notnull|dflt_value|pk
                    const QStringList info = column.split(u'|');
                    if (info.value(3) != u"0"_s || info.last() != u"0"_s)
                        continue;
                    Rows(old, "UPDATE [" + name + "] SET [" + info.value(1).toUtf8() +
                                  "] = NULL WHERE rowid = "
                                  "(SELECT MAX(rowid) FROM [" +
                                  name + "]);");
                }
                if (table != u"version"_s && table != u"settings"_s)
                    counts.insert(table, Rows(old, "SELECT COUNT(*) FROM [" + name + "];").value(0));
            }
            sqlite_close(old);
        }
        recorder().pushAnswer(mb::IdYes);
        if (version <= 9) {
            for (const int answer : {mb::IdNo, mb::IdNo, mb::IdNo, mb::IdNo, mb::IdYes, mb::IdNo})
                recorder().pushAnswer(answer);
        }

        const QStringList texts = startOnOldDatabase();

        for (const UserMessage& message : recorder().messages())
            EXPECT_NE(message.caption, u"Грешка в БД"_s) << message.text.toStdString();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.last(), u"Базата данни беше обновена успешно към формат 24"_s)
            << recorder().texts().join(u'\n').toStdString();
        EXPECT_TRUE(exitRequests().isEmpty());
        EXPECT_EQ(value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), u"24"_s);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const QStringList now =
                rows("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                     it.key().toUtf8() + "';");
            if (now.value(0) != u"1"_s)
                continue;
            EXPECT_EQ(value("SELECT COUNT(*) FROM [" + it.key().toUtf8() + "];"), it.value())
                << it.key().toStdString();
        }
    }
}

TEST_F(StartupSequenceTest, MissingRememberedPrinterIsForgottenSilently) {
    Profile::WriteString(Profile::SessionData, u"PrintToPrinter"_s, u"Няма такъв принтер 4711"_s);
    StartupSequence::SelectRememberedPrinter();
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"PrintToPrinter"_s, u"-"_s), QString());
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(StartupSequenceTest, MonitorScaleFollowsAutoDpi) {
    const struct {
        int autoDpi;
        double factor;
        QString scale;
    } cases[] = {{1, 1.5, u"1.50"_s}, {1, 1.25, u"1.25"_s}, {0, 1.5, u"1.0"_s}};
    for (const auto& test : cases) {
        Profile::WriteInt(Profile::Settings, u"AutoDPI"_s, test.autoDpi);
        StartupSequence::StoreDpiFactors(test.factor, test.factor);
        EXPECT_EQ(Profile::GetString(Profile::SessionData, u"MonitorDpiScale"_s), test.scale)
            << test.autoDpi << " " << test.factor;
    }
}

TEST_F(StartupSequenceTest, BackgroundPictureFromTheProgramFolder) {
    startFrame();
    frame().resize(800, 600);
    frame().show();
    ASSERT_TRUE(WaitForExposed(&frame()));
    EXPECT_FALSE(homeView()->HasBackgroundPicture());

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(programFolder() + u"background.jpg"_s));
    ASSERT_EQ(frame().SwitchView(1), 1);
    frame().resize(820, 620);
    ASSERT_TRUE(WaitUntil([this] { return homeView()->HasBackgroundPicture(); }));
    // The picture fills the view.
    const QImage shown = homeView()->grab().toImage();
    const QColor corner = shown.pixelColor(2, shown.height() - 3);
    EXPECT_LT(std::abs(corner.red() - QColor(Qt::darkCyan).red()), 40);
}
