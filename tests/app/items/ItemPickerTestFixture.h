#pragma once

#include "app/items/ItemPickerLoader.h"
#include "app/items/ItemPickerQuery.h"
#include "app/items/st_item_picker_row.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <QStringList>
#include <vector>

// A database with the items a picker test needs, and the picker's load run on it.
class ItemPickerFixture : public DatabaseFixture {
protected:
    // An item as the picker and register tests store it: an empty name unless the test names it.
    static TestItem item(const QString& code) { return TestItem(code).Name(QString()); }

    // `count` goods "B000001"... named "Стока N", in one statement.
    void addManyItems(int count) {
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             QByteArray::number(count) +
             ") INSERT INTO stocks (code, stock_name, quantity, price_1) SELECT printf('B%06d', i), '" +
             ToAnsi(QStringLiteral("Стока ")) + "' || i, i % 7, i * 0.5 FROM n;");
    }

    // The load block for the test database.
    st_item_picker_load block(const ItemPickerQueryInput& input, const QString& search = {}, int mode = 0) {
        st_item_picker_load load;
        load.databasePath = databasePath();
        load.statement = ItemPickerQuery::Build(input);
        load.searchText = search;
        load.searchMode = mode;
        load.partnerCodeFlag = input.partnerCodeSearch ? 1 : 0;
        return load;
    }

    // The rows of a whole load, on this thread.
    std::vector<st_item_picker_row> load(const st_item_picker_load& load) {
        std::vector<st_item_picker_row> rows;
        EXPECT_EQ(ItemPickerLoader::LoadAll(load, &rows), ItemPickerLoader::Done);
        return rows;
    }
    std::vector<st_item_picker_row> load(const ItemPickerQueryInput& input, const QString& search = {},
                                         int mode = 0) {
        return load(block(input, search, mode));
    }

    static QStringList codes(const std::vector<st_item_picker_row>& rows) {
        QStringList out;
        for (const st_item_picker_row& row : rows)
            out << row[st_item_picker_row::Code];
        return out;
    }
    static QStringList codes(const std::vector<ListRow>& rows) {
        QStringList out;
        for (const ListRow& row : rows)
            out << row.Cell(st_item_picker_row::Code).toString();
        return out;
    }
};
