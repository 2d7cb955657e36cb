/*
 * Builds a per-day usage profile for each resource number of the plan and draws each as a diagram
 * below the network. Work resources sum every work line over its working days, which the calendar
 * maps to calendar days, so rest periods stay empty. A number with no work line falls back to the
 * custom per-day usages. DrawResourceDiagrams stacks one diagram per shown number at the place
 * NetworkDiagramPlace gives. DrawDiagram plots each profile as a line, histogram or Bézier curve,
 * and DrawDiagramAxes adds the scale, dashed grid lines, title and frame.
 */
#include "resources/Resourcediagram.h"

#include <algorithm>
#include <cmath>

#include "drawing/Canvasops.h"
#include "drawing/Displaysettings.h"
#include "drawing/Fenzu.h"
#include "drawing/Framelayout.h"
#include "drawing/Pertdrawmode.h"
#include "drawing/Timeaxis.h"
#include "drawing/Tpertgrid.h"
#include "model/Pertgra.h"
#include "resources/Resourcelines.h"
#include "schedule/Calendar.h"
#include "schedule/Perttime_out.h"

namespace {

// More days than any plan has; a damaged file's end day is clipped to it.
constexpr double kMaxDiagramDays = 200000;
// Device coordinates stay far inside int32.
constexpr double kCoordLimit = 1e9;

int32_t T(double v)
{
    // NaN is the only value unequal to itself and becomes 0. Infinities and far values are clamped
    // to ±1e9 before the cast, so the cast cannot overflow.
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -kCoordLimit, kCoordLimit));
}

double Amount(float a)
{
    // NaN or infinite amounts from damaged data count as zero.
    return std::isfinite(a) ? double(a) : 0.0;
}

// Working days [d0, d1) of a work, bounded to [0, limit].
void WorkDays(const Tworkdata& d, int64_t limit, int64_t& d0, int64_t& d1)
{
    auto day = [&](double t) -> int64_t {
        if (!(t == t)) return 0;
        // Truncates and then clamps: a start of 2.7 with a duration of 1.5 gives d0 = 2 and d1 =
        // 4, that is working days 2 and 3.
        return int64_t(std::clamp(std::trunc(t), 0.0, double(limit)));
    };
    d0 = day(double(d.start));
    d1 = day(double(d.start) + double(d.duration));
}

// The calendar day of each working day 0, 1, ... that still lies before
// day `days`; without rest periods working and calendar days coincide.
std::vector<int64_t> CalendarOfWorkingDays(const Tpertgra& net, size_t days)
{
    std::vector<int64_t> cal;
    cal.reserve(days);
    // Without rest intervals the calendar lookup is skipped, because each working day is its own
    // calendar day.
    const bool rest = net.restIntervals.Count() > 0;
    for (size_t w = 0; w < days; ++w) {
        const int64_t c = rest ? int64_t(std::trunc(CalendarDay(net, double(w)))) : int64_t(w);
        // The vector holds as many working days as can be drawn, and WorkDays clamps to its size,
        // so every index into it later is in range.
        if (c < 0 || c >= int64_t(days)) break;
        cal.push_back(c);
    }
    return cal;
}

void TakeLook(TResourceProfile& p, const Trecsource& r)
{
    // found means the profile has at least one source line; name, unit and draw mode come from the
    // given line.
    p.found = true;
    p.name = r.name;
    p.unit = r.unit;
    p.drawMode = r.drawMode;
}

template <typename F>
void ForEachLine(const Tpertgra& net, F f)
{
    // Visits every work line: each node's chain of works, then each resource of each work.
    for (const auto& v : net.nodes)
        for (const Tedge* w = v->firstWork; w; w = w->nextWork)
            for (const Trecsource& r : w->data->resources) f(*w->data, r);
}

