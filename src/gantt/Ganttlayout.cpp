/*
 * Lays out one page of a Gantt chart. It chooses the works that get a row, orders and renumbers
 * them, filters them to the display range, slices out the current page and builds the table cells
 * for that page. LayoutGantt fills pageWorks and each work's cells. DrawingSize, ChartBottom,
 * RowAt, PageRowOf and MoveRow all read that same pageWorks list, so they reflect the network as
 * of the last layout. GanttRowList writes row numbers back into the network and invalidates its
 * cached largest work number.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "drawing/Canvasops.h"
#include "drawing/Displaysettings.h"
#include "drawing/Framelayout.h"
#include "drawing/Pertdrawmode.h"
#include "drawing/Tpertgrid.h"
#include "gantt/Gantt.h"
#include "model/Numbertext.h"
#include "model/Pertgra.h"
#include "resources/Resourcecatalogue.h"
#include "resources/Resourcelines.h"
#include "schedule/Calendar.h"

namespace {

// A bar must overlap the display range by more than this many days to stay listed, so bars that
// only touch the range edge are dropped.
constexpr double kSameTime = 1e-8;

std::string IntText(int32_t v)
{
    return std::to_string(v);
}

}  // namespace

// NaN is the only value for which v == v is false, and it maps to 0. Other values are clamped to
// the int32 range before the cast, because casting an out-of-range double is undefined. The
// fraction is then truncated toward zero: 3.9 gives 3, -2.7 gives -2 and 1e12 gives 2147483647.
int32_t TruncToDevice(double v)
{
    if (!(v == v)) return 0;
    constexpr double lo = double(std::numeric_limits<int32_t>::min());
    constexpr double hi = double(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

double BarStartDay(const Tpertgra& net, const Tedge& w)
{
    return CalendarDay(net, w.data->start);
}

// The finish is start plus duration in plan time, converted by the finish conversion rather than
// the start conversion used by BarStartDay.
double BarFinishDay(const Tpertgra& net, const Tedge& w)
{
    return CalendarDayOfFinish(net, double(w.data->start) + w.data->duration);
}

double Tgantt::TableWidth() const
{
    // Every resource column has the same width and hidden columns add nothing. For example, 3
    // resource columns of 60 plus visible columns of 40 and 120 give 340.
    double w = double(resourceColumnWidth) * double(resourceColumnIds.size());
    for (const TGanttShowData& c : columns)
        if (c.visible) w += c.width;
    return w;
}

double Tgantt::ChartLeft() const
{
    return TableWidth() + leftMargin;
}

double Tgantt::TimeToX(double day) const
{
    return ChartLeft() + scaleIntervals.XOfDay(day);
}

double Tgantt::RowsTop(const Tpertgra&) const
{
    return double(topMargin) + ruler.TopRowsHeight();
}

double Tgantt::ChartBottom(const Tpertgra& net) const
{
    // There is one rowHeight per work on the current page only: 25 rows of 20 end 500 below
    // RowsTop.
    return RowsTop(net) + double(rowHeight) * double(pageWorks.size());
}

double Tgantt::DiagramRoom(const Tpertgra& net) const
{
    if (!showResourceDiagram) return 0;
    // Each shown resource gets one diagram band of DiagramHeight below the rows.
    return double(net.shownResources.size()) * DiagramHeight(net);
}

int32_t Tgantt::ChartRight(const Tpertgra& net, double sx) const
{
    // The project-end x, the ruler's right margin and the explanation width are all scaled by sx
    // before truncation to device units.
    return TruncToDevice(TimeToX(ProjectEndDay(net)) * sx + sx * ruler.rightMargin +
                         sx * ruler.ExplainWidth());
}

double Tgantt::RowCellsLeft() const
{
    return leftMargin + oldIndexColumn.width + oldGroupColumn.width;
}

double Tgantt::FrameBottom(const Tpertgra& net) const
{
    return ChartBottom(net) + DiagramRoom(net) + ruler.BottomRowsHeight() + ruler.ExplainHeight();
}

TCanvasSize Tgantt::DrawingSize(const Tpertgra& net) const
{
    const double bottom = FrameBottom(net);
    const double right = ChartRight(net) + margins.rightMargin;
    // Both extents get leftMargin once more as trailing padding.
    return {TruncToDevice(right + leftMargin), TruncToDevice(bottom + leftMargin)};
}

namespace {

// The listed works ordered by number when every number is its own: then the
// order of AllWorks, which only breaks ties, does not matter. Empty when two
// works share a number or the numbers spread too wide to bucket.
std::vector<Tedge*> ByDistinctNumbers(const std::vector<Tedge*>& listed)
{
    if (listed.empty()) return {};
    int64_t lo = listed[0]->data->workNo, hi = lo;
    for (const Tedge* w : listed) {
        lo = std::min<int64_t>(lo, w->data->workNo);
        hi = std::max<int64_t>(hi, w->data->workNo);
    }
    // This keeps the bucket array at most about 4n+16 slots long. With 10 works numbered 1..60,
    // hi-lo is 59, which is not below 56, so the caller falls back to sorting. Negative numbers
    // work because every slot is offset by lo.
    if (hi - lo >= 4 * int64_t(listed.size()) + 16) return {};
    std::vector<Tedge*> slot(size_t(hi - lo) + 1, nullptr);
    for (Tedge* w : listed) {
        Tedge*& s = slot[size_t(w->data->workNo - lo)];
        // A second work in the same slot means a shared number, and the whole bucketing is
        // abandoned.
        if (s) return {};
        s = w;
    }
    std::vector<Tedge*> rows;
    rows.reserve(listed.size());
    for (Tedge* w : slot)
        if (w) rows.push_back(w);
    return rows;
}

}  // namespace

std::vector<Tedge*> Tgantt::GanttRowList(Tpertgra& net) const
{
    std::vector<Tedge*> listed;
    for (const auto& v : net.nodes)
        for (Tedge* w = v->firstWork; w; w = w->nextWork)
            if (Tgantt::HasRow(*w)) listed.push_back(w);
    std::vector<Tedge*> rows = ByDistinctNumbers(listed);
    // The fallback runs only when works exist but bucketing refused them; with no listed works,
    // rows stays empty.
    if (rows.empty() && !listed.empty()) {
        // Shared numbers keep their order of AllWorks (by start, critical first).
        rows = net.AllWorks();
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const Tedge* w) { return !Tgantt::HasRow(*w); }),
                   rows.end());
        std::stable_sort(rows.begin(), rows.end(), [](const Tedge* a, const Tedge* b) {
            return a->data->workNo < b->data->workNo;
        });
    }
    bool renumbered = false;
    // Rows are numbered 1..n in their final order, so numbers 3, 3, 7 become 1, 2, 3.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t no = int32_t(i + 1);
        if (rows[i]->data->workNo != no) {
            rows[i]->data->workNo = no;
            renumbered = true;
        }
    }
    // The cached largest number is dropped only when some number actually changed.
    if (renumbered) net.InvalidateWorkNumbers();
    return rows;
}

std::vector<Tedge*> Tgantt::PagedList(Tpertgra& net) const
{
    std::vector<Tedge*> rows = GanttRowList(net);
    // Without a range (showStart not before showEnd), every row work is kept.
    if (net.showStart < net.showEnd) {
        const double from = DayOfStamp(net, net.showStart);
        const double to = DayOfStamp(net, net.showEnd);
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Tedge* w) {
                                      const double s = std::max(from, BarStartDay(net, *w));
                                      const double f = std::min(to, BarFinishDay(net, *w));
                                      // The test is written negated so that a NaN overlap also
                                      // drops the work. A bar ending exactly at the range start
                                      // has overlap 0 and is dropped.
                                      return !(f - s > kSameTime);
                                  }),
                   rows.end());
    }
    return rows;
}

void Tgantt::LayoutGantt(Tpertgra& net, const TPertDrawMode& mode)
{
    std::vector<Tedge*> rows = PagedList(net);
    // The current work is only ever a listed work; one that is gone or no
    // longer listed is forgotten.
    if (currentWork && std::find(rows.begin(), rows.end(), currentWork) == rows.end()) {
        // A current work that is outside the display range but still a row work is kept.
        const std::vector<Tedge*> all = GanttRowList(net);
        if (std::find(all.begin(), all.end(), currentWork) == all.end()) currentWork = nullptr;
    }
    page = std::max(page, 1);
    if (rows.empty()) {
        pageWorks.clear();
    } else {
        const int64_t per = RowsPerPage();
        const int64_t n = int64_t(rows.size());
        // This is ceiling division: 45 rows at 20 per page give 3 pages.
        const int64_t pages = (n + per - 1) / per;
        // A page past the end (works deleted, a smaller page size) shows the
        // last page instead of an empty one.
        page = int32_t(std::clamp<int64_t>(page, 1, pages));
        if (n > per) {
            // Page 3 of 45 rows at 20 per page takes rows 40 up to min(45, 60) = 45, which is 5
            // rows.
            const int64_t from = (int64_t(page) - 1) * per;
            const int64_t to = std::min<int64_t>(n, int64_t(page) * per);
            pageWorks.assign(rows.begin() + from, rows.begin() + to);
        } else {
            pageWorks = std::move(rows);
        }
    }
    // Cells are built after pageWorks is final, because BuildCells reads only pageWorks.
    BuildCells(net, mode);
}

void Tgantt::BuildCells(Tpertgra& net, const TPertDrawMode& mode)
{
    ICanvas* canvas = mode.canvas;
    const double sx = mode.xFactor;
    const double rowsTop = RowsTop(net);
    // Table lines take the colour of the ruler's first scale, so ruler.scales must not be empty
    // here.
    const int32_t tableColor = ruler.scales[0].lineColor;
    auto finish = [&](TGanttCell& c) {
        c.font = workFont;
        c.lineWidth = lineWidth;
        c.lineColor = tableColor;
    };
    auto wrap = [&](TGanttCell& c, const std::string& text, double width, int32_t m) {
        c.text = text;
        c.wrapWidth = width;
        c.wrapMode = m;
        // Without a canvas, WrapText returns no lines, so cells keep their text but have nothing
        // to draw.
        c.lines = WrapText(canvas, text, width, m);
    };
    // Save and Restore bracket the font selection, so the caller's canvas font comes back
    // afterwards.
    if (canvas) canvas->Save();
    if (canvas) SelectFont(*canvas, workFont);

    groupCells.clear();
    // Adjacent page rows with the same groupNo share one merged number cell and one merged name
    // cell. Groups 1, 1, 2 give cells two rows and one row high; a group that recurs after another
    // one gets a separate pair.
    for (size_t r = 0; r < pageWorks.size();) {
        size_t k = 1;
        const int32_t g = pageWorks[r]->data->groupNo;
        while (r + k < pageWorks.size() && pageWorks[r + k]->data->groupNo == g) ++k;
        const double y = rowsTop + double(r) * rowHeight;
        TGanttCell no;
        no.origin = {double(leftMargin), y};
        no.width = oldIndexColumn.width;
        no.height = double(k) * rowHeight;
        no.align = oldIndexColumn.align;
        finish(no);
        wrap(no, IntText(g), no.width, 0);
        // The name cell copies the number cell's style, height and row span, then moves right past
        // the index column.
        TGanttCell name = no;
        name.origin.x = leftMargin + oldIndexColumn.width;
        name.width = oldGroupColumn.width;
        name.align = oldGroupColumn.align;
        wrap(name, pageWorks[r]->data->groupName, name.width, 0);
        groupCells.push_back(std::move(no));
        groupCells.push_back(std::move(name));
        r += k;
    }

    headerCells.clear();
    // The header fills whatever height lies between the top margin and the first row.
    const double headerHeight = rowsTop - topMargin;
    // Header cells start at leftMargin, while row cells start further right at RowCellsLeft.
    double x = leftMargin;
    for (const TGanttShowData& col : columns) {
        if (!col.visible) continue;
        TGanttCell c;
        c.origin = {x, double(topMargin)};
        c.width = col.width;
        c.height = headerHeight;
        c.align = col.align;
        finish(c);
        wrap(c, col.caption, col.width, 1);
        headerCells.push_back(std::move(c));
        x += col.width;
    }
    std::vector<Trecsource> catalogue;
    if (!resourceColumnIds.empty()) catalogue = WorkResourceCatalogue(net);
    for (size_t i = 0; i < resourceColumnIds.size() && !catalogue.empty(); ++i) {
        const Trecsource* res = nullptr;
        for (const Trecsource& r : catalogue)
            if (r.number == resourceColumnIds[i]) {
                res = &r;
                break;
            }
        TGanttCell c;
        c.origin = {x, double(topMargin)};
        c.width = resourceColumnWidth;
        c.height = headerHeight;
        c.align = oldNameColumn.align;
        finish(c);
        // An id missing from the catalogue shows the id itself with an empty unit, which gives the
        // line "()".
        const std::string name = res ? res->name : resourceColumnIds[i];
        const std::string unit = res ? res->unit : "";
        c.lines = WrapText(canvas, name, resourceColumnWidth, 1);
        // A resource column without a stored mode uses mode 0.
        const int32_t m = i < resourceColumnModes.size() ? resourceColumnModes[i] : 0;
        // Mode 0 adds the daily-amount caption and mode 1 the total caption. Other modes add none,
        // but the unit line is always added.
        if (m == 0) c.lines.push_back("每天用量");
        else if (m == 1) c.lines.push_back("总量");
        c.lines.push_back("(" + unit + ")");
        c.text = name;
        c.wrapWidth = resourceColumnWidth;
        c.wrapMode = -1;   // kept as built: the mode and unit lines follow the name
        headerCells.push_back(std::move(c));
        x += resourceColumnWidth;
    }

    // RowCellsLeft already includes the old index and group column widths, so row cells start
    // right of the merged group cells.
    const double x0 = RowCellsLeft();
    double visibleWidth = 0;
    for (const TGanttShowData& col : columns)
        if (col.visible) visibleWidth += col.width;
    double y = rowsTop;
    for (Tedge* w : pageWorks) {
        std::vector<TGanttCell> cells;
        double cx = x0;
        for (const TGanttShowData& col : columns) {
            if (!col.visible) continue;
            TGanttCell c;
            c.origin = {cx, y};
            c.width = col.width;
            c.height = rowHeight;
            c.align = col.align;
            finish(c);
            // Row text wraps at the scaled width col.width * sx, and the column's align value is
            // passed as the wrap mode.
            wrap(c, WorkColumnText(*w, col.columnId, net), col.width * sx, col.align);
            cells.push_back(std::move(c));
            cx += col.width;
        }
        for (size_t i = 0; i < resourceColumnIds.size(); ++i) {
            const int32_t m = i < resourceColumnModes.size() ? resourceColumnModes[i] : 0;
            const double amount = WorkResourceAmount(*w->data, resourceColumnIds[i], m);
            TGanttCell c;
            // Resource cells follow the summed visible column widths, in the same order as
            // resourceColumnIds.
            c.origin = {x0 + visibleWidth + double(i) * resourceColumnWidth, y};
            c.width = resourceColumnWidth;
            c.height = rowHeight;
            c.align = oldDurationColumn.align;
            finish(c);
            // Amounts of zero or less leave the cell empty.
            wrap(c, amount > 0 ? GeneralNumberText(amount) : std::string(), resourceColumnWidth * sx, 0);
            cells.push_back(std::move(c));
        }
        // The new cells replace whatever cells the work held from an earlier layout.
        w->cells = std::move(cells);
        y += rowHeight;
    }
    if (canvas) canvas->Restore();
}

bool Tgantt::NextPage(Tpertgra& net)
{
    // This reads the rowsPerPage field; a value of zero or less means there is no paging and no
    // next page.
    if (rowsPerPage <= 0) return false;
    const int64_t n = int64_t(PagedList(net).size());
    const int64_t per = rowsPerPage;
    const int64_t pages = (n + per - 1) / per;
    // With 45 rows at 20 per page, page 3 is the last, so the call returns false. pageWorks is not
    // refreshed here; LayoutGantt slices out the new page.
    if (n <= per || page >= pages) return false;
    ++page;
    return true;
}

bool Tgantt::PreviousPage()
{
    if (page <= 1) return false;
    --page;
    return true;
}

void Tgantt::SetAllColumnsAlign(int32_t a)
{
    for (TGanttShowData& c : columns) c.align = a;
}

void Tgantt::ResetToDefaults()
{
    // A default-constructed Tgantt supplies the values. Columns, paging and resource columns are
    // left untouched.
    const Tgantt d;
    titleFont = d.titleFont;
    titleGap = d.titleGap;
    rowHeight = d.rowHeight;
    spareColor1 = d.spareColor1;
    spareColor2 = d.spareColor2;
    spareColor3 = d.spareColor3;
    criticalBarHeight = d.criticalBarHeight;
    normalBarHeight = d.normalBarHeight;
    lineWidth = d.lineWidth;
    leftMargin = d.leftMargin;
    topMargin = d.topMargin;
    workFont = d.workFont;
    resourceColumnWidth = d.resourceColumnWidth;
    // The ruler is fully reset, then its top margin is matched to the reset chart margin.
    ruler = Tpertgrid();
    ruler.topMargin = topMargin;
    scaleIntervals.dayWidth = d.scaleIntervals.dayWidth;
}

int32_t Tgantt::PageRowOf(const Tedge* work) const
{
    // The result is -1 both for null and for a work that is not on the current page.
    if (!work) return -1;
    for (size_t i = 0; i < pageWorks.size(); ++i)
        if (pageWorks[i] == work) return int32_t(i);
    return -1;
}

Tedge* Tgantt::RowAt(const Tpertgra& net, TPosition2D p, double* rowTop) const
{
    if (pageWorks.empty()) return nullptr;
    const double top = RowsTop(net);
    // The hit area spans from the row cells to the unscaled x of the project end.
    if (p.x < RowCellsLeft() || p.x > TimeToX(ProjectEndDay(net)) || p.y < top) return nullptr;
    // This guards the division below against a zero or negative row height.
    if (rowHeight <= 0) return nullptr;
    // With rows starting at 100 and a row height of 20, y = 145 gives row 2 with a top of 140.
    const double r = std::trunc((p.y - top) / rowHeight);
    if (r < 0 || r >= double(pageWorks.size())) return nullptr;
    if (rowTop) *rowTop = top + r * rowHeight;
    return pageWorks[size_t(r)];
}

Tedge* Tgantt::NumberCellAt(const Tpertgra& net, TPosition2D p) const
{
    const double left = RowCellsLeft();
    // The inequalities are strict, so a point exactly on either border of the number column
    // misses.
    if (!(p.x > left && p.x < left + oldNumberColumn.width)) return nullptr;
    return RowAt(net, p);
}

int32_t Tgantt::MoveRow(Tpertgra& net, Tedge* work, TPosition2D p)
{
    Tedge* t = RowAt(net, p);
    // Dropping a work onto its own row changes nothing and returns 0.
    if (t == work) return 0;
    std::vector<Tedge*> rows = GanttRowList(net);
    auto at = std::find(rows.begin(), rows.end(), work);
    // A work that has no row cannot be moved, and the call returns 0.
    if (at == rows.end()) return 0;
    rows.erase(at);
    if (t) {
        auto target = std::find(rows.begin(), rows.end(), t);
        // The work is inserted after the target row: moving row 2 onto row 5 places it right after
        // the former row 5.
        if (target != rows.end()) rows.insert(target + 1, work);
    }
    // Every remaining row is renumbered 1..n in list order.
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->data->workNo = int32_t(i + 1);
    net.InvalidateWorkNumbers();
    return 1;
}

bool Tgantt::HasRow(const Tedge& w)
{
    const Tworkdata& d = *w.data;
    // Continuation segments, Other, dummy, total-duration and milestone works get no Gantt row.
    return !(w.isContinuation || d.IsKind(WorkKind::Other) || d.IsDummy() ||
             d.IsKind(WorkKind::TotalDuration) || d.IsMilestone());
}

std::string Tgantt::WorkColumnText(const Tedge& work, int32_t columnId, const Tpertgra& net)
{
    const Tworkdata& d = *work.data;
    // Column ids 0 to 13 map to fixed fields, and any other id gives empty text.
    switch (columnId) {
    case 0: return IntText(d.groupNo);
    case 1: return d.groupName;
    case 2: return IntText(d.workNo);
    case 3: return d.name;
    case 4: return NumberToText(d.quantity, 20, 2);
    case 5: return NumberToText(d.duration, 8, 2);
    case 6: return DateText(WorkStartDate(net, work));
    case 7: return DateText(WorkFinishDate(net, work));
    case 8: return DateText(StartDateOfTime(net, d.es));
    case 9: return DateText(StartDateOfTime(net, d.ls));
    case 10: return DateText(FinishDateOfTime(net, d.es, d.duration));
    case 11: return DateText(FinishDateOfTime(net, d.ls, d.duration));
    case 12: return NumberToText(work.TF(), 4, 2);
    case 13: return NumberToText(work.FF(), 4, 2);
    default: return {};
    }
}

std::vector<std::string> Tgantt::WrapText(ICanvas* canvas, const std::string& text,
                                          double maxWidth, int32_t mode)
{
    // No canvas, or a width that is zero, negative or NaN, yields no lines at all.
    if (!(maxWidth > 0) || !canvas) return {};
    auto width = [&](const std::string& s) { return double(canvas->TextExtent(s).cx); };
    const double total = width(text);
    // Text that fits is returned as a single unchanged line.
    if (total <= maxWidth) return {text};
    // Characters are whole UTF-8 sequences: a two-byte character is never split.
    const std::vector<std::string> chars = Utf8Characters(text);
    std::vector<std::string> lines;
    if (mode == 1) {
        // Mode 1 balances the lines: it uses ceil(total/maxWidth) lines, capped by the number of
        // characters, with equal character counts per line. A width of 250 in 100 with 10
        // characters gives 3 lines of 4, 4 and 2. Lines can still exceed maxWidth because
        // characters differ in width.
        const double k = std::ceil(total / maxWidth);
        const size_t lineCount = size_t(std::min(k, double(chars.size())));
        const size_t per = (chars.size() + lineCount - 1) / lineCount;
        size_t i = 0;
        for (size_t l = 0; l < lineCount; ++l) {
            std::string line;
            for (size_t j = 0; j < per && i < chars.size(); ++j) line += chars[i++];
            lines.push_back(std::move(line));
        }
        return lines;
    }
    std::string line;
    for (const std::string& c : chars) {
        // This breaks greedily as soon as the next character would reach maxWidth, so each line
        // stays strictly narrower. If the first character alone is too wide, the first line is
        // empty.
        if (width(line + c) >= maxWidth) {
            lines.push_back(line);
            line = c;
        } else {
            line += c;
        }
    }
    // The last partial line is always kept, even when it is empty.
    lines.push_back(line);
    return lines;
}
