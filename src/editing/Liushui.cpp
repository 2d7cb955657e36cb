#include "editing/Liushui.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "editing/Networkchecks.h"
#include "editing/Nodemerge.h"
#include "editing/Relayout.h"
#include "editing/Rowmove.h"
#include "editing/Selection.h"
#include "model/Pertgra.h"
#include "platform/Messagebox.h"
#include "schedule/Calendar.h"

bool IsFlowLineChain(const Tpertgra& net)
{
    if (net.nodes.empty()) return false;
    for (const auto& v : net.nodes) {
        const Tedge* w = v->firstWork;
        if (!w) continue;
        const Tworkdata& d = *w->data;
        if (d.IsDummy() || d.IsMilestone() || d.IsAuxiliary()) return false;
        if (w->nextWork || w->nextSegment || v->joint) return false;
    }
    return StartNodes(net).size() < 2 && EndNodes(net).size() < 2;
}

std::vector<Tedge*> OrderByStart(std::vector<Tedge*> works)
{
    // Insertion with the tolerance; the selections it orders are chains in
    // near order already, so it is close to one pass.
    for (size_t i = 1; i < works.size(); ++i)
        for (size_t j = i; j > 0 && works[j]->data->start < works[j - 1]->data->start - 1e-8; --j)
            std::swap(works[j], works[j - 1]);
    return works;
}

void AppendToNames(const std::vector<Tedge*>& works, const std::string& suffix)
{
    for (Tedge* w : works) w->data->name += suffix;
}

// ---- the row index ------------------------------------------------------------

namespace {

bool MovesNodes(const Tedge* w)
{
    const std::string_view kind(w->data->kind);
    return kind != std::string_view(WorkKind::Dummy) && kind != std::string_view(WorkKind::Milestone);
}

}  // namespace

TFlowLine::TFlowLine(Tpertgra& net) : net_(net), axis_(net)
{
    for (const auto& v : net.nodes)
        for (Tedge* w = v->firstWork; w; w = w->nextWork) rows_[w->row].works.push_back({w, MovesNodes(w)});
}

double TFlowLine::XOf(double t) const
{
    return axis_.XOfTime(CalendarDay(net_, t));
}

void TFlowLine::Index(Tedge* w)
{
    if (InFrozen(w->row)) Settle();
    TRowList& list = rows_[w->row];
    list.works.push_back({w, MovesNodes(w)});
    // A work joining a row read in full and left alone since keeps the
    // list clean (it is listed nowhere else on it), and only its own line
    // is measured and sorted in: the dummies of a layer join the same row
    // one by one between the pushes.
    if (list.changed || !list.built) {
        list.changed = true;
        list.built = false;
    } else {
        list.joined.push_back(w);
    }
}

// A work that leaves a row stays listed there until the row is next read in
// full; Occupied skips such entries.
void TFlowLine::SetRow(Tedge* w, int32_t row)
{
    if (w->row == row) return;
    if (InFrozen(w->row) || InFrozen(row)) Settle();
    if (const auto it = rows_.find(w->row); it != rows_.end()) {
        it->second.changed = true;
        it->second.built = false;
        it->second.joined.clear();
    }
    w->row = row;
    Index(w);
}

std::vector<TFlowLine::TListed>& TFlowLine::Row(TRowList& row, int32_t r)
{
    std::vector<TListed>& list = row.works;
    // A row read before and left alone since needs no second look: the
    // pushes read the same rows over and over.
    if (!row.changed) return list;
    row.changed = false;
    row.built = false;
    row.joined.clear();
    list.erase(std::remove_if(list.begin(), list.end(), [r](const TListed& e) { return e.work->row != r; }),
               list.end());
    // Twice-listed works, found by sorting a copy; the list keeps each
    // work's first place.
    sorted_.clear();
    for (const TListed& e : list) sorted_.push_back(e.work);
    std::sort(sorted_.begin(), sorted_.end());
    if (std::adjacent_find(sorted_.begin(), sorted_.end()) == sorted_.end()) return list;
    std::unordered_set<const Tedge*> seen;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&seen](const TListed& e) { return !seen.insert(e.work).second; }),
               list.end());
    return list;
}

