#pragma once

#include <QHash>
#include <QList>
#include <optional>

// Which document of a number each of the number's lines belongs to, where an invoice, its debit
// note and its credit note share the number and their lines share one table without a kind.
//
// A save stores a document's lines one after another (consecutive rowids), numbered upwards from
// its first line, whatever their sign or value: the lines one save wrote form a run. While the
// number has as many runs as headers, each document owns the run at its header's place. Otherwise
// the lines are cut, in their stored order, into one stretch per header in header order, such that
// every stretch adds up to its document's stored sum (its sum or its tax base). Of several such
// cuts the one with the most cuts on run boundaries holds, then the one whose lines' signs agree
// best with their documents (a credit note stores its lines negative), then the one with the most
// documents with lines. Where no cut matches the sums, or no single best one exists, the division
// is undecided: shown as best it can be (the first best cut found, or, with no cut matching the
// sums, the best cut of all by the same order), never changed.
namespace InvoiceLineDivision {

struct StoredLine {
    qint64 rowid = 0;
    std::optional<qint64> seqId; // the line number, when stored
    double quantity = 0.0;
    double endPrice = 0.0; // the stored line value, with the document's sign
};

struct StoredHeader {
    qint64 rowid = 0;
    bool creditNote = false;
    double sum = 0.0;     // `all_sum`
    double taxBase = 0.0; // `oblagaema_sum`
};

struct Division {
    bool decided = false;
    QHash<qint64, qint64> ownerOfLine; // line rowid -> header rowid
};

// Lines and headers in their stored (rowid) order.
Division Divide(const QList<StoredLine>& lines, const QList<StoredHeader>& headers);

} // namespace InvoiceLineDivision
