/*
 * Checks how TransferDefaults::GivenBy picks the "given by" name. A non-empty store person passed
 * in always wins. Otherwise the auto-complete name mode decides: the name last remembered in
 * session data when the mode is unset or 1, the current user's real name for 2, and an empty name
 * for 0, 3 and 4.
 */
#include "app/stockops/TransferDefaults.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TransferDefaultsTest : public DatabaseFixture {};

TEST_F(TransferDefaultsTest, GivenByIsTheStorePersonElseTheChosenFallback) {
    exec(ToAnsi(u"INSERT INTO users (username, password, realname) VALUES ('ivan', 'x', 'Иван Иванов');"_s));
    doc().SetCurrentUser(u"ivan"_s);
    Profile::WriteString(Profile::SessionData, OptionKeys::kSellsLastAutoCompleteName.key, u"Петър"_s);
    const struct Case {
        int mode; // -1: never set
        const char* mol;
        const char* expected;
    } cases[] = {
        {-1, "", "Петър"}, {1, "", "Петър"}, {2, "", "Иван Иванов"}, {3, "", ""},
        {0, "", ""},       {4, "", ""},      {0, "Мария", "Мария"},  {2, "Мария", "Мария"},
    };
    // The order of the cases matters: the mode is written to the settings and stays there, so the
    // never-set case must run before any write.
    for (const Case& c : cases) {
        if (c.mode >= 0)
            Profile::WriteInt(Profile::Settings, OptionKeys::kAutoCompleteNameMode.key, c.mode);
        EXPECT_EQ(TransferDefaults::GivenBy(doc(), QString::fromUtf8(c.mol)), QString::fromUtf8(c.expected))
            << c.mode << " " << c.mol;
    }
}

} // namespace
