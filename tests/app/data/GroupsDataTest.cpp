// Item groups: loading, names, the ancestor walk (also over a damaged tree) and the name test.
#include "app/data/CBrinvastelDoc.h"
#include "tests/app/data/DataOpsFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ItemsDataGroupsTest : public DataOpsFixture {
protected:
    // Replaces the first groups of a new database by the groups given as "id|name|parent".
    void setGroups(const QStringList& groups) {
        // Deleting first leaves only the given groups, so the ids and parents in each test are
        // exactly those listed.
        exec("DELETE FROM groups;");
        for (const QString& group : groups) {
            const QStringList cells = group.split(u'|');
            // The cells go into the SQL as quoted text, so names passed here must hold no '|' or
            // single quote.
            execText(u"INSERT INTO groups VALUES ('%1', '%2', '%3');"_s.arg(cells[0], cells[1], cells[2]));
        }
    }
};

} // namespace

TEST_F(ItemsDataGroupsTest, LoadGroupAndItsName) {
    setGroups({u"4|Напитки|0"_s, u"7|Сокове|4"_s});
    st_group group{0, u"старо"_s, 9};
    EXPECT_EQ(doc().LoadGroup(7, &group), 1);
    EXPECT_EQ(group.id, 7);
    EXPECT_EQ(group.name, u"Сокове"_s);
    EXPECT_EQ(group.parent_id, 4);
    EXPECT_EQ(doc().GetGroupName(7), u"Сокове"_s);

    // A missing id answers 0 without a report but still resets the record to id 8, name "-" and
    // parent 0.
    EXPECT_EQ(doc().LoadGroup(8, &group), 0);
    EXPECT_EQ(group.id, 8);
    EXPECT_EQ(group.name, u"-"_s);
    EXPECT_EQ(group.parent_id, 0);
    EXPECT_EQ(doc().GetGroupName(8), u"-"_s);
    EXPECT_EQ(recorder().count(), 0);

    // A failed read leaves the record as it was.
    exec("DROP TABLE groups;");
    group = {3, u"старо"_s, 9};
    EXPECT_EQ(doc().LoadGroup(7, &group), 0);
    expectReportedOnce();
    EXPECT_EQ(group.id, 3);
    EXPECT_EQ(group.name, u"старо"_s);
    EXPECT_EQ(group.parent_id, 9);
    // GetGroupName also falls back to "-" on a failed read, and reports it separately.
    EXPECT_EQ(doc().GetGroupName(7), u"-"_s);
    expectReportedOnce();
}

TEST_F(ItemsDataGroupsTest, IsSubgroupOfWalksUpTheTree) {
    // In this tree 1 holds 2, 2 holds 3, and 4 stands alone. A group is never its own subgroup, 0
    // is no ancestor even of top groups, and an unknown id answers 0; {3, 1} climbs from 3 to 2 to
    // 1 and answers 1.
    setGroups({u"1|a|0"_s, u"2|b|1"_s, u"3|c|2"_s, u"4|d|0"_s});
    struct Case {
        int group, ancestor, expected;
    } const cases[] = {
        {3, 2, 1}, {3, 1, 1}, {2, 1, 1}, {1, 1, 0}, {3, 3, 0}, {1, 3, 0}, {3, 4, 0}, {9, 1, 0}, {4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " under " + std::to_string(c.ancestor));
        EXPECT_EQ(doc().IsSubgroupOf(c.group, c.ancestor), c.expected);
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ItemsDataGroupsTest, IsSubgroupOfEndsOnATreeWithACycle) {
    // 1 -> 2 -> 3 -> 1 is a cycle; 5 is its own parent; 6 hangs under the cycle.
    setGroups({u"1|a|3"_s, u"2|b|1"_s, u"3|c|2"_s, u"5|e|5"_s, u"6|f|2"_s, u"7|g|0"_s});
    // The walk from 6 goes 2, 1, 3, 2 and would circle forever; it must stop and answer 0 for 7.
    // Inside the cycle, 1 reaches itself through 3 and 2, so {1, 1} answers 1, unlike in the tree
    // above.
    struct Case {
        int group, ancestor, expected;
    } const cases[] = {
        {6, 7, 0}, {1, 7, 0}, {5, 7, 0}, {6, 3, 1}, {1, 1, 1}, {5, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " under " + std::to_string(c.ancestor));
        EXPECT_EQ(doc().IsSubgroupOf(c.group, c.ancestor), c.expected);
    }
    EXPECT_EQ(recorder().count(), 0);

    exec("DROP TABLE groups;");
    // On a failed read the walk answers 0 and reports once.
    EXPECT_EQ(doc().IsSubgroupOf(6, 3), 0);
    expectReportedOnce();
}

TEST_F(ItemsDataGroupsTest, IsGroupNameFree) {
    setGroups({u"5|Напитки|0"_s, u"6|Сокове|5"_s});
    struct Case {
        QString name;
        int parent, excluded, expected;
    } const cases[] = {
        {u"Напитки"_s, 0, 5, 1}, // the group being renamed does not collide with itself
        {u"Напитки"_s, 0, 0, 0}, {u"Напитки"_s, 0, 6, 0}, {u"напитки"_s, 0, 0, 1}, // case counts
        {u"Напитки"_s, 5, 0, 1}, {u"Сокове"_s, 5, 0, 0},  {u"Сокове"_s, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + u" "_s + QString::number(c.parent) + u" "_s + QString::number(c.excluded))
                         .toStdString());
        // A name is taken only by another group under the same parent: Сокове under 0 is free,
        // while Напитки under 0 is not, even when 6 is excluded.
        EXPECT_EQ(doc().IsGroupNameFree(c.name, c.parent, c.excluded), c.expected);
    }
    EXPECT_EQ(recorder().count(), 0);

    // A name that could not be checked is not free.
    exec("DROP TABLE groups;");
    EXPECT_EQ(doc().IsGroupNameFree(u"Нова"_s, 0, 0), 0);
    expectReportedOnce();
}

TEST_F(ItemsDataGroupsTest, InsertGroupRefusesAnIncompleteGroup) {
    exec("DELETE FROM groups;");
    EXPECT_EQ(doc().GetMaxGroupID(), 0);
    struct Case {
        st_group group;
        int expected;
    } const cases[] = {
        {{0, u"a"_s, 0}, 0}, {{1, QString(), 0}, 0}, {{1, u"a"_s, -1}, 0},
        {{1, u"a"_s, 0}, 1}, {{2, u"b"_s, 1}, 1},
    };
    // Id 0, an empty name or parent -1 is refused with 0 and no report; the last two groups are
    // stored.
    for (const Case& c : cases) {
        st_group group = c.group;
        EXPECT_EQ(doc().InsertGroup(&group), c.expected);
    }
    EXPECT_EQ(rows("SELECT id, name, parent_id FROM groups ORDER BY id;"),
              (QStringList{u"1|a|0"_s, u"2|b|1"_s}));
    // GetMaxGroupID follows the inserted rows, from 0 on the emptied table to 2.
    EXPECT_EQ(doc().GetMaxGroupID(), 2);
    EXPECT_EQ(recorder().count(), 0);
}
