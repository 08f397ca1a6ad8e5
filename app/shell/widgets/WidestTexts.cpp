/*
 * Keeps the widest of many offered texts by the sum of their character advances. Offer reckons
 * each text through Reckon's per-character cache and counts ties for the widest. It keeps up to
 * Kept distinct texts, replacing the narrowest once the set is full. Texts hands the kept ones
 * back for true measuring.
 */
#include "app/shell/widgets/WidestTexts.h"

#include <algorithm>

int WidestTexts::Reckon(QStringView text) {
    int width = 0;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        // Advances of characters below Tabled are cached in m_advances on first use; the font is
        // asked for any other character each time.
        if (code < Tabled) {
            int& advance = m_advances[code];
            if (advance < 0)
                advance = m_metrics.horizontalAdvance(ch);
            width += advance;
        } else {
            width += m_metrics.horizontalAdvance(ch);
        }
    }
    return width;
}

void WidestTexts::Offer(QStringView text) {
    const int reckoned = Reckon(text);
    if (reckoned > m_widest) {
        m_widest = reckoned;
        m_widestCount = 1;
    } else if (reckoned == m_widest && reckoned > 0) {
        ++m_widestCount;
    }
    // Once the set is full, only a text wider than the narrowest kept may enter; an equal one
    // would only trade places with it.
    if (int(m_kept.size()) == Kept && reckoned <= m_threshold)
        return;
    for (const Candidate& kept : m_kept)
        if (kept.reckoned == reckoned && kept.text == text)
            return;
    if (int(m_kept.size()) == Kept) {
        const auto narrowest =
            std::min_element(m_kept.begin(), m_kept.end(),
                             [](const auto& a, const auto& b) { return a.reckoned < b.reckoned; });
        *narrowest = {reckoned, text.toString()};
    } else {
        m_kept.push_back({reckoned, text.toString()});
    }
    // The threshold is refreshed whenever the set is full, since a replacement can raise the
    // narrowest reckoning.
    if (int(m_kept.size()) == Kept)
        m_threshold = std::min_element(m_kept.begin(), m_kept.end(), [](const auto& a, const auto& b) {
                          return a.reckoned < b.reckoned;
                      })->reckoned;
}

QStringList WidestTexts::Texts() const {
    QStringList texts;
    texts.reserve(qsizetype(m_kept.size()));
    for (const Candidate& kept : m_kept)
        texts.append(kept.text);
    return texts;
}