// The index of a shown number by its text: open addressing in a table of a
// power of two, so a lookup is a short hash and a compare, no division.
class TNumberIndex {
public:
    explicit TNumberIndex(const std::vector<std::string>& numbers) : numbers_(numbers)
    {
        // The table is a power of two, at least 8 and at least twice the count, so it is at most
        // half full and each probe run ends at an empty slot. For example, 5 numbers give 16
        // slots.
        size_t size = 8;
        while (size < 2 * numbers.size()) size *= 2;
        slots_.assign(size, kEmpty);
        for (size_t i = 0; i < numbers.size(); ++i) {
            size_t s = Hash(numbers[i]) & (size - 1);
            while (slots_[s] != kEmpty && numbers_[slots_[s]] != numbers[i]) s = (s + 1) & (size - 1);
            if (slots_[s] == kEmpty) slots_[s] = i;   // a repeated number keeps its first place
        }
    }
    // The number's first place in the list, or kEmpty.
    size_t Find(const std::string& n) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t s = Hash(n) & mask;; s = (s + 1) & mask) {
            const size_t i = slots_[s];
            // The loop always ends, because an empty slot or the number itself is reached.
            if (i == kEmpty || numbers_[i] == n) return i;
        }
    }
    static constexpr size_t kEmpty = size_t(-1);

private:
    static size_t Hash(const std::string& n)
    {
        uint64_t h = 14695981039346656037ull;
        for (unsigned char c : n) h = (h ^ c) * 1099511628211ull;
        // The high bits are folded in, because the mask keeps only the low bits.
        return size_t(h ^ (h >> 29));
    }
    // Only a reference is kept: the list must outlive the index.
    const std::vector<std::string>& numbers_;
    std::vector<size_t> slots_;
};

}  // namespace

void TResourceProfile::Reset(const std::string& n, size_t days)
{
    // Sizes level and present to the day count and clears the look, so a profile can be filled
    // again from scratch.
    number = n;
    level.assign(days, 0.0);
    present.assign(days, 0);
    found = false;
    name.clear();
    unit.clear();
    drawMode = 0;
}

size_t DiagramDays(const Tpertgra& net)
{
    const double end = ProjectEndDay(net);
    // An end of zero, a negative end or NaN gives no days.
    if (!(end > 0)) return 0;
    // For example, an end day of 30.6 gives 30 days.
    return size_t(std::min(std::trunc(end), kMaxDiagramDays));
}

void BuildWorkProfile(const Tpertgra& net, TResourceProfile& profile, const std::string& number)
{
    // Day by day, as the diagram reads: every line adds to each of its days.
    const size_t days = DiagramDays(net);
    profile.Reset(number, days);
    const std::vector<int64_t> cal = CalendarOfWorkingDays(net, days);
    std::vector<float> sum(days, 0.0f);
    // firstDay is the earliest calendar day seen. Because the test is <=, a later line covering
    // that same day replaces the look.
    int64_t firstDay = -1;
    ForEachLine(net, [&](const Tworkdata& d, const Trecsource& r) {
        if (r.number != number) return;
        int64_t d0 = 0, d1 = 0;
        WorkDays(d, int64_t(cal.size()), d0, d1);
        for (int64_t w = d0; w < d1; ++w) {
            const int64_t c = cal[size_t(w)];
            // The sum is kept per calendar day in float and copied into the double levels at the
            // end.
            sum[size_t(c)] += float(Amount(r.dailyAmount));
            profile.present[size_t(c)] = 1;
            if (firstDay < 0 || c <= firstDay) {
                firstDay = c;
                TakeLook(profile, r);
            }
        }
    });
    // Days no line covers keep level 0 and are not marked present.
    for (size_t c = 0; c < days; ++c) profile.level[c] = sum[c];
}

