#include "app/data/InvoiceLineDivision.h"

#include "helperfunc/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
// whose sign agrees with their document's kind.
using Score = std::pair<int, int>;

// Looks for every cut of the lines into one stretch per header whose sums match the headers'.
class CutSearch {
public:
    CutSearch(const QList<StoredLine>& lines, const QList<StoredHeader>& headers)
        : m_headers(headers), m_boundary(RunBoundaries(lines)), m_sum(lines.size() + 1, 0.0),
          m_negative(lines.size() + 1, 0), m_cuts(headers.size() + 1, 0) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            m_sum[i + 1] = m_sum[i] + lines[i].endPrice;
            m_negative[i + 1] = m_negative[i] + (lines[i].quantity < 0 ? 1 : 0);
        }
        m_cuts[headers.size()] = lines.size();
    }

    void Run() { Place(0, 0, {0, 0}); }

    bool Exhausted() const { return m_tried > MaxTriedCuts; }
    int BestCount() const { return m_bestCount; }
    // The stretch of each header: lines [cuts[k], cuts[k + 1]).
    const QList<qsizetype>& BestCuts() const { return m_best; }

private:
    qsizetype End() const { return m_sum.size() - 1; }

    bool Matches(qsizetype header, qsizetype from, qsizetype to) const {
        const double sum = m_sum[to] - m_sum[from];
        return SameAmount(sum, m_headers[header].sum) || SameAmount(sum, m_headers[header].taxBase);
    }

    int SignsAgreeing(qsizetype header, qsizetype from, qsizetype to) const {
        const int negative = m_negative[to] - m_negative[from];
        return m_headers[header].creditNote ? negative : int(to - from) - negative;
    }

    void Place(qsizetype header, qsizetype from, Score score) {
        if (++m_tried > MaxTriedCuts)
            return;
        if (header == m_headers.size() - 1) {
            if (Matches(header, from, End()))
                Found({score.first, score.second + SignsAgreeing(header, from, End())});
            return;
        }
        for (qsizetype to = from; to <= End() && !Exhausted(); ++to) {
            if (!Matches(header, from, to))
                continue;
            m_cuts[header + 1] = to;
            const bool onRun = to > 0 && to < End() && m_boundary[to];
            Place(header + 1, to,
                  {score.first + (onRun ? 1 : 0), score.second + SignsAgreeing(header, from, to)});
        }
    }

    void Found(Score score) {
        if (m_bestCount == 0 || score > m_bestScore) {
            m_bestScore = score;
            m_bestCount = 1;
            m_best = m_cuts;
        } else if (score == m_bestScore) {
            ++m_bestCount;
        }
    }

    const QList<StoredHeader>& m_headers;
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

    // Run by run in header order; the last run goes with the last document, as do the runs beyond
    // the last header.
    const auto giveByRuns = [&] {
        const qsizetype last = headers.size() - 1;
        qsizetype run = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (boundary[i])
                ++run;
            const qsizetype header = run == runs - 1 ? last : std::min(run, last);
            division.ownerOfLine.insert(lines[i].rowid, headers[header].rowid);
        }
    };
    const auto giveByCuts = [&](const QList<qsizetype>& cuts) {
        for (qsizetype header = 0; header < headers.size(); ++header)
            for (qsizetype i = cuts[header]; i < cuts[header + 1]; ++i)
                division.ownerOfLine.insert(lines[i].rowid, headers[header].rowid);
    };

    if (headers.size() == 1 || runs == headers.size()) {
        giveByRuns();
        division.decided = true;
        return division;
    }
    CutSearch search(lines, headers);
    search.Run();
    if (search.BestCount() > 0) {
        giveByCuts(search.BestCuts());
        division.decided = search.BestCount() == 1 && !search.Exhausted();
    } else {
        giveByRuns();
    }
    return division;
}

} // namespace InvoiceLineDivision