bool TFlowLine::Occupied(int32_t row, double t1, double t2, const Tedge* except) const
{
    // A frozen row lists exactly its works, whose own rows are behind.
    const bool frozen = InFrozen(row);
    const TRowList* list = nullptr;
    if (frozen) {
        if (size_t(row - frozenTop_) >= frozen_.size()) return false;
        list = &frozen_[size_t(row - frozenTop_)];
    } else {
        const auto it = rows_.find(row);
        if (it == rows_.end()) return false;
        list = &it->second;
    }
    const std::vector<TListed>& works = list->works;
    double lo = std::min(t1, t2), hi = std::max(t1, t2);
    double a = -1, b = -1;   // drawn x of lo and hi, taken when first needed
    const auto lies = [&](const Tedge* w) {
        if (w == except || (!frozen && w->row != row) || !w->toNode || !w->fromNode) return false;
        const double f = w->fromNode->time, t = w->toNode->time;
        // x grows with time: a span that lies over [a, b] lies over [lo, hi]
        // in time too, so most works are passed over without their x.
        if (!(std::min(f, t) < hi && std::max(f, t) > lo)) return false;
        if (a < 0) {
            a = XOf(lo);
            b = XOf(hi);
        }
        return XOf(f) < b && XOf(t) > a;
    };
    // The dummy-row search asks about one row for position after position
    // along a layer: the look starts at the work that answered last, so
    // that a layer does not read its row from the start for each position.
    const size_t n = works.size();
    const size_t from = list->lastOccupier < n ? list->lastOccupier : 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = from + k < n ? from + k : from + k - n;
        if (lies(works[i].work)) {
            list->lastOccupier = i;
            return true;
        }
    }
    return false;
}

namespace {

// The line was measured from the nodes and times the work has now.
bool IsCurrent(const Tedge* w, const Tvertex* from, const Tvertex* to, float fromTime, float toTime)
{
    return w->fromNode == from && w->toNode == to && from && to && from->time == fromTime &&
           to->time == toTime;
}

}  // namespace

const TFlowLine::TRowList& TFlowLine::Lines(TRowList& row, int32_t r, bool current)
{
    Row(row, r);
    if (row.built && !row.joined.empty()) {
        const size_t old = row.spans.size();
        for (const Tedge* w : row.joined)
            if (w->fromNode && w->toNode)
                row.spans.push_back({w, w->fromNode, w->toNode, w->fromNode->time, w->toNode->time,
                                     XOf(w->fromNode->time), XOf(w->toNode->time)});
        row.joined.clear();
        const auto byLeft = [](const TSpan& a, const TSpan& b) { return a.x1 < b.x1; };
        std::sort(row.spans.begin() + ptrdiff_t(old), row.spans.end(), byLeft);
        std::inplace_merge(row.spans.begin(), row.spans.begin() + ptrdiff_t(old), row.spans.end(), byLeft);
        Reach(row);
    }
    if (row.built && (!current || row.checkedAt == push_)) return row;
    bool resort = false;
    if (row.built) {
        // Only lines whose nodes or times changed since are measured again.
        for (TSpan& s : row.spans) {
            const Tedge* w = s.work;
            if (!w->fromNode || !w->toNode) {
                row.built = false;
                break;
            }
            if (IsCurrent(w, s.from, s.to, s.fromTime, s.toTime)) continue;
            s = {w, w->fromNode, w->toNode, w->fromNode->time, w->toNode->time, XOf(w->fromNode->time),
                 XOf(w->toNode->time)};
            resort = true;
        }
    }
    if (!row.built) {
        row.spans.clear();
        for (const TListed& e : row.works)
            if (const Tedge* w = e.work; w->fromNode && w->toNode)
                row.spans.push_back({w, w->fromNode, w->toNode, w->fromNode->time, w->toNode->time,
                                     XOf(w->fromNode->time), XOf(w->toNode->time)});
        row.built = true;
        resort = true;
    }
    row.checkedAt = push_;
    if (resort) {
        std::sort(row.spans.begin(), row.spans.end(),
                  [](const TSpan& a, const TSpan& b) { return a.x1 < b.x1; });
        Reach(row);
    }
    return row;
}

