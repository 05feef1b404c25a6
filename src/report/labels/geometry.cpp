/*
 * Groups dimension labels that share a line and reading direction into lists of indexes, the form
 * in which the crowding test takes a chain, and measures how far end ticks stick out from a
 * label's line.
 */
#include "report/labels/geometry.h"


namespace labels {

std::vector<std::vector<size_t>> ChainsOf(const std::vector<DimensionLabel>& labels)
{
    std::vector<std::vector<size_t>> chains;
    std::vector<bool> done(labels.size(), false);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (done[i])
            continue;
        const bool readsAcross = ReadsAcross(labels[i]);
        std::vector<size_t>& chain = chains.emplace_back();
        for (size_t j = i; j < labels.size(); ++j) {
            // Nearness is measured from the chain's first label, not its latest, so a chain cannot
            // drift along a run of slightly offset lines.
            if (!done[j] && ReadsAcross(labels[j]) == readsAcross && std::fabs(labels[j].line - labels[i].line) < kTouch) {
                chain.push_back(j);
                done[j] = true;
            }
        }
    }
    return chains;
}

bool ChainIsCrowded(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain, bool readsAcross)
{
    for (size_t a = 0; a < chain.size(); ++a) {
        const ReportRect r = MemoTextBox(*labels[chain[a]].memo);
        const double row = readsAcross ? r.height : r.width;
        // The widening catches near misses too: with a row of 8, a box ending at 100 reaches 104
        // and covers one starting at 103.
        for (size_t b = a + 1; b < chain.size(); ++b)
            if (Covers(r, MemoTextBox(*labels[chain[b]].memo), readsAcross, row / 2.0))
                return true;
    }
    return false;
}

std::pair<double, double> OwnTicksReach(const DimensionLabel& l, const std::vector<ReportRect>& lines, double side)
{
    const bool readsAcross = ReadsAcross(l);
    double reach = 0.0, reachAcross = 0.0;
    for (const ReportRect& t : lines) {
        const double at = readsAcross ? t.left : t.top, c0 = readsAcross ? t.top : t.left,
                     c1 = c0 + (readsAcross ? t.height : t.width);
        // A tick has no extent along the text, stands at either end of the segment and touches or
        // crosses the line.
        if ((readsAcross ? t.width : t.height) < kTouch && (std::fabs(at - l.from) < kTouch || std::fabs(at - l.to) < kTouch) &&
            c0 <= l.line && l.line <= c1) {
            // For a line at 50 and a tick from 47 to 55, side +1 gives 5 and 3.
            reach = std::max(reach, side > 0.0 ? c1 - l.line : l.line - c0);
            reachAcross = std::max(reachAcross, side > 0.0 ? l.line - c0 : c1 - l.line);
        }
    }
    return {reach, reachAcross};
}

}  // namespace labels
