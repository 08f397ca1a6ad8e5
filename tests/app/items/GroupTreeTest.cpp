#include "app/items/GroupTree.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fresh database holds "Група 1" to "Група 3" (ids 1 to 3) at the top level; the tests add:
//   1 Група 1
//     10 Яйца
//     11 Брашно
//       12 Бяло
//         13 Тип 500
// The names are chosen so that ascending order differs from insertion order.
class GroupTreeTest : public DatabaseFixture {
protected:
    void SetUp() override {
        AddGroup(10, u"Яйца"_s, 1);
        AddGroup(11, u"Брашно"_s, 1);
        AddGroup(12, u"Бяло"_s, 11);
        AddGroup(13, u"Тип 500"_s, 12);
    }

    void AddGroup(int id, const QString& name, int parent) {
        exec(ToAnsi(u"INSERT INTO groups VALUES (%1, '%2', %3);"_s.arg(id).arg(name).arg(parent)));
    }

    // The tree as "name(children...)" texts, for comparing whole shapes at once.
    static QString Shape(const std::vector<GroupTree::Node>& nodes) {
        QStringList parts;
        for (const GroupTree::Node& node : nodes)
            parts << (node.children.empty() ? node.name : node.name + u'(' + Shape(node.children) + u')');
        return parts.join(u", ");
    }
};

} // namespace

TEST_F(GroupTreeTest, LoadsEveryLevelDepthFirstWithSiblingsByName) {
    for (const GroupTree::Columns columns :
         {GroupTree::Columns::All, GroupTree::Columns::IdName, GroupTree::Columns::IdNameParent}) {
        std::vector<GroupTree::Node> nodes;
        ASSERT_TRUE(GroupTree::Load(doc(), columns, 0, &nodes));
        EXPECT_EQ(Shape(nodes), u"Група 1(Брашно(Бяло(Тип 500)), Яйца), Група 2, Група 3"_s);
        ASSERT_EQ(nodes[0].children.size(), 2u);
        EXPECT_EQ(nodes[0].children[0].id, 11);
        EXPECT_EQ(nodes[0].children[0].parentId, 1);
    }
    std::vector<GroupTree::Node> subtree;
    ASSERT_TRUE(GroupTree::Load(doc(), GroupTree::Columns::All, 11, &subtree));
    EXPECT_EQ(Shape(subtree), u"Бяло(Тип 500)"_s);
}

TEST_F(GroupTreeTest, StoredCyclesDoNotHangTheLoad) {
    // A group numbered 0 lists itself among the top level; 20 and 21 are each other's parent.
    AddGroup(0, u"Нула"_s, 0);
    AddGroup(20, u"Кръг А"_s, 21);
    AddGroup(21, u"Кръг Б"_s, 20);
    AddGroup(22, u"Сам себе си"_s, 22);

    std::vector<GroupTree::Node> nodes;
    ASSERT_TRUE(GroupTree::Load(doc(), GroupTree::Columns::IdName, 0, &nodes));
    EXPECT_EQ(Shape(nodes), u"Група 1(Брашно(Бяло(Тип 500)), Яйца), Група 2, Група 3"_s);

    std::vector<GroupTree::Node> circle;
    ASSERT_TRUE(GroupTree::Load(doc(), GroupTree::Columns::All, 20, &circle));
    EXPECT_EQ(Shape(circle), u"Кръг Б"_s);
    std::vector<GroupTree::Node> self;
    ASSERT_TRUE(GroupTree::Load(doc(), GroupTree::Columns::All, 22, &self));
    EXPECT_TRUE(self.empty());
    std::vector<GroupTree::Node> inTransaction;
    ASSERT_TRUE(GroupTree::LoadInTransaction(doc(), GroupTree::Columns::IdName, &inTransaction));
    EXPECT_EQ(Shape(inTransaction), Shape(nodes));
}

TEST_F(GroupTreeTest, ChecksNamesAndParentsAsTheDialogReturnsThem) {
    using Check = GroupTree::EditCheck;
    const struct {
        st_group group;
        Check expected;
    } cases[] = {
        {{0, QString(), 0}, Check::EmptyName},
        {{0, u"Група 2"_s, 0}, Check::NameTaken}, // a top-level sibling has it
        {{0, u"Група 2"_s, 11}, Check::Ok},       // the same name under another parent
        {{0, u"група 2"_s, 0}, Check::Ok},        // names compare exactly
        {{11, u"Брашно"_s, 1}, Check::Ok},        // its own name: itself excluded
        {{10, u"Брашно"_s, 1}, Check::NameTaken}, // a sibling's name
        {{11, u"Брашно"_s, 11}, Check::OwnParent},
        {{11, u"Брашно"_s, 12}, Check::BelowOwnSubgroup}, // one level down
        {{11, u"Брашно"_s, 13}, Check::BelowOwnSubgroup}, // two levels down
        {{11, u"Брашно"_s, 0}, Check::Ok},                // to the top level
        {{12, u"Бяло"_s, 10}, Check::Ok},                 // under a group outside its subtree
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(GroupTree::CheckEdit(doc(), testCase.group), testCase.expected)
            << testCase.group.id << " " << testCase.group.name.toStdString() << " "
            << testCase.group.parent_id;
    EXPECT_TRUE(recorder().messages().isEmpty());
}

TEST_F(GroupTreeTest, CreatesUpdatesAndDeletesOnlyWhatMayGo) {
    const int id = GroupTree::Create(doc(), u"Нова's"_s, 10);
    EXPECT_EQ(id, 14);
    EXPECT_EQ(value("SELECT name || '|' || parent_id FROM groups WHERE id = 14;"), u"Нова's|10"_s);
    ASSERT_TRUE(GroupTree::Update(doc(), st_group{14, u"Нова's"_s, 10}, st_group{14, u"Преименувана"_s, 0}));
    EXPECT_EQ(value("SELECT name || '|' || parent_id FROM groups WHERE id = 14;"), u"Преименувана|0"_s);

    TestItem(u"A1"_s).Name(u"x"_s).Group(10).Insert(db());
    const struct {
        int id;
        bool mayGo;
    } cases[] = {{11, false} /* has a subgroup */, {10, false} /* an item uses it */, {13, true}, {14, true}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(GroupTree::CanDelete(doc(), testCase.id), testCase.mayGo) << testCase.id;
        if (testCase.mayGo) {
            EXPECT_EQ(GroupTree::Delete(doc(), testCase.id), GroupTree::Deletion::Deleted);
        }
    }
    EXPECT_EQ(value("SELECT group_concat(id) FROM (SELECT id FROM groups ORDER BY id);"),
              u"1,2,3,10,11,12"_s);
}

TEST_F(GroupTreeTest, IdListIsIncreasingAndCommaSeparated) {
    EXPECT_EQ(GroupTree::IdList({}), QByteArray());
    EXPECT_EQ(GroupTree::IdList({7, 3}), QByteArray("3, 7"));
    EXPECT_EQ(GroupTree::IdList({12, 7, 3, 5000}), QByteArray("3, 7, 12, 5000"));
}