void TFlowLine::Reach(TRowList& row)
{
    row.reach.resize(row.spans.size());
    row.reachAt.resize(row.spans.size());
    size_t at = 0;
    for (size_t i = 0; i < row.spans.size(); ++i) {
        if (row.spans[i].x2 > row.spans[at].x2) at = i;
        row.reach[i] = row.spans[at].x2;
        row.reachAt[i] = at;
    }
}

int32_t TFlowLine::Overlap(TRowList& upper, const TRowList& lower, const Tedge* excepted)
{
    const auto lies = [excepted](const TSpan& s, const TSpan& l) {
        return s.work != excepted && l.x1 < std::max(s.x1, s.x2) && l.x2 > std::min(s.x1, s.x2);
    };
    const auto holds = [](const TSpan& s) { return IsCurrent(s.work, s.from, s.to, s.fromTime, s.toTime); };
    // The rows of a push move together, so the pair that answered the last
    // time mostly answers again.
    const TPairHint& h = upper.hint;
    if (h.upper < upper.spans.size() && h.lower < lower.spans.size()) {
        const TSpan& s = upper.spans[h.upper];
        const TSpan& l = lower.spans[h.lower];
        if (s.work == h.upperWork && l.work == h.lowerWork && lies(s, l) && holds(s) && holds(l)) return 1;
    }
    for (size_t i = 0; i < upper.spans.size(); ++i) {
        const TSpan& s = upper.spans[i];
        if (s.work == excepted) continue;
        const double a = std::min(s.x1, s.x2), b = std::max(s.x1, s.x2);
        const auto end = std::partition_point(lower.spans.begin(), lower.spans.end(),
                                              [b](const TSpan& l) { return l.x1 < b; });
        const size_t n = size_t(end - lower.spans.begin());
        if (n == 0 || lower.reach[n - 1] <= a) continue;
        const size_t at = lower.reachAt[n - 1];
        const TSpan& l = lower.spans[at];
        if (!holds(s) || !holds(l)) return -1;
        upper.hint = {i, at, s.work, l.work};
        return 1;
    }
    return 0;
}

// Some work on row r other than the excepted one lies over a work on r + 1:
// the lines of r + 1 sorted by their left end, with the running largest
// right end, answer each work of r by one search. Node times move between
// pushes (a new layer waits for the one before), so lines measured in an
// earlier push may be out of date: a pair found lying over each other whose
// two lines still hold is a yes at once, which is the answer for every row
// a push passes but its last; otherwise both rows are measured again.
bool TFlowLine::RowLiesOverNext(TRowList& up, TRowList& down, int32_t r, const Tedge* excepted)
{
    if (Lines(up, r, false).spans.empty() || Lines(down, r + 1, false).spans.empty()) return false;
    if (Overlap(up, down, excepted) == 1) return true;
    Lines(up, r, true);
    Lines(down, r + 1, true);
    return !up.spans.empty() && !down.spans.empty() && Overlap(up, down, excepted) == 1;
}