std::vector<TResourceProfile> BuildWorkProfiles(const Tpertgra& net,
                                                const std::vector<std::string>& numbers)
{
    // Gives the same profiles as BuildWorkProfile for many numbers in one walk of the network.
    const size_t days = DiagramDays(net);
    const std::vector<int64_t> cal = CalendarOfWorkingDays(net, days);
    const size_t wn = cal.size();
    const TNumberIndex index(numbers);
    std::vector<TResourceProfile> out(numbers.size());
    // diff and count are difference arrays: a line adds at d0 and subtracts at d1, so a running
    // sum gives each working day's level. Amount 3 over [2,5) and 2 over [4,6) give levels
    // 0,0,3,3,5,2.
    std::vector<std::vector<double>> diff(numbers.size());
    std::vector<std::vector<int32_t>> count(numbers.size());
    std::vector<int64_t> firstDay(numbers.size(), -1);
    for (size_t i = 0; i < numbers.size(); ++i) {
        out[i].Reset(numbers[i], days);
    }
    auto line = [&](const Tworkdata& d, const Trecsource& r) {
        const size_t i = index.Find(r.number);
        if (i == TNumberIndex::kEmpty) return;
        int64_t d0 = 0, d1 = 0;
        WorkDays(d, int64_t(wn), d0, d1);
        // An empty span is skipped, so a zero-duration line neither allocates arrays nor sets the
        // look.
        if (d0 >= d1) return;
        // Arrays are allocated only for numbers that some line uses; an empty diff later marks a
        // number without work lines.
        if (diff[i].empty()) {
            diff[i].assign(wn + 1, 0.0);
            count[i].assign(wn + 1, 0);
        }
        const double a = Amount(r.dailyAmount);
        diff[i][size_t(d0)] += a;
        diff[i][size_t(d1)] -= a;
        ++count[i][size_t(d0)];
        --count[i][size_t(d1)];
        // The first day's entry is the last line walked that covers it.
        if (firstDay[i] < 0 || d0 <= firstDay[i]) {
            firstDay[i] = d0;
            TakeLook(out[i], r);
        }
    };
    // The works' data in walk order first: following the node and work links
    // alone keeps many loads in flight. The lines are then read with the
    // data of the works a few places ahead already on its way, which the
    // plain walk, stalled by the number lookups, could not overlap.
    std::vector<const Tworkdata*> works;
    for (const auto& v : net.nodes)
        for (const Tedge* w = v->firstWork; w; w = w->nextWork) works.push_back(w->data.get());
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < works.size(); ++k) {
        if (k + kAhead < works.size()) {
            // A prefetch is only a hint and leaves the results unchanged.
            __builtin_prefetch(works[k + kAhead]);
            __builtin_prefetch(&works[k + kAhead]->resources);
        }
        // The resources' element storage is fetched at half the distance, since its address comes
        // from the work data fetched earlier.
        if (k + kAhead / 2 < works.size()) __builtin_prefetch(works[k + kAhead / 2]->resources.data());
        for (const Trecsource& r : works[k]->resources) line(*works[k], r);
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (diff[i].empty()) continue;
        double level = 0;
        int64_t n = 0;
        // Presence comes from the count, not the level, so a day covered only by zero amounts is
        // present at level 0.
        for (size_t w = 0; w < wn; ++w) {
            level += diff[i][w];
            n += count[i][w];
            if (n > 0) {
                // Each working day is written to its calendar day. Calendar days with no working
                // day stay absent, which draws rest periods as gaps.
                out[i].level[size_t(cal[w])] = level;
                out[i].present[size_t(cal[w])] = 1;
            }
        }
    }
    return out;
}

void BuildCustomProfile(const Tpertgra& net, TResourceProfile& profile, const std::string& number)
{
    const size_t days = DiagramDays(net);
    profile.Reset(number, days);
    // Usages stored past the plan's end stay stored but are not drawn.
    const size_t n = std::min(days, net.customResourceDays.size());
    // customResourceDays is indexed by calendar day; each entry heads a linked list of that day's
    // usages.
    for (size_t d = 0; d < n; ++d)
        for (const Trecsource* e = net.customResourceDays[d].get(); e; e = e->next.get()) {
            if (e->number != number) continue;
            // The look comes from the earliest day that has the number.
            if (!profile.found) TakeLook(profile, *e);
            profile.level[d] = Amount(e->dailyAmount);
            profile.present[d] = 1;
            // Only the first entry with the number on a day counts; later ones on the same day are
            // ignored.
            break;
        }
}

