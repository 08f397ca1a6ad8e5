#include "app/purchasing/DeliverySave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StatementTransaction.h"

bool DeliverySave::Store(CBrinvastelDoc& doc, const DeliverySaveInput& input) {
    if (input.document == nullptr)
        return false;
    QStringList statements;
    if (input.isNew) {
        if (!DeliverySaveStatements::BuildNew(doc, input, &statements))
            return false;
    } else {
        statements = DeliverySaveStatements::BuildResave(input);
    }
    return RunStatementTransaction(doc.GetDB(1), statements);
}