void TFlowLine::PushRowDown(int32_t r, const Tedge* excepted)
{
    // The pushes a row makes reach down as long as each row lies over the
    // next; then those rows move down one each, the lowest first (the
    // recursion of the plain rule, without its depth). A row that moves
    // lands on a row that has just moved itself, so it takes its list and
    // lines along; only the lowest one may join the works of the row below.
    ++push_;
    if (InFrozen(r)) Settle();
    // The rows r, r + 1, ... as the walk down meets them, each looked up once.
    std::vector<TRowList*>& rows = walk_;
    rows.assign(1, &rows_[r]);
    int32_t k = r;
    for (;;) {
        if (!frozen_.empty() && k + 1 == frozenTop_) {
            // The frozen rows each lie over the next and nothing lies below
            // them, so a push that reaches them moves all of them down one
            // row: they only count it. Otherwise row k joins the top frozen
            // row, which takes its place in the index again first.
            if (RowLiesOverNext(*rows.back(), frozen_.front(), k, excepted)) {
                if (ReachesThroughFrozen(excepted)) {
                    ++frozenTop_;
                    ++frozenShift_;
                    // The live works move as the push moves them, the
                    // lowest row first.
                    for (size_t i = live_.size(); i-- > 0;)
                        for (Tedge* w : live_[i]) {
                            w->row = frozenTop_ + int32_t(i);
                            RealignNodeRowsOfMover(net_, w);
                        }
                    rows.push_back(&rows_[k + 1]);
                    break;
                }
                // The push ends inside them: walk them row by row.
                Settle();
                continue;
            }
            Settle();
            rows.push_back(&rows_[k + 1]);
            break;
        }
        rows.push_back(&rows_[k + 1]);
        if (!RowLiesOverNext(*rows[size_t(k - r)], *rows.back(), k, excepted)) break;
        ++k;
    }
    for (int32_t j = k; j >= r; --j) {
        TRowList& below = *rows[size_t(j - r + 1)];
        TRowList& moving = *rows[size_t(j - r)];
        for (const TListed& e : Row(moving, j)) {
            e.work->row = j + 1;
            if (e.movesNodes) RealignNodeRowsOfMover(net_, e.work);
        }
        if (j == k && !below.works.empty()) {
            // The row below may still list works that have left it.
            below.changed = true;
            below.built = false;
            below.joined.clear();
            below.works.insert(below.works.end(), moving.works.begin(), moving.works.end());
            moving.works.clear();
            moving.spans.clear();
            moving.joined.clear();
            moving.changed = moving.built = false;
        } else {
            // The row below is empty (the row that moved before left it so,
            // or a push ends above an empty row): the list and its lines
            // move as they are.
            std::swap(below, moving);
            moving = TRowList{};
        }
    }
}

// While a layer's dummies are placed, each push from the rows at the top
// walks on through every row of the plan below and moves all of them. Those
// rows are held still instead (frozen), with what makes them differ from
// rows moved one push at a time kept exact:
// - each frozen row lies over the next and no work lies below them, so a
//   push that reaches their top row moves every one of them down one row;
//   only rows holding a work at a node whose time the dummies may move (a
//   node of the two layers or after them) can change that, and their row
//   tests are asked again at each push;
// - nothing joins or leaves a frozen row: any such change first gives them
//   their rows back (Settle);
// - a real work that shares a node with a real work off the frozen rows or
//   with a node of the layers (through other real works, too) stays live:
//   it moves at every push and applies the node-row rules then, in the
//   order of the push. The others read and write only nodes whose works
//   are all held, with counts, kinds and times that stay as they are.
// A held node's row after many pushes is the one the last push wrote:
// Settle replays that push for the held works, the lowest row first as
// every push moves them, on works standing one row above their final rows.
void TFlowLine::Freeze(const std::vector<Tedge*>& previous, const std::vector<Tedge*>& fresh)
{
    Settle();
    // Times moved since the last push: the row tests here measure again.
    ++push_;
    // The rows the dummies are placed on stay as they are; below them down
    // to the lowest row, the rows that each lie over the next.
    int32_t top = std::max(previous.front()->row, fresh.front()->row) + 1, bottom = -1;
    for (auto& [r, list] : rows_)
        if (!Row(list, r).empty()) bottom = std::max(bottom, r);
    for (int32_t r = bottom - 1; r >= top; --r)
        if (!RowLiesOverNext(rows_[r], rows_[r + 1], r, nullptr)) {
            top = r + 1;
            break;
        }
    if (top >= bottom) return;
    // Nodes whose times the dummies may move: those of the two layers and
    // all that follow them.
    std::unordered_set<const Tvertex*> timed;
    std::vector<const Tvertex*> open;
    const auto reach = [&](const Tvertex* v) {
        if (v && timed.insert(v).second) open.push_back(v);
    };
    for (const std::vector<Tedge*>* layer : {&previous, &fresh})
        for (const Tedge* w : *layer) {
            reach(w->fromNode);
            reach(w->toNode);
        }
    while (!open.empty()) {
        const Tvertex* v = open.back();
        open.pop_back();
        for (const Tedge* w = v->firstWork; w; w = w->nextWork) reach(w->toNode);
    }
    const auto timedAt = [&](const Tedge* w) { return timed.count(w->fromNode) || timed.count(w->toNode); };
    // Nodes of the real works that stay live, and the frozen real works by node.
    std::unordered_set<const Tvertex*> liveNodes;
    std::vector<std::pair<const Tvertex*, Tedge*>> byNode;
    for (const auto& [r, list] : rows_)
        for (const TListed& e : list.works) {
            if (!e.movesNodes) continue;
            if (r < top) {
                liveNodes.insert(e.work->fromNode);
                liveNodes.insert(e.work->toNode);
            } else {
                byNode.emplace_back(e.work->fromNode, e.work);
                byNode.emplace_back(e.work->toNode, e.work);
            }
        }
    for (const Tvertex* v : timed) liveNodes.insert(v);
    std::sort(byNode.begin(), byNode.end());
    liveSet_.clear();
    std::vector<const Tvertex*> todo(liveNodes.begin(), liveNodes.end());
    while (!todo.empty()) {
        const Tvertex* v = todo.back();
        todo.pop_back();
        auto at = std::lower_bound(byNode.begin(), byNode.end(), v,
                                   [](const auto& e, const Tvertex* n) { return e.first < n; });
        for (; at != byNode.end() && at->first == v; ++at) {
            Tedge* w = at->second;
            if (!liveSet_.insert(w).second) continue;
            for (const Tvertex* n : {w->fromNode, w->toNode})
                if (liveNodes.insert(n).second) todo.push_back(n);
        }
    }
    frozen_.reserve(size_t(bottom - top + 1));
    live_.assign(size_t(bottom - top + 1), {});
    timedRows_.clear();
    for (int32_t r = top; r <= bottom; ++r) {
        const auto it = rows_.find(r);
        const size_t i = size_t(r - top);
        bool timedRow = false;
        for (const TListed& e : it->second.works) {
            if (liveSet_.count(e.work)) live_[i].push_back(e.work);
            timedRow = timedRow || timedAt(e.work);
        }
        if (timedRow) timedRows_.push_back(i);
        frozen_.push_back(std::move(it->second));
        rows_.erase(it);
    }
    frozenTop_ = top;
    frozenShift_ = 0;
}