std::vector<TResourceProfile> DiagramProfiles(const Tpertgra& net,
                                              const std::vector<std::string>& numbers)
{
    // Custom usages are read only for numbers that no work line uses.
    std::vector<TResourceProfile> out = BuildWorkProfiles(net, numbers);
    for (TResourceProfile& p : out)
        if (!p.found) BuildCustomProfile(net, p, p.number);
    return out;
}

TResourceSummary Summarize(const TResourceProfile& p)
{
    TResourceSummary s;
    s.number = p.number;
    s.name = p.name;
    s.unit = p.unit;
    for (size_t d = 0; d < p.level.size(); ++d) {
        if (!p.present[d]) continue;
        s.total += p.level[d];
        // Only present days count. The first present day sets the peak even at level 0, and ties
        // keep the earliest day.
        if (s.peakDay < 0 || p.level[d] > s.peak) {
            s.peak = p.level[d];
            s.peakDay = int64_t(d);
        }
    }
    return s;
}

TDiagramMetrics TDiagramMetrics::Of(const Tpertgra& net)
{
    const TDisplaySettings& ds = net.displaySettings;
    TDiagramMetrics m;
    m.height = DiagramHeight(net);
    // The head room is kept below the height, so the scale has some height left.
    m.headRoom = std::clamp(ds.reserved104, 0, m.height - 1);
    // At least one division, so the axis step maximum / divisions never divides by zero.
    m.divisions = std::clamp(ds.resourceScaleCount, 1, 100);
    m.penWidth = std::clamp(ds.reserved88, 0, 100);
    return m;
}

TDiagramPlace NetworkDiagramPlace(const Tpertgra& net, const TPertDrawMode& mode)
{
    const TTimeAxis axis(net);
    const TFrameLayout f = TFrameLayout::Of(net, axis, mode.xFactor, mode.yFactor);
    TDiagramPlace p;
    p.x0 = f.x0 * mode.xFactor;
    // In view kind 3 the diagrams start at the frame's top with no separator. Otherwise they start
    // below the network plus the grid's bottom margin.
    if (f.viewKind == 3) {
        p.top = f.y0 * mode.yFactor;
        p.separator = false;
    } else {
        p.top = (f.networkBottom + net.grid->bottomMargin) * mode.yFactor;
    }
    p.separatorLeft = net.groups.origin.x * mode.xFactor;
    p.frameWidth = net.grid->frameWidth;
    p.frameColor = net.grid->frameColor;
    // The axis is copied into the function, so the place stays usable after this returns.
    p.xOfDay = [axis](double day) { return axis.XOfTime(day, TShiftCount::AtOrBefore); };
    return p;
}

void DrawResourceDiagrams(Tpertgra& net, TPertDrawMode& mode, const TDiagramPlace& place)
{
    // Nothing is drawn without a canvas, shown numbers or a day-to-x map.
    if (!mode.canvas || net.shownResources.empty() || !place.xOfDay) return;
    ICanvas& c = *mode.canvas;
    // The saver restores the canvas state on return, so callers keep their pen, brush and font.
    TCanvasStateSaver keep(c);
    const double sx = mode.xFactor;
    const double s = mode.yFactor;
    if (place.separator) {
        // The separator uses half the scaled frame width.
        SelectPen(c, place.frameColor, T(place.frameWidth * s) / 2);
        const int32_t y = T(place.top);
        c.Line(T(place.separatorLeft), y, T(place.xOfDay(ProjectEndDay(net)) * sx), y);
    }
    const TDiagramMetrics m = TDiagramMetrics::Of(net);
    double y = place.top;
    // Work and custom numbers never coincide: each diagram shows one of them.
    for (const TResourceProfile& p : DiagramProfiles(net, net.shownResources)) {
        DrawDiagram(net, mode, place, p, y);
        // Each diagram takes one scaled height, so diagram i starts at top + i·s·height.
        y += s * m.height;
    }
}

