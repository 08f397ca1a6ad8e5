/*
 * Checks the text form of CColumnInfoList, one entry per column written as column=visible x width
 * followed by ';' with a two-digit column. The tests cover reading with FromString, writing with
 * ToString, changing entries in place, and the extra value kept as column 99's width.
 */
#include "app/shell/widgets/CColumnInfoList.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Writes each entry as (column,visible,width), in list order, so that a whole list can be compared
// as one string.
QString Entries(const CColumnInfoList& list) {
    QStringList texts;
    for (const columninfo& entry : list.Entries())
        texts.append(u"(%1,%2,%3)"_s.arg(entry.column).arg(entry.visible).arg(entry.width));
    return texts.join(u' ');
}

TEST(CColumnInfoListTest, ParsesLayoutTexts) {
    struct Case {
        QString text;
        bool result;
        QString entries;
    };
    // A text must end in ';'. An unterminated or malformed entry makes FromString return false but
    // keeps the entries before it. A repeated column keeps its last values, and non-digits or an
    // empty width read as 0.
    const QList<Case> cases = {
        {QString(), true, QString()},
        {u"05=1x120;"_s, true, u"(5,1,120)"_s},
        {u"05=1x120"_s, false, QString()},
        {u"05=1x120;06=0x"_s, false, u"(5,1,120)"_s},
        {u"99=0x3;98=1x25;01=1x80;"_s, true, u"(99,0,3) (98,1,25) (1,1,80)"_s},
        {u"05=1x120;07:1-40;"_s, false, u"(5,1,120)"_s},
        {u"05=1x120;05=0x60;"_s, true, u"(5,0,60)"_s},
        {u"ab=cxd;"_s, true, u"(0,0,0)"_s},
        {u"03=1x;"_s, true, u"(3,1,0)"_s},
    };
    for (const Case& c : cases) {
        CColumnInfoList list;
        // Column 42 is set before each parse and no case keeps it, so FromString starts from an
        // empty list even for empty text.
        list.SetColumn(42, 1, 1);
        EXPECT_EQ(list.FromString(c.text), c.result) << qPrintable(c.text);
        EXPECT_EQ(Entries(list), c.entries) << qPrintable(c.text);
    }
}

TEST(CColumnInfoListTest, WritesEntriesInListOrder) {
    CColumnInfoList list;
    list.SetColumn(99, 0, 2);
    list.SetColumn(1, 1, 80);
    // Columns are written with two digits and in insertion order, not sorted, so 99 comes before
    // 01.
    EXPECT_EQ(list.ToString(), u"99=0x2;01=1x80;"_s);
    CColumnInfoList again;
    EXPECT_TRUE(again.FromString(list.ToString()));
    EXPECT_EQ(again.ToString(), list.ToString());
}

TEST(CColumnInfoListTest, ChangesEntriesInPlace) {
    CColumnInfoList list;
    list.SetColumn(3, 1, 50);
    list.SetColumn(7, 1, 90);
    list.SetColumn(3, 0, 65);
    list.SetVisible(7, 0);
    list.SetVisible(11, 1);
    EXPECT_EQ(list.ToString(), u"03=0x65;07=0x90;"_s);
    // Setting column 3 a second time changed it in place. SetVisible on the absent column 11 added
    // nothing, and GetColumn reports an absent column as -1 with zero values.
    const columninfo absent = list.GetColumn(11);
    EXPECT_EQ(absent.column, -1);
    EXPECT_EQ(absent.visible, 0);
    EXPECT_EQ(absent.width, 0);
    EXPECT_EQ(list.GetColumn(7).width, 90);
}

TEST(CColumnInfoListTest, VersionIsTheWidthOfColumn99) {
    CColumnInfoList list;
    EXPECT_TRUE(list.FromString(u"01=1x80;"_s));
    EXPECT_EQ(list.GetExtraValue(), 0);
    EXPECT_TRUE(list.FromString(u"99=0x3;01=1x80;"_s));
    EXPECT_EQ(list.GetExtraValue(), 3);
}

} // namespace