// The row tests among the frozen rows that may have changed still answer
// yes: a push that reaches the top frozen row moves all of them.
bool TFlowLine::ReachesThroughFrozen(const Tedge* excepted)
{
    for (const size_t i : timedRows_) {
        if (i > 0 && !RowLiesOverNext(frozen_[i - 1], frozen_[i], frozenTop_ + int32_t(i) - 1, excepted))
            return false;
        if (i + 1 < frozen_.size() &&
            !RowLiesOverNext(frozen_[i], frozen_[i + 1], frozenTop_ + int32_t(i), excepted))
            return false;
    }
    return true;
}

void TFlowLine::Settle()
{
    if (frozen_.empty()) return;
    std::vector<TRowList> rows = std::move(frozen_);
    frozen_.clear();
    const int32_t top = frozenTop_;
    if (frozenShift_ > 0) {
        for (size_t i = 0; i < rows.size(); ++i)
            for (const TListed& e : rows[i].works)
                if (!liveSet_.count(e.work)) e.work->row = top + int32_t(i) - 1;
        for (size_t i = rows.size(); i-- > 0;)
            for (const TListed& e : rows[i].works) {
                if (liveSet_.count(e.work)) continue;
                e.work->row = top + int32_t(i);
                if (e.movesNodes) RealignNodeRowsOfMover(net_, e.work);
            }
    }
    frozenShift_ = 0;
    live_.clear();
    liveSet_.clear();
    timedRows_.clear();
    // Nothing was indexed on or below the frozen rows while they were held.
    for (size_t i = 0; i < rows.size(); ++i) rows_[top + int32_t(i)] = std::move(rows[i]);
}

// ---- the operations ------------------------------------------------------------

