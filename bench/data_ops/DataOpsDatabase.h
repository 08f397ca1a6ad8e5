#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The database the data-operation benchmarks run on: a year of a busy firm, made by the program's
// own creation routine and then filled in one transaction. It is made once under
// $BV_BENCH_DATA/data_ops (default: a folder "bench-data" in the working folder) and reused while
// it is whole.
//
//   100,000 items in a three-level group tree (1% services), each with a row in each of 3 stores;
//   2,000 partners; 1,000,000 document lines dated in 2023: deliveries (300,000 lines, each delivery
//   with its supplier's and the firm's data as the delivery save stores them), stock notes
//   (500,000) and invoices (200,000); store and firm quantities that agree with those lines; and a
//   recipe tree five levels deep (each recipe above the last level made of three recipes of the next
//   level and two goods).
class DataOpsDatabase {
public:
    static constexpr int Items = 100000;
    static constexpr int Partners = 2000;
    static constexpr int Stores = 3;
    static constexpr int RecipeLevels = 5;

    // Points the program's folders and profile at the benchmark folder and makes the database when
    // it is missing or unfinished. The path of the database file; empty when it could not be made.
    static QString Prepare();

    // An item code by its number (1 to Items).
    static QByteArray ItemCode(int number);
    // The code of the recipe at the top of the tree.
    static QByteArray RootRecipe();
    // The recipes directly under a recipe, in the order they were stored as its components.
    static QList<QByteArray> SubRecipes(const QByteArray& recipe);
    // Codes of items that moved often during the year, for the look-ups to ask about.
    static QList<QByteArray> BusyItems(int count);
};