void DrawDiagram(const Tpertgra& net, TPertDrawMode& mode, const TDiagramPlace& place,
                 const TResourceProfile& profile, double y0)
{
    if (!mode.canvas) return;
    ICanvas& c = *mode.canvas;
    const size_t days = profile.level.size();
    double M = 0;
    for (size_t d = 0; d < days; ++d)
        if (profile.present[d]) M = std::max(M, profile.level[d]);
    // M is the highest present level. At zero, below zero or NaN nothing is drawn, axes included.
    if (!(M > 0)) return;

    TCanvasStateSaver keep(c);
    const TDiagramMetrics m = TDiagramMetrics::Of(net);
    const double sx = mode.xFactor;
    const double s = mode.yFactor;
    // k turns an amount into device units, so M reaches the head room below the top. With height
    // 100, head room 20, s 1 and M 40, k is 2 and level 40 lies 80 above the base.
    const double k = (s * m.height - s * m.headRoom) / M;
    // yb is the base line at the diagram's bottom; y grows downward.
    const double yb = s * m.height + y0;
    const int32_t penWidth = T(m.penWidth * sx);
    const int32_t lineColor = net.displaySettings.Palette(4);
    SelectPen(c, lineColor, penWidth);

    const TVqBrush& shown =
        IsPrintKind(mode.DrawKind) ? net.resourcePrintBrush : net.resourceScreenBrush;
    const TCanvasBrush fill{shown.color, TBrushStyle(std::clamp(net.resourceScreenBrush.style, 0, 7))};

    // The line and the histogram need only the days on the canvas; the
    // curve's points come from the level changes of every day.
    const int32_t mode_ = profile.drawMode;
    // The curve (mode 2) takes every day. Line and histogram binary-search the visible days, which
    // assumes x grows with the day.
    size_t first = 0, last = days;
    if (mode_ != 2 && days > 0) {
        const TCanvasRect vis = c.ClipBox();
        auto xd = [&](size_t d) { return place.xOfDay(double(d)) * sx; };
        // The first day whose right end reaches the canvas, the first past it.
        auto firstWhere = [&](size_t lo, auto pred) {
            size_t hi = days;
            while (lo < hi) {
                const size_t mid = lo + (hi - lo) / 2;
                if (pred(mid)) hi = mid;
                else lo = mid + 1;
            }
            return lo;
        };
        first = firstWhere(0, [&](size_t d) { return xd(d + 1) >= vis.left; });
        last = firstWhere(first, [&](size_t d) { return xd(d) > vis.right; });
    }
    auto levelY = [&](size_t d) { return profile.present[d] ? yb - k * profile.level[d] : yb; };
    // P is where the last drawn piece ended: the left edge on the base line when day 0 is shown,
    // otherwise the previous day's level.
    TCanvasPoint P{T(first == 0 ? place.x0 : place.xOfDay(double(first)) * sx),
                   T(first == 0 ? yb : levelY(first - 1))};
    std::vector<TCanvasPoint> curve{P};
    const int32_t base = T(yb);
    for (size_t d = first; d < last; ++d) {
        const int32_t xa = T(place.xOfDay(double(d)) * sx);
        const int32_t xb = T(place.xOfDay(double(d + 1)) * sx);
        if (profile.present[d]) {
            const int32_t ly = T(yb - k * profile.level[d]);
            // The curve gets a point pair only where the level changes: the end of the previous
            // run and the start of the new one.
            if (P.y != ly) {
                curve.push_back(P);
                curve.push_back({xa, ly});
            }
            // The last day also closes the curve at its right end.
            if (d + 1 == days) curve.push_back({xb, ly});
            if (mode_ == 0) {
                c.Line(P.x, P.y, xa, ly);
                c.Line(xa, ly, xb, ly);
            } else if (mode_ == 1) {
                c.SetBrush(fill);
                // Each bar runs from its level down to the base; its right edge is pulled in by
                // two pen widths to leave a gap.
                c.FillRect({xa, ly, xb - 2 * penWidth, base});
                SelectClearBrush(c);
            }
            P = {xb, ly};
        } else {
            // An absent day drops to the base line; a point pair is added only if the curve is not
            // already there.
            if (!(P.x == xa && P.y == base) && P.y != base) {
                curve.push_back(P);
                curve.push_back({xa, base});
            }
            if (mode_ == 0) c.Line(P.x, P.y, xa, base);
            P = {xb, base};
        }
    }
    if (mode_ == 2 && curve.size() >= 3) {
        const size_t n = curve.size();
        // PolyBezier takes 1 + 3n points, so the copies of the last point are added. 6 points
        // become 6 − 2 + 3 = 7.
        if (n != 4) curve.resize(n - ((n - 1) % 3) + 3, curve.back());
        c.PolyBezier(curve);
    }
    std::string title = profile.name;
    if (!profile.unit.empty()) title += "(" + profile.unit + ")";
    // The axes are scaled to the same M, so ticks match the plotted levels.
    DrawDiagramAxes(net, mode, place, y0, M, title + "-分布曲线");
}

