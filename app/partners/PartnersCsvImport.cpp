/*
 * Turns chosen lines of a CSV file into new partner records and stores them. Fields() describes
 * the fifteen importable fields to the dialog, with ids in the order of the Field enum.
 * PartnerOfLine() fills one record from one line through the same id order. Import() runs every
 * chosen line through PartnerOfLine() inside one database transaction. It counts skipped lines by
 * reason and rolls the whole import back on the first line that cannot be stored.
 */
#include "app/partners/PartnersCsvImport.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DataQueries.h"
#include "app/data/LargeJob.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_partner.h"
#include "app/partners/NewPartnerRecord.h"

using namespace Qt::StringLiterals;

namespace PartnersCsvImport {

QList<CCsvField> Fields() {
    // The captions must stay in Field order: a field's id is its index here and also its index
    // into PartnerOfLine's targets.
    const QString captions[] = {
        u"наименование"_s, u"населено място"_s, u"адрес"_s,       u"БУЛСТАТ"_s, u"ИН по ЗДДС"_s,
        u"МОЛ"_s,          u"телефони"_s,       u"факс"_s,        u"e-mail"_s,  u"уебсайт"_s,
        u"IBAN"_s,         u"банка"_s,          u"банков клон"_s, u"BIC"_s,     u"забележки"_s};
    QList<CCsvField> fields;
    int id = 0;
    for (const QString& caption : captions) {
        // Only the field whose id equals Name gets the fourth argument 1, so it is the only one
        // the dialog requires.
        fields.append(CCsvField(id, caption, 0, id == Name ? 1 : 0));
        ++id;
    }
    return fields;
}

void PartnerOfLine(const QList<CCsvField>& fields, const Line& line, st_partner* partner) {
    NewPartnerRecord(1, partner);
    // Indexed by field id, so this array must list the record members in the same order as the
    // Field enum and the captions above.
    QString* const targets[] = {
        &partner->partner_name,        &partner->partner_city,      &partner->partner_address,
        &partner->partner_tax_id,      &partner->partner_bulstat,   &partner->partner_mol,
        &partner->partner_phone,       &partner->partner_fax,       &partner->partner_email,
        &partner->partner_url,         &partner->partner_bank_acc,  &partner->partner_bank_name,
        &partner->partner_bank_branch, &partner->partner_bank_code, &partner->partner_notes};
    for (const CCsvField& field : fields) {
        // Cell 0 of a line is its number, so a column of 0 or less takes no value. Such a field
        // keeps what the new-partner record set, as does an id outside the table.
        if (field.id < 0 || field.id >= int(std::size(targets)) || field.column <= 0)
            continue;
        *targets[field.id] = line.value(field.column).trimmed();
    }
}

Outcome Import(CBrinvastelDoc& doc, const QList<CCsvField>& fields, const CsvChosenLines& lines,
               const CsvImportProgress& progress) {
    const LargeJob job;
    Outcome outcome;
    TransactionGuard transaction(doc.GetDB(1));
    // Without the transaction each partner would be stored on its own: nothing is stored then.
    if (!transaction.IsOpen()) {
        outcome.stored = false;
        return outcome;
    }
    // For three lines, progress gets (0, 3), (1, 3) and (2, 3), each before its line is handled,
    // counting invalid and skipped lines too.
    int done = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (progress)
            progress(done++, int(lines.size()));
        // Its values would come from the wrong columns.
        if (!lines.Fits(index)) {
            ++outcome.invalid;
            continue;
        }
        const Line line = lines.Line(index);
        st_partner partner;
        PartnerOfLine(fields, line, &partner);
        if (partner.partner_name.isEmpty()) {
            ++outcome.withoutName;
            continue;
        }
        // A file imported twice must not store its partners twice; a failed look-up stops all.
        const std::optional<bool> exists =
            DataQueries::PartnerExists(doc.GetDB(1), partner.partner_name, partner.partner_tax_id);
        // A failed look-up gives an empty optional, which falls through to the rollback below
        // rather than being taken as "not stored".
        if (exists && *exists) {
            ++outcome.existing;
            continue;
        }
        if (!exists || doc.AddPartner(&partner) != 1) {
            // Cell 0 holds the line's number in the file, which the caller can report.
            outcome.failedLine = line.value(0).toInt();
            transaction.Rollback();
            outcome.stored = false;
            // After a rollback nothing stays stored, so the count of imported lines is cleared, as
            // it is after a failed commit.
            outcome.imported = 0;
            return outcome;
        }
        ++outcome.imported;
    }
    // Lines skipped as invalid, nameless or existing do not stop the commit; a file with only such
    // lines commits an empty transaction.
    if (!transaction.Commit()) {
        outcome.stored = false;
        outcome.imported = 0;
    }
    return outcome;
}

} // namespace PartnersCsvImport
