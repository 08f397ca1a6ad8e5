#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <span>

// The statements that make the current database schema, as plain data: the tables in the order
// they are created and the indexes in the order they are created. The creation of a new database
// runs all of them; the upgrade steps take single table statements by name.
class SchemaStatements {
public:
    // The schema version these statements make.
    static constexpr int CurrentVersion = 24;

    // One table and the statement that creates it.
    struct Table {
        const char* name;
        // The statement's "%s" stands for the default unit "бр." and the text runs through the
        // engine's printf; the others run as they stand.
        bool hasUnitDefault;
        const char* statement;
    };

    // Every table, in creation order.
    static std::span<const Table> Tables();
    // The statement that creates the table, ready to run (code page 1251); empty for an unknown name.
    static QByteArray CreateTableStatement(QByteArrayView tableName);
    // The statement that creates the table, ready to run (code page 1251).
    static QByteArray CreateTableStatement(const Table& table);
    // Every index statement, in creation order.
    static std::span<const char* const> IndexStatements();
};
