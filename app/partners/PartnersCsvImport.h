#pragma once

#include "app/shell/CsvImport.h"

#include <QList>
#include <QStringList>

class CBrinvastelDoc;
struct st_partner;

// New partners from the lines of a CSV file: the fields the import dialog offers, and the storing
// of the lines whose columns the operator associated with them. Each line becomes a new customer
// that starts as every new partner does; all lines are stored in one transaction or none is.
namespace PartnersCsvImport {

// The import fields by id; only the name is required.
enum Field {
    Name,
    City,
    Address,
    TaxId,
    VatNumber,
    Mol,
    Phones,
    Fax,
    Email,
    Website,
    Iban,
    Bank,
    BankBranch,
    Bic,
    Notes
};

// The fields in the order the dialog lists them.
QList<CCsvField> Fields();

// A line of the file as the import dialog gives it: cell 0 the line's number, cell N the value of
// file column N.
using Line = QStringList;

// The partner a line gives: the new-customer record with each associated field's value, trimmed.
void PartnerOfLine(const QList<CCsvField>& fields, const Line& line, st_partner* partner);

struct Outcome {
    // False when a failure (already reported) undid the whole import.
    bool stored = true;
    int imported = 0;
    // Lines left out: without a name, or of a partner already stored under that name or
    // identification number.
    int withoutName = 0;
    int existing = 0;
    // Lines whose fields do not match the file's columns.
    int invalid = 0;
    // The number of the line that could not be stored, 0 when none.
    int failedLine = 0;
};

// Stores the lines as new partners in one transaction, telling the progress after each line.
Outcome Import(CBrinvastelDoc& doc, const QList<CCsvField>& fields, const CsvChosenLines& lines,
               const CsvImportProgress& progress = {});

} // namespace PartnersCsvImport
