// The remembered names of people and transporters, stored with the sale that names them.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

namespace {

// Appends the statement with the name, as text that ToAnsi turns back into the statement's bytes.
int AppendNameStatement(const char* format, const QString& name, QStringList* statements) {
    if (!name.isEmpty())
        statements->append(FromAnsi(SqlGateway::Format(format, ToAnsi(name).constData())));
    return 1;
}

} // namespace

int CBrinvastelDoc::AddPersonnelName(const QString& name, QStringList* statements) {
    return AppendNameStatement("REPLACE INTO personnel VALUES ('%q');", name, statements);
}

int CBrinvastelDoc::AppendTransporterInsert(const QString& name, QStringList* statements) {
    return AppendNameStatement("REPLACE INTO transporters VALUES ('%q');", name, statements);
}