std::vector<Tedge*> TFlowLine::AppendChainCopy(Tvertex* attach, int32_t row, const Tpertgra& templ)
{
    std::unique_ptr<Tpertgra> k = templ.Clone();
    std::vector<Tedge*> copies = k->AllWorks();
    // The copies are numbered after the plan's own works.
    int32_t lastNo = 0;
    for (const auto& v : net_.nodes)
        for (const Tedge* w = v->firstWork; w; w = w->nextWork) lastNo = std::max(lastNo, w->data->workNo);
    std::vector<Tvertex*> added;
    added.reserve(k->nodes.size());
    k->order.clear();
    k->selection.clear();
    k->nodePairs.clear();
    for (auto& v : k->nodes) {
        added.push_back(v.release());
        net_.AddNode(added.back());
    }
    k->nodes.clear();
    k.reset();
    net_.InvalidateWorkNumbers();

    std::vector<Tedge*> selected;
    for (Tvertex* v : added)
        for (Tedge* w = v->firstWork; w; w = w->nextWork) {
            w->data->workNo = ++lastNo;
            selected.push_back(w);
            Index(w);
        }
    OrderAsSelection(selected);
    net_.selection = selected;
    for (Tvertex* v : added)
        if (v->inCount == 0) MergeNodes(net_, v, attach);
    for (Tedge* w : net_.selection) RealignNodeRows(net_, w);
    net_.RecheckAuxiliaries();
    net_.Renumber();
    net_.SetNodeTime(attach, attach->time);
    net_.ComputeTimes();
    PlaceChainOnRow(copies, row);
    return copies;
}

void TFlowLine::PlaceChainOnRow(const std::vector<Tedge*>& list, int32_t row)
{
    if (list.empty()) return;
    const std::vector<Tedge*> works = OrderByStart(list);
    int32_t lo = works.front()->row, hi = lo;
    for (const Tedge* w : works) {
        lo = std::min(lo, w->row);
        hi = std::max(hi, w->row);
    }
    const int32_t span = hi - lo;
    for (Tedge* w : works) SetRow(w, row + span + 1);
    const Tedge* first = works.front();
    const double t1 = first->fromNode->time;
    const double t2 = works.back()->toNode->time;
    for (int32_t j = 0; j <= span; ++j)
        if (Occupied(row + j, t1, t2, first)) PushRowDown(row + j, nullptr);
    int32_t m = works.front()->row;
    for (const Tedge* w : works) m = std::min(m, w->row);
    for (Tedge* w : works) SetRow(w, std::max(0, w->row - (m - row)));
    for (Tedge* w : works) RealignNodeRows(net_, w);
}

Tedge* TFlowLine::InsertDummyAfter(Tedge* work, const Tworkdata& data)
{
    Tvertex* oldTo = work->toNode;
    auto* mid = new Tvertex;
    mid->time = work->fromNode->time + work->data->duration;
    mid->row = std::max(0, work->row);
    net_.AddNode(mid);
    work->toNode = mid;
    work->RefreshToNodeId();
    ++mid->inCount;
    --oldTo->inCount;
    net_.InvalidateStructure();
    auto* d = new Tedge;
    *d->data = data;
    net_.LinkWork(mid, oldTo, d);
    net_.PlaceWork(d, mid->time, data.duration);
    d->row = work->row;
    Index(d);
    return d;
}

std::vector<Tedge*> TFlowLine::AddFlowLayer(const std::vector<Tedge*>& previous,
                                            const std::vector<Tedge*>& templ, int32_t row,
                                            bool notLast)
{
    if (previous.empty() || templ.empty()) return {};
    const std::unique_ptr<Tpertgra> t = net_.BuildFromWorks(templ);
    std::vector<Tedge*> fresh = AppendChainCopy(previous.front()->toNode, row, *t);
    if (fresh.empty()) return fresh;
    Tworkdata dummy;
    dummy.kind = WorkKind::Dummy;
    dummy.duration = 0;
    if (notLast)
        for (size_t i = 0; i + 1 < fresh.size(); ++i) InsertDummyAfter(fresh[i], dummy);
    const int32_t r0 = std::min(previous.front()->row, fresh.front()->row);
    const int32_t r1 = std::max(previous.front()->row, fresh.front()->row);
    int32_t R = r0 + 1;
    const size_t inner = std::min(previous.size(), fresh.size());
    Freeze(previous, fresh);
    for (size_t i = 1; i + 1 < inner; ++i) {
        Tvertex* from = previous[i]->toNode;
        Tvertex* to = fresh[i]->fromNode;
        auto* link = new Tedge;
        *link->data = dummy;
        net_.LinkWork(from, to, link);
        Index(link);
        net_.SetNodeTime(from, from->time);
        const double t1 = from->time, t2 = to->time;
        for (int32_t j = r0; j < r1; ++j)
            if (!Occupied(j, t1, t2, link)) {
                R = j;
                break;
            }
        if (Occupied(R, t1, t2, link)) PushRowDown(R, link);
        SetRow(link, R);
    }
    Settle();
    MergeNodes(net_, previous.back()->toNode, fresh.back()->fromNode);
    net_.Renumber();
    net_.TimeOrder();
    return fresh;
}

