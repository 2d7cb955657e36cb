/*
 * Checks the displacement pass and node placement: fixed small plans test node x values,
 * displacement entries, node partners and work geometry. LiteralPass then repeats the pass as
 * plain nested loops over the time order, and its offsets, table and pairs must equal those of
 * ComputeDisplacements on generated plans and on a wide fan of 300 works.
 */
#include "drawing/Layoutpass.h"
#include "editing/Relayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "drawing/Displace.h"
#include "drawing/Displaysettings.h"
#include "drawing/Drawtest.h"
#include "drawing/Durinterval_x.h"
#include "drawing/Timeaxis.h"
#include "drawing/Tpertgrid.h"
#include "drawing/Workgeometry.h"
#include "model/Edge.h"
#include "model/Pertgra.h"
#include "model/Vertex.h"
#include "model/Workdata.h"
#include "schedule/Perttime_out.h"
#include "support/Fakemessages.h"
#include "support/Plangen.h"

namespace {

// One displacement entry as the tests compare it; the defaulted == and PrintTo let whole vectors
// go to EXPECT_EQ with readable failures.
struct TEntryValues {
    float day;
    int32_t shift;
    int32_t firstShift;
    bool operator==(const TEntryValues&) const = default;
};

void PrintTo(const TEntryValues& e, std::ostream* os)
{
    *os << "{" << e.day << ", " << e.shift << ", " << e.firstShift << "}";
}

// Entries in the order the network stores them, which the expected vectors follow.
std::vector<TEntryValues> Table(const Tpertgra& net)
{
    std::vector<TEntryValues> t;
    for (const auto& d : net.displacements) t.push_back({d->day, d->shift, d->firstShift});
    return t;
}

// Recalculated, then only the displacement pass and the positions, so the
// rows stay as the test set them.
void Displace(TNetBuilder& b)
{
    // Place comes before Recalculate so node times exist; the full layout is not run because it
    // would move the rows the tests set.
    b.Place();
    b.net->Recalculate();
    ComputeDisplacements(*b.net);
    PlaceNodesAndWorks(*b.net, 1, 1);
}

TEST(LayoutPass, MinimumWorkLength)
{
    struct Case {
        const char* what;
        const char* kind;
        float duration;
        int32_t dx;   // end node x - start node x
    };
    const Case cases[] = {
        {"an ordinary work of no duration", WorkKind::Real, 0, 28},
        // A dummy's length is never raised, but the two nodes of one day on
        // meeting rows are partners, and partners stand apart.
        {"a dummy of one day: its nodes are partners", WorkKind::Dummy, 0, 28},
        {"a short work", WorkKind::Real, 1, 28},
        {"a suspended work counts like a real one", WorkKind::Suspended, 2, 28},
        {"a long work keeps its length", WorkKind::Real, 5, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TNetBuilder b;
        b.Work('A', 'B', c.duration, c.kind);
        Displace(b);
        // Every case ends 28 apart except the five-day work, whose 5 × 10 = 50 already exceeds the
        // minimum and is kept.
        EXPECT_EQ(b.N('B')->x - b.N('A')->x, c.dx);
        EXPECT_EQ(b.N('A')->x, 100);
    }
}

TEST(LayoutPass, ChainOfShortWorks)
{
    TNetBuilder b;
    b.Work('A', 'B', 2);
    b.Work('B', 'C', 2);
    b.Work('C', 'D', 5);
    Displace(b);
    EXPECT_EQ(b.N('A')->x, 100);
    // A to B is two days, 20 units, so B is pushed 8 right to 128; C at day 4 sits at 100 + 40 + 8
    // = 148 before its own shift of 8, reaching 156; D adds 50.
    EXPECT_EQ(b.N('B')->x, 128);
    EXPECT_EQ(b.N('C')->x, 156);
    EXPECT_EQ(b.N('D')->x, 206);
    EXPECT_EQ(Table(*b.net), (std::vector<TEntryValues>{{2, 8, 8}, {4, 8, 8}}));
    for (const auto& v : b.net->nodes) EXPECT_EQ(v->y, 220);
}

TEST(LayoutPass, NodesOfOneDayOnMeetingRowsStandApart)
{
    // B and C both at day 1; C on row 1. The work into C lies on row 0 in
    // the first case, so C's entering rows meet B's.
    for (int32_t workRow : {0, 1}) {
        SCOPED_TRACE(workRow);
        TNetBuilder b;
        b.Work('A', 'B', 1);
        Tedge* ac = b.Work('A', 'C', 1);
        ac->row = workRow;
        b.N('C')->row = 1;
        Displace(b);
        const int32_t bx = b.N('B')->x;
        const int32_t cx = b.N('C')->x;
        if (workRow == 0) {
            EXPECT_EQ(std::abs(bx - cx), 28);
            EXPECT_EQ(std::min(bx, cx), 128);
            // B needs 28 - 10 = 18; C, B's partner on a meeting row, needs 28 more, so the day-1
            // entry has shift 46 and firstShift 18, the smaller of the two.
            EXPECT_EQ(Table(*b.net), (std::vector<TEntryValues>{{1, 46, 18}}));
        } else {
            EXPECT_EQ(bx, 128);
            EXPECT_EQ(cx, 128);
            EXPECT_EQ(Table(*b.net), (std::vector<TEntryValues>{{1, 18, 18}}));
        }
        EXPECT_EQ(b.net->nodePairs.empty(), false);
    }
}

TEST(LayoutPass, WorkGeometryWithFreeFloat)
{
    TNetBuilder b;
    b.Work('A', 'B', 5);
    b.Work('A', 'C', 2);
    Tedge* cb = b.Work('C', 'B', 1);
    cb->row = 1;
    Displace(b);
    EXPECT_EQ(b.N('C')->x, 128);
    // B is five days from A (150) plus the 8 that C's day-2 entry adds to every later day, giving
    // 158.
    EXPECT_EQ(b.N('B')->x, 158);
    const TWorkGeometry g = TWorkGeometry::Of(*cb);
    TWorkGeometry want;
    want.fromX = 128;
    want.fromY = 220;
    want.toX = 158;
    want.toY = 220;
    want.lineY = 270;
    want.startJoinY = 270;   // C stands on row 0, the work on row 1
    want.endJoinY = 270;
    want.lineStartX = 128;   // starts at its node's time: the node's x
    // Day 3 is at 100 + 30, plus day 2's shift of 8, giving 138.
    want.lineEndX = 138;     // finishes at day 3 with day 2's room counted
    EXPECT_EQ(g, want);
    const TWorkGeometry ab = TWorkGeometry::Of(*b.W("AB"));
    EXPECT_EQ(ab.lineStartX, 100);
    EXPECT_EQ(ab.lineEndX, 158);   // finishes at B's time: B's x
    EXPECT_EQ(ab.startJoinY, 220);
    // The stored form: line geometry and name geometry.
    EXPECT_EQ(cb->lineGeom, (std::array<int32_t, 8>{128, 220, 128, 270, 138, 270, 158, 220}));
    EXPECT_EQ(cb->nameGeom, (std::array<int32_t, 4>{128, 270, 138, 270}));
}

TEST(LayoutPass, RestDaysFactorsRowsAndLegend)
{
    TFakeMessages quiet;
    TNetBuilder b = DatedBuilder();
    b.Work('A', 'B', 5);
    Tedge* dummy = b.Work('B', 'C', 0, WorkKind::Dummy);
    dummy->row = -2;
    // Saturday and Sunday, calendar days 2 and 3.
    b.net->restIntervals.Add({Stamp(2007, 3, 3), Stamp(2007, 3, 5)});
    b.Place();
    b.net->Recalculate();
    LayoutNetwork(*b.net, 2, 3);
    // LayoutNetwork's factors 2 and 3 multiply x and y: A stands at 2 × 100 and 3 × 220.
    EXPECT_EQ(b.N('A')->x, 200);
    EXPECT_EQ(b.N('B')->x, 2 * (100 + 70));   // five working days end on calendar day 7
    EXPECT_EQ(b.N('A')->y, 3 * 220);
    EXPECT_EQ(dummy->row, 0);
    EXPECT_EQ(b.N('C')->row, 0);   // raised before the node took the work's row
    EXPECT_TRUE(b.net->grid->explain.legend.hasDummy);
    EXPECT_FALSE(b.net->grid->explain.legend.hasAuxiliary);
    EXPECT_FALSE(b.net->grid->explain.legend.hasSuspended);
}

TEST(LayoutPass, EmptyNetwork)
{
    Tpertgra net;
    LayoutNetwork(net);
    EXPECT_TRUE(net.displacements.empty());
    EXPECT_TRUE(net.nodePairs.empty());
}

// ---- the pass written out literally, to prove the indexed one ----

struct TLiteralResult {
    std::vector<int32_t> offsets;   // by storage order
    std::vector<TEntryValues> table;
    std::vector<std::pair<Tvertex*, Tvertex*>> pairs;
};

// The pass as nested loops: first find partners, then raise short works, then walk the time order,
// and finally record the smallest displacement per day.
TLiteralResult LiteralPass(Tpertgra& net)
{
    std::vector<Tvertex*> l = net.TimeOrder();
    std::map<const Tvertex*, int32_t> disp;
    std::vector<TEntryValues> table;
    const double x0 = X0(net);
    const int32_t minLength = net.displaySettings.minWorkLength;
    // A day's x is x0 plus its scaled position plus the shifts of every entry for a strictly
    // earlier day; an entry within 1e-8 of t is treated as the same day and not counted.
    auto xOfTime = [&](double t) {
        double x = x0 + net.timeScale.XOfDay(t);
        for (const TEntryValues& e : table)
            if (double(e.day) < t && !(std::fabs(double(e.day) - t) < 1e-8)) x += e.shift;
        return x;
    };
    auto x = [&](const Tvertex* v) { return xOfTime(v->time) + disp[v]; };
    // The lowest and highest row among the node and its entering (in) or leaving works.
    auto spans = [&](const Tvertex* v, bool in) {
        int32_t lo = v->row, hi = v->row;
        if (in) {
            for (const Tedge* w : net.WorksInto(v)) lo = std::min(lo, w->row), hi = std::max(hi, w->row);
        } else {
            for (const Tedge* w = v->firstWork; w; w = w->nextWork)
                lo = std::min(lo, w->row), hi = std::max(hi, w->row);
        }
        return std::pair{lo, hi};
    };
    // Two nodes meet when one's row lies within the other's whole span, or their entering spans
    // overlap, or their leaving spans overlap.
    auto meet = [&](const Tvertex* n, const Tvertex* m) {
        auto [nil, nih] = spans(n, true);
        auto [nol, noh] = spans(n, false);
        auto [mil, mih] = spans(m, true);
        auto [mol, moh] = spans(m, false);
        const int32_t mlo = std::min(mil, mol), mhi = std::max(mih, moh);
        const int32_t nlo = std::min(nil, nol), nhi = std::max(nih, noh);
        return (mlo <= n->row && n->row <= mhi) || (nlo <= m->row && m->row <= nhi) ||
               (mil <= nih && nil <= mih) || (mol <= noh && nol <= moh);
    };
    TLiteralResult r;
    std::map<const Tvertex*, Tvertex*> partner;
    // Each node gets at most one partner: the first later node in time order that is closer than
    // minLength and meets it.
    for (size_t i = 0; i < l.size(); ++i)
        for (size_t j = i + 1; j < l.size(); ++j)
            if (x(l[j]) - x(l[i]) < minLength && meet(l[i], l[j])) {
                partner[l[i]] = l[j];
                r.pairs.emplace_back(l[i], l[j]);
                break;
            }
    // d places e exactly minLength right of s: for the chain A→B, a gap of 20 with A's
    // displacement 0 gives 28 - 20 = 8. An existing entry for e's day keeps the larger shift; a
    // new day starts with shift and firstShift both d.
    auto push = [&](const Tvertex* s, Tvertex* e) {
        const int32_t d = std::fabs(e->time - s->time) < 1e-8
                              ? int32_t(minLength + disp[s])
                              : int32_t(minLength - (xOfTime(e->time) - xOfTime(s->time) - disp[s]));
        disp[e] = d;
        for (TEntryValues& t : table)
            if (t.day == e->time) {
                t.shift = std::max(t.shift, d);
                return;
            }
        table.push_back({e->time, d, d});
    };
    // Dummies and milestones are never lengthened here; their nodes can still be pushed apart
    // below as partners.
    for (Tvertex* v : l)
        for (Tedge* w = v->firstWork; w; w = w->nextWork)
            if (!w->data->IsDummy() && !w->data->IsMilestone() && x(w->toNode) - x(v) < minLength)
                push(v, w->toNode);
    for (size_t k = 0; k + 1 < l.size(); ++k) {
        // A node left of its predecessor in time order is pulled right to stand level with it.
        if (x(l[k + 1]) < x(l[k])) disp[l[k + 1]] = int32_t(x(l[k]) - xOfTime(l[k + 1]->time));
        auto p = partner.find(l[k]);
        if (p != partner.end() && !net.IsMilestoneEnd(p->second) && x(p->second) - x(l[k]) < minLength)
            push(l[k], p->second);
    }
    // firstShift becomes the smallest displacement among the nodes at that day, found within 1e-9.
    for (TEntryValues& t : table)
        for (Tvertex* v : l)
            if (std::fabs(double(v->time) - double(t.day)) < 1e-9) t.firstShift = std::min(t.firstShift, disp[v]);
    // Offsets follow the storage order of nodes, which is also the order the indexed pass's
    // xOffset values are read in.
    for (const auto& v : net.nodes) r.offsets.push_back(disp[v.get()]);
    r.table = table;
    return r;
}

TEST(LayoutPass, IndexedPassEqualsTheLiteralOne)
{
    TFakeMessages quiet;
    struct Shape {
        int32_t works;
        uint32_t seed;
        bool fractional;
        int32_t minLength;
        double dayWidth;
        bool tinyStarts;   // start nodes a few 1e-9 apart: the time order need not ascend
    };
    // Seed 5 uses a minimum length of 0, so it is the only shape whose table may stay empty.
    const Shape shapes[] = {
        {60, 1, false, 28, 10, false}, {200, 2, true, 28, 10, false}, {300, 3, false, 40, 3, false},
        {300, 4, true, 28, 1.5, false}, {150, 5, false, 0, 10, false}, {250, 6, false, 90, 7, false},
        {200, 7, false, 28, 10, true}, {200, 8, true, 40, 3, true},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.seed);
        TPlanShape shape;
        shape.works = s.works;
        shape.seed = s.seed;
        shape.fractional = s.fractional;
        shape.startNodes = 5;
        auto net = GeneratePlan(shape);
        net->displaySettings.minWorkLength = s.minLength;
        net->timeScale.dayWidth = s.dayWidth;
        // Rows spread out, so that meeting rows are a real question.
        int32_t k = 0;
        for (const auto& v : net->nodes) {
            // Rows of nodes (7k mod 11) and works (5k mod 13) differ, so the meeting test decides
            // real cases.
            v->row = (k * 7) % 11;
            for (Tedge* w = v->firstWork; w; w = w->nextWork) w->row = (k++ * 5) % 13;
        }
        if (s.tinyStarts) {
            int32_t j = 0;
            for (const auto& v : net->nodes)
                if (v->inCount == 0) v->time = float(3 - j++ % 3) * 1e-9f;
        }
        const TLiteralResult want = LiteralPass(*net);
        ComputeDisplacements(*net);
        std::vector<int32_t> offsets;
        for (const auto& v : net->nodes) offsets.push_back(v->xOffset);
        EXPECT_EQ(offsets, want.offsets);
        EXPECT_EQ(Table(*net), want.table);
        EXPECT_EQ(net->nodePairs, want.pairs);
        if (s.minLength > 0) {
            EXPECT_FALSE(want.table.empty());
        }
    }
}

TEST(LayoutPass, IndexedPassEqualsTheLiteralOneOnAWideFan)
{
    // Many end nodes of one day: the partner of a node lies far beyond the
    // first few positions after it, so the search tree answers.
    TFakeMessages quiet;
    for (int32_t rows : {7, 45, 90}) {
        SCOPED_TRACE(rows);
        Tpertgra net;
        auto* from = new Tvertex;
        net.AddNode(from);
        for (int32_t k = 0; k < 300; ++k) {
            auto* to = new Tvertex;
            net.AddNode(to);
            auto* w = new Tedge;
            // Durations alternate 1 and 2, so 150 end nodes share each day and their rows repeat
            // every 7, 45 or 90.
            w->data->duration = float(1 + k % 2);
            w->row = (k * 7) % rows;
            to->row = w->row;
            net.LinkWork(from, to, w);
        }
        net.Recalculate();
        const TLiteralResult want = LiteralPass(net);
        ComputeDisplacements(net);
        std::vector<int32_t> offsets;
        for (const auto& v : net.nodes) offsets.push_back(v->xOffset);
        EXPECT_EQ(offsets, want.offsets);
        EXPECT_EQ(Table(net), want.table);
        EXPECT_EQ(net.nodePairs, want.pairs);
    }
}

}
