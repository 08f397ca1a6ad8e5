#include "app/data/InvoiceLineDivision.h"

#include "helperfunc/Numbers.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace InvoiceLineDivision {

namespace {

// Beyond this many tried cuts a number's division is left undecided rather than hold the operator.
constexpr int MaxTriedCuts = 200000;

// For positions 0..n (n = line count): the line there begins a run (a gap in the rowids, or a line
// number not above the one before); the end counts as a boundary too.
QList<bool> RunBoundaries(const QList<StoredLine>& lines) {
    QList<bool> boundary(lines.size() + 1, false);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool numberedAnew =
            i > 0 && lines[i].seqId && lines[i - 1].seqId && *lines[i].seqId <= *lines[i - 1].seqId;
        boundary[i] = i == 0 || lines[i].rowid != lines[i - 1].rowid + 1 || numberedAnew;
    }
    boundary[lines.size()] = true;
    return boundary;
}

bool SameAmount(double a, double b) {
    return std::fabs(RoundNumber(a, 2) - RoundNumber(b, 2)) < 0.005;
}

// How well a cut fits what the saves wrote: its cuts between lines that begin a run, then its lines
// whose sign agrees with their document's kind, then its documents with lines.
using Score = std::tuple<int, int, int>;

// Looks for every cut of the lines into one stretch per header, whose sums match the headers' (or,
// bySums false, any cut), and keeps the best.
class CutSearch {
public:
    CutSearch(const QList<StoredLine>& lines, const QList<StoredHeader>& headers, bool bySums)
        : m_headers(headers), m_bySums(bySums), m_boundary(RunBoundaries(lines)),
          m_sum(lines.size() + 1, 0.0), m_negative(lines.size() + 1, 0), m_cuts(headers.size() + 1, 0) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            m_sum[i + 1] = m_sum[i] + lines[i].endPrice;
            m_negative[i + 1] = m_negative[i] + (lines[i].quantity < 0 ? 1 : 0);
        }
        m_cuts[headers.size()] = lines.size();
    }

    void Run() { Place(0, 0, {0, 0, 0}); }

    bool Exhausted() const { return m_tried > MaxTriedCuts; }
    int BestCount() const { return m_bestCount; }
    // The stretch of each header: lines [cuts[k], cuts[k + 1]).
    const QList<qsizetype>& BestCuts() const { return m_best; }

private:
    qsizetype End() const { return m_sum.size() - 1; }

    bool Matches(qsizetype header, qsizetype from, qsizetype to) const {
        if (!m_bySums)
            return true;
        const double sum = m_sum[to] - m_sum[from];
        return SameAmount(sum, m_headers[header].sum) || SameAmount(sum, m_headers[header].taxBase);
    }

    int SignsAgreeing(qsizetype header, qsizetype from, qsizetype to) const {
        const int negative = m_negative[to] - m_negative[from];
        return m_headers[header].creditNote ? negative : int(to - from) - negative;
    }

    // The score with the header's stretch [from, to) added, its end on a run boundary or not.
    Score Add(const Score& score, bool onRun, qsizetype header, qsizetype from, qsizetype to) const {
        return {std::get<0>(score) + (onRun ? 1 : 0), std::get<1>(score) + SignsAgreeing(header, from, to),
                std::get<2>(score) + (to > from ? 1 : 0)};
    }

    void Place(qsizetype header, qsizetype from, const Score& score) {
        if (++m_tried > MaxTriedCuts)
            return;
        if (header == m_headers.size() - 1) {
            if (Matches(header, from, End()))
                Found(Add(score, false, header, from, End()));
            return;
        }
        for (qsizetype to = from; to <= End() && !Exhausted(); ++to) {
            if (!Matches(header, from, to))
                continue;
            m_cuts[header + 1] = to;
            // A stretch with lines that ends where a run begins (an empty one ends nowhere).
            const bool onRun = to > from && to < End() && m_boundary[to];
            Place(header + 1, to, Add(score, onRun, header, from, to));
        }
    }

    void Found(const Score& score) {
        if (m_bestCount == 0 || score > m_bestScore) {
            m_bestScore = score;
            m_bestCount = 1;
            m_best = m_cuts;
        } else if (score == m_bestScore) {
            ++m_bestCount;
        }
    }

    const QList<StoredHeader>& m_headers;
    const bool m_bySums;
    const QList<bool> m_boundary;
    QList<double> m_sum;   // the values of the lines before each position
    QList<int> m_negative; // the negative lines before each position
    QList<qsizetype> m_cuts;
    QList<qsizetype> m_best;
    Score m_bestScore;
    int m_bestCount = 0;
    int m_tried = 0;
};

} // namespace

Division Divide(const QList<StoredLine>& lines, const QList<StoredHeader>& headers) {
    Division division;
    if (headers.isEmpty())
        return division;
    if (lines.isEmpty()) {
        division.decided = true;
        return division;
    }
    const QList<bool> boundary = RunBoundaries(lines);
    const qsizetype runs = std::count(boundary.cbegin(), boundary.cend() - 1, true);
    if (headers.size() == 1 || runs == headers.size()) {
        qsizetype run = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            run += boundary[i] ? 1 : 0;
            division.ownerOfLine.insert(lines[i].rowid, headers[std::min(run, headers.size() - 1)].rowid);
        }
        division.decided = true;
        return division;
    }

    const auto giveByCuts = [&](const QList<qsizetype>& cuts) {
        for (qsizetype header = 0; header < headers.size(); ++header)
            for (qsizetype i = cuts[header]; i < cuts[header + 1]; ++i)
                division.ownerOfLine.insert(lines[i].rowid, headers[header].rowid);
    };
    CutSearch bySums(lines, headers, true);
    bySums.Run();
    if (bySums.BestCount() > 0) {
        giveByCuts(bySums.BestCuts());
        division.decided = bySums.BestCount() == 1 && !bySums.Exhausted();
        return division;
    }
    CutSearch shown(lines, headers, false);
    shown.Run();
    giveByCuts(shown.BestCuts());
    return division;
}

} // namespace InvoiceLineDivision
