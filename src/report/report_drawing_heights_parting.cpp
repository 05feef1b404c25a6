#include "report/report_drawing_heights_parting.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "report/labels/clearance.h"

namespace heights_parting {

namespace {

// Beyond this many openings every parting is not tried (2^12 partings at most).
constexpr size_t kMostOpenings = 12;
// Partings whose lack differs by less than this (page units) are about as good.
constexpr double kAsGood = 0.5;

// The distinct edges of all openings with the foot and the top, ascending, and for each opening
// the places of its bottom and top among them.
struct Edges
{
    std::vector<float> at;
    std::vector<size_t> bottom, top;
};

Edges EdgesOf(const std::vector<Opening>& openings, float height)
{
    Edges e;
    e.at = {0.0f, height};
    for (const Opening& o : openings) {
        e.at.push_back(o.bottom);
        e.at.push_back(o.top);
    }
    std::sort(e.at.begin(), e.at.end());
    e.at.erase(std::unique(e.at.begin(), e.at.end()), e.at.end());
    const auto place = [&](float v) { return size_t(std::lower_bound(e.at.begin(), e.at.end(), v) - e.at.begin()); };
    for (const Opening& o : openings) {
        e.bottom.push_back(place(o.bottom));
        e.top.push_back(place(o.top));
    }
    return e;
}

// How much room a chain through the edges `on` (places in Edges::at, ascending, the foot and the
// top among them) lacks for its numbers: the most any run of its segments lacks, its numbers set
// in two rows, each with a number's clearance to the next.
class Lack
{
public:
    Lack(const Edges& edges, float scale, const NumberLength& numberLength) : n_(edges.at.size()), length_(n_ * n_, -1.0)
    {
        for (size_t i = 0; i < n_; ++i)
            for (size_t j = i + 1; j < n_; ++j)
                length_[i * n_ + j] = numberLength(edges.at[j] - edges.at[i]);
        for (const float v : edges.at)
            page_.push_back(double(v) * double(scale));
    }

    double Of(const std::vector<size_t>& on) const
    {
        // (the segments that draw a number, and where they run on the page)
        segments_.clear();
        for (size_t k = 1; k < on.size(); ++k) {
            const double w = length_[on[k - 1] * n_ + on[k]];
            if (w >= 0.0)
                segments_.push_back({page_[on[k - 1]], page_[on[k]], w + kClear});
        }
        // a run i..j lacks half its numbers less its length: (P[j] - P[i-1]) / 2 - (to[j] - from[i]),
        // P the numbers laid end to end; the most over every run is found in one walk, keeping
        // the best start from[i] - P[i-1] / 2 of the runs that end at j or later
        double most = 0.0, numbers = 0.0, bestStart = -std::numeric_limits<double>::infinity();
        for (const Segment& seg : segments_) {
            bestStart = std::max(bestStart, seg.from - numbers / 2.0);
            numbers += seg.number;
            most = std::max(most, numbers / 2.0 - seg.to + bestStart);
        }
        return most;
    }

private:
    static constexpr double kClear = labels::Keep(labels::Kind::Number, labels::Kind::Line) * 2.0;
    struct Segment
    {
        double from, to, number;
    };
    size_t n_;
    std::vector<double> length_;  // [i * n + j]: the number of the segment from edge i to edge j
    std::vector<double> page_;
    mutable std::vector<Segment> segments_;
};

// A parting's worth: the most room either chain lacks, both chains' lack together, the openings
// off their halves' side; the smaller the better, in that order.
struct Worth
{
    double worst = 0.0, both = 0.0;
    int moved = 0;
    bool Beats(const Worth& o) const
    {
        if (worst < o.worst - kAsGood || worst > o.worst + kAsGood)
            return worst < o.worst;
        if (both < o.both - kAsGood || both > o.both + kAsGood)
            return both < o.both;
        return moved < o.moved;
    }
};

}  // namespace

std::vector<bool> PartByClusters(const std::vector<Opening>& openings, float height, float scale,
                                 const NumberLength& numberLength)
{
    const size_t n = openings.size();
    if (n < 2 || n > kMostOpenings)
        return {};
    const Edges edges = EdgesOf(openings, height);
    const Lack lack(edges, scale, numberLength);
    std::vector<char> left(edges.at.size()), right(edges.at.size());
    std::vector<size_t> onLeft, onRight;
    const auto worthOf = [&](uint32_t rightMask) {
        std::fill(left.begin(), left.end(), 0);
        std::fill(right.begin(), right.end(), 0);
        Worth w;
        for (size_t i = 0; i < n; ++i) {
            const bool r = (rightMask >> i) & 1u;
            std::vector<char>& side = r ? right : left;
            side[edges.bottom[i]] = side[edges.top[i]] = 1;
            w.moved += r != openings[i].rightInHalves ? 1 : 0;
        }
        left.front() = left.back() = right.front() = right.back() = 1;
        onLeft.clear();
        onRight.clear();
        for (size_t k = 0; k < edges.at.size(); ++k) {
            if (left[k])
                onLeft.push_back(k);
            if (right[k])
                onRight.push_back(k);
        }
        const double l = lack.Of(onLeft), r = lack.Of(onRight);
        w.worst = std::max(l, r);
        w.both = l + r;
        return w;
    };
    uint32_t halves = 0;
    for (size_t i = 0; i < n; ++i)
        halves |= openings[i].rightInHalves ? 1u << i : 0u;
    const Worth ofHalves = worthOf(halves);
    uint32_t best = halves;
    Worth bestWorth = ofHalves;
    const uint32_t all = (1u << n) - 1u;
    for (uint32_t mask = 1; mask < all; ++mask) {
        const Worth w = worthOf(mask);
        if (w.Beats(bestWorth)) {
            best = mask;
            bestWorth = w;
        }
    }
    if (!(bestWorth.worst < ofHalves.worst - kAsGood))
        return {};
    std::vector<bool> onTheRight(n);
    for (size_t i = 0; i < n; ++i)
        onTheRight[i] = (best >> i) & 1u;
    return onTheRight;
}

}  // namespace heights_parting