void DrawDiagramAxes(const Tpertgra& net, TPertDrawMode& mode, const TDiagramPlace& place,
                     double y0, double maximum, const std::string& title)
{
    if (!mode.canvas || !(maximum > 0)) return;
    ICanvas& c = *mode.canvas;
    TCanvasStateSaver keep(c);
    const TDiagramMetrics m = TDiagramMetrics::Of(net);
    const double sx = mode.xFactor;
    const double s = mode.yFactor;
    const double k = (s * m.height - s * m.headRoom) / maximum;
    const double yb = s * m.height + y0;
    // With maximum 40 and 4 divisions the ticks read 10, 20, 30 and 40.
    const double step = maximum / m.divisions;
    const int32_t x0 = T(place.x0);
    const int32_t xEnd = T(place.xOfDay(ProjectEndDay(net)) * sx);
    // A tick is five scaled pen widths long.
    const int32_t t = T(s * 5 * m.penWidth);
    const int32_t lineColor = net.displaySettings.Palette(4);
    const Tprojectscale& band = net.grid->scales[0];
    // At least 1, so a zero pen width still draws one dashed line.
    const int32_t w = std::max(1, T(s * m.penWidth));
    SelectFont(c, band.scaleFont);
    for (int32_t i = 1; i <= m.divisions; ++i) {
        const int32_t yi = T(yb - i * step * k);
        SelectPen(c, lineColor, T(s * m.penWidth));
        c.Line(x0, yi, x0 - t, yi);
        // Dashes as long as the pen is wide, gaps three times that; a wide
        // pen is that many one-unit lines stacked around yi.
        for (int32_t j = 0; j < w; ++j) {
            TCanvasPen pen;
            pen.color = band.lineColor;
            pen.width = 1;
            pen.style = TPenStyle::Custom;
            pen.dash = w;
            pen.gap = 3 * w;
            c.SetPen(pen);
            // With w = 3 the one-unit lines lie at yi−1, yi and yi+1.
            const int32_t y = yi - w / 2 + j;
            c.Line(x0, y, xEnd, y);
        }
        const std::string label = GeneralNumberText(i * step);
        const TCanvasSize e = c.TextExtent(label);
        // The label is right-aligned to the tick's outer end and centred on it vertically.
        c.TextOut(x0 - t - e.cx, yi - e.cy / 2, label);
    }
    SelectFont(c, band.nameFont);
    const TCanvasSize e = c.TextExtent(title);
    // The title sits in the head room, just above the top of the scaled area.
    c.TextOut(T(place.x0 + t), T(y0 + s * m.headRoom - e.cy - t), title);
    SelectPen(c, lineColor, T(s * m.penWidth));
    // Left axis, base line and a right border at the plan's end.
    c.Line(x0, T(y0), x0, T(yb));
    c.Line(x0, T(yb), xEnd, T(yb));
    c.Line(xEnd, T(y0), xEnd, T(yb));
}
