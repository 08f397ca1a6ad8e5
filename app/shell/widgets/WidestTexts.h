#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// The few widest of many texts in one font, found without shaping each: a text offered is
// reckoned by the sum of its characters' advances (read from the font once per character), and
// only the Kept texts that reckon widest are kept, for the caller to measure as the screen draws
// them. Shaping differs from the sum by a pixel or two at most, so the widest text is among those
// kept.
class WidestTexts {
public:
    static constexpr int Kept = 8;

    explicit WidestTexts(const QFontMetrics& metrics) : m_metrics(metrics) { m_advances.fill(-1); }

    void Offer(QStringView text);
    // The texts kept, in no particular order.
    QStringList Texts() const;
    // The largest reckoning offered (0: none), and how many texts offered reckoned so.
    int Widest() const { return m_widest; }
    qint64 WidestCount() const { return m_widestCount; }
    // A text's width as the sum of its characters' advances.
    int Reckon(QStringView text);

private:
    QFontMetrics m_metrics;
    // The advance of each character below Tabled; -1 until first needed.
    static constexpr int Tabled = 0x500;
    std::array<int, Tabled> m_advances{};
    struct Candidate {
        int reckoned = 0;
        QString text;
    };
    std::vector<Candidate> m_kept;
    // The smallest reckoning kept once Kept texts are kept: a text must pass it to enter.
    int m_threshold = -1;
    int m_widest = 0;
    qint64 m_widestCount = 0;
};