// ---- the generation ------------------------------------------------------------

namespace {

bool IsWholeNumberText(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The works of the set in the order AllWorks gives them.
std::vector<Tedge*> InPlanOrder(const Tpertgra& net, const std::unordered_set<const Tedge*>& set)
{
    std::vector<Tedge*> out;
    out.reserve(set.size());
    for (Tedge* w : net.AllWorks())
        if (set.count(w)) out.push_back(w);
    return out;
}

}  // namespace

void GenerateFlowLine(Tpertgra& net, const std::vector<Tedge*>& chain, int32_t layers,
                      int32_t sections, bool names, bool up)
{
    std::vector<Tedge*> r = OrderByStart(chain);
    if (!r.empty()) {
        const std::unique_ptr<Tpertgra> c = net.BuildFromWorks(r);
        TFlowLine flow(net);
        // Sections: the chain and its copies, and nothing else of the plan,
        // make the first layer (the whole plan would copy every other work).
        if (sections > 1 && names) AppendToNames(r, "1");
        std::unordered_set<const Tedge*> layer(r.begin(), r.end());
        for (int32_t k = 2; k <= sections; ++k) {
            Tedge* w = r.back();
            const std::vector<Tedge*> copies = flow.AppendChainCopy(w->toNode, w->row, *c);
            if (names) AppendToNames(copies, std::to_string(k));
            layer.insert(copies.begin(), copies.end());
            r = InPlanOrder(net, layer);
        }
        std::vector<Tedge*> b = r;
        auto rowOf = [&] { return up ? 0 : b.front()->row + 1; };
        for (int32_t i = 1; i <= layers - 2; ++i) {
            b = flow.AddFlowLayer(b, r, rowOf(), true);
            if (b.empty()) break;
            if (names) AppendToNames(b, sections <= 1 ? std::to_string(i + 1) : "-" + std::to_string(i + 1));
        }
        if (layers > 1 && !b.empty()) {
            b = flow.AddFlowLayer(b, r, rowOf(), false);
            if (names) {
                const std::string n = std::to_string(layers);
                AppendToNames(b, sections < 2 ? n : "-" + n);
                AppendToNames(r, sections < 2 ? "1" : "-1");
            }
        }
    }
    ClearSelection(net);
    net.Recalculate();
    LayoutNetwork(net);
}

bool TLiushuiset::Check()
{
    if (!network) return false;
    const std::vector<Tedge*> chain = OrderByStart(network->selection);
    if (chain.size() <= 1) return false;
    if (!IsFlowLineChain(*network->BuildFromWorks(chain))) {
        ShowWarning("不能生成流水！");
        return false;
    }
    if (!IsWholeNumberText(liushuicengnumedit) || !IsWholeNumberText(liushuiduannumedit)) {
        ShowWarning("请输入正整数！");
        return false;
    }
    return true;
}

bool TLiushuiset::Confirm()
{
    if (!Check()) return false;
    // The texts hold at most two digits in the dialog; a longer one is held
    // to what the box allows.
    auto count = [](const std::string& s) { return int32_t(std::stol(s.size() > 2 ? "99" : s)); };
    GenerateFlowLine(*network, OrderByStart(network->selection), count(liushuicengnumedit),
                     count(liushuiduannumedit), chkcengduanname, liushuifxrgp == 0);
    return true;
}

namespace {

class CancellingLiushuiDialog : public ILiushuiDialog {
public:
    bool Show(TLiushuiset&) override { return false; }
};

CancellingLiushuiDialog cancelling;
ILiushuiDialog* bound = nullptr;

}  // namespace

ILiushuiDialog& LiushuiDialog()
{
    return bound ? *bound : cancelling;
}

void SetLiushuiDialog(ILiushuiDialog* dialog)
{
    bound = dialog;
}
