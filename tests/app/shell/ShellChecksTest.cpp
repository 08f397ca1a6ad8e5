/*
 * Exercises the shell's standalone checks: which firm data counts as complete, how a typed
 * identifier is cleaned and then judged, which view ids and commands the module table knows, and
 * how the database check tells a sound, a damaged and an unusable database apart. The firm,
 * identifier and table tests call plain functions on values built in place. The database tests use
 * a fixture file through db() and exec(). A recorder count of zero means no message reached the
 * operator.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_firm_data.h"
#include "app/shell/DatabaseCheck.h"
#include "app/shell/FirmDataCheck.h"
#include "app/shell/IdentifierCheck.h"
#include "app/shell/ModuleCommandTable.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

// Name, city and address are always required; the VAT flag picks the identifier: 1 needs the
// company code, 0 the tax id, and 2 neither, as the last case shows.
TEST(FirmDataCheck, CaseTable) {
    struct Case {
        QString name, city, address, taxId, bulstat;
        int vat;
        bool complete;
        const char* what;
    };
    const Case cases[] = {
        {u"Ф"_s, u"Г"_s, u"А"_s, u""_s, u"831826092"_s, 1, true,
         "VAT-registered with company code, no tax id"},
        {u"Ф"_s, u"Г"_s, u"А"_s, u""_s, u"831826092"_s, 0, false, "not VAT-registered needs the tax id"},
        {u"Ф"_s, u"Г"_s, u"А"_s, u"BG831826092"_s, u""_s, 0, true, "not VAT-registered with tax id"},
        {u"Ф"_s, u"Г"_s, u"А"_s, u"BG831826092"_s, u""_s, 1, false, "VAT-registered needs the company code"},
        {u""_s, u"Г"_s, u"А"_s, u"1"_s, u"1"_s, 1, false, "no name"},
        {u"Ф"_s, u""_s, u"А"_s, u"1"_s, u"1"_s, 1, false, "no city"},
        {u"Ф"_s, u"Г"_s, u""_s, u"1"_s, u"1"_s, 0, false, "no address"},
        {u"Ф"_s, u"Г"_s, u"А"_s, u""_s, u""_s, 2, true, "another VAT flag asks for neither identifier"},
    };
    // Each case starts from a fresh record, so fields a case does not set keep their defaults, and
    // the case's label names the failing row.
    for (const Case& c : cases) {
        st_firm_data firm;
        firm.firm_name = c.name;
        firm.city = c.city;
        firm.address = c.address;
        firm.tax_id = c.taxId;
        firm.bulstat = c.bulstat;
        firm.vat_registered = c.vat;
        EXPECT_EQ(IsFirmDataComplete(firm), c.complete) << c.what;
    }
}

TEST(IdentifierCheck, BlanksAndCountryPrefixAreDroppedBeforeTheTest) {
    struct Case {
        QString typed;
        QString normalised;
        int valid;
    };
    // Blanks and a leading BG in any case are dropped, so "bg 831 826 092" becomes "831826092".
    // Another prefix such as GB stays and fails the check; "BG" alone leaves an empty string.
    const Case cases[] = {
        {u"831826092"_s, u"831826092"_s, 1},
        {u" 831 826 092 "_s, u"831826092"_s, 1},
        {u"bg 831 826 092"_s, u"831826092"_s, 1},
        {u"Bg831826092"_s, u"831826092"_s, 1},
        {u"BG 7501020018"_s, u"7501020018"_s, 1},
        {u"bg8318260920004"_s, u"8318260920004"_s, 1},
        {u"BG831826093"_s, u"831826093"_s, 0},
        {u"B"_s, u"B"_s, 0},
        {u"BG"_s, u""_s, 0},
        {u"GB831826092"_s, u"GB831826092"_s, 0},
        {u"   "_s, u""_s, 0},
    };
    for (const Case& c : cases) {
        // Both calls take the text as typed, so CheckTypedIdentifier must clean it itself; valid
        // is 1 or 0.
        EXPECT_EQ(NormaliseIdentifier(c.typed), c.normalised) << c.typed.toStdString();
        EXPECT_EQ(CheckTypedIdentifier(c.typed), c.valid) << c.typed.toStdString();
    }
}

TEST(ModuleCommandTable, EveryViewOfTheSwitcherHasItsCommandAndName) {
    // The ids the view switcher offers; the gaps, such as 2, 12 and 13, must be unknown.
    const std::set<int> views = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16,
                                 17, 18, 20, 21, 23, 24, 26, 27, 28, 29, 30, 31, 32};
    // The scan runs past both ends, from -1 to 40, so ids below and above the table are checked as
    // unknown too.
    for (int id = -1; id <= 40; ++id) {
        EXPECT_EQ(IsKnownViewId(id), views.count(id) == 1) << id;
        if (views.count(id) == 1) {
            EXPECT_FALSE(ModuleNameOfView(id).isEmpty()) << id;
        }
    }
    // Asserted first, so the lines below never dereference a null entry.
    ASSERT_NE(FindModuleCommand(32824), nullptr);
    // When a user lacks the first right, the fallback right can still open this command's view.
    EXPECT_EQ(FindModuleCommand(32824)->right, UserRight::SalesByItemFromInvoices);
    EXPECT_EQ(FindModuleCommand(32824)->fallbackRight, UserRight::SalesByItemFromStockNotes);
    EXPECT_EQ(FindModuleCommand(32777)->viewId, 3);
    EXPECT_EQ(FindModuleCommand(32776), nullptr); // groups open a dialog
}

class DatabaseCheckTest : public DatabaseFixture {};

TEST_F(DatabaseCheckTest, SoundDatabasePassesAndCompacts) {
    // Filling a table and dropping it leaves about 200 KB of free pages, which Compact must give
    // back.
    exec("CREATE TABLE filler (x TEXT); INSERT INTO filler VALUES (hex(randomblob(100000))); DROP TABLE "
         "filler;");
    // Measured after the drop: a smaller size can come only from compaction.
    const qint64 before = QFile(databasePath()).size();
    EXPECT_EQ(DatabaseCheck::CheckStructure(db()), DatabaseCheck::Structure::Sound);
    EXPECT_TRUE(DatabaseCheck::Compact(db()));
    EXPECT_LT(QFile(databasePath()).size(), before);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(DatabaseCheckTest, DamagedFileIsToldApartFromAFailedCheck) {
    exec("CREATE TABLE filler (x TEXT); CREATE INDEX filler_x ON filler (x);");
    for (int i = 0; i < 20; ++i)
        exec("INSERT INTO filler VALUES (hex(randomblob(500)));");
    // The page size is read while the fixture still holds the database, because closeDoc releases
    // the file before it is written.
    const qint64 pageSize = intValue("PRAGMA page_size;");
    closeDoc();
    {
        // Overwrite a page in the middle of the file: the index no longer matches its table.
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // With 10 pages, page 8 is hit: 600 bytes from 100 bytes into it. That stays inside the
        // page as long as a page holds at least 700 bytes.
        const qint64 page = file.size() / pageSize - 2;
        file.seek(page * pageSize + 100);
        file.write(QByteArray(600, '\x5a'));
    }
    char* error = nullptr;
    // The damaged file is opened directly, outside the fixture's document.
    sqlite* damaged = sqlite_open(databasePath().toLocal8Bit().constData(), 0, &error);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(DatabaseCheck::CheckStructure(damaged), DatabaseCheck::Structure::Damaged);
    sqlite_close(damaged);
    // With no handle at all the check fails, which it reports apart from damage.
    EXPECT_EQ(DatabaseCheck::CheckStructure(nullptr), DatabaseCheck::Structure::Failed);
    EXPECT_EQ(recorder().count(), 0);
}
