// The group column's cells, the edge drag, the blank-row actions, the work
// group lists and the exchange of two works.
#include "editing/Groupedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/Displaysettings.h"
#include "drawing/Fenzu.h"
#include "drawing/Framelayout.h"
#include "drawing/Groupops.h"
#include "drawing/Networkhit.h"
#include "drawing/Timeaxis.h"
#include "editing/Pertdoc.h"
#include "editing/Relayout.h"
#include "support/Netbuilder.h"
#include "support/Scheduleinvariant.h"

namespace {

// One work per listed row, all leaving S (row 0) for nodes of their own;
// a column 80 wide.
struct RowNet {
    explicit RowNet(const std::vector<int32_t>& rows)
    {
        char to = 'a';
        for (int32_t r : rows) {
            Tedge* w = b.Work('S', to, 2);
            w->row = r;
            b.N(to)->row = r;
            ++to;
        }
        b.Place();
        Net().groups.groupColumnWidth = 80;
        Relayout();
    }
    Tpertgra& Net() { return *b.net; }
    void Relayout()
    {
        Net().Recalculate();
        LayoutNetwork(Net());
        y0 = Y0(Net());
        h = RowHeight(Net());
    }
    double Line(double rows) const { return y0 + rows * h; }
    TPosition2D InColumn(double y) const { return {b.net->groups.origin.x + 40, y}; }
    // The rows of the works, in the order they were made.
    std::vector<int32_t> Rows()
    {
        std::vector<int32_t> out;
        for (char c = 'a'; b.nodes.count(c); ++c) out.push_back(b.W(std::string("S") + c)->row);
        return out;
    }
    // Cells whose lower edges lie on the given row lines.
    void EdgesOn(const std::vector<double>& lines)
    {
        double top = Net().groups.origin.y;
        for (const Tfenzu& f : Net().groups.items) top += f.height;
        for (double l : lines) {
            Tfenzu f;
            f.height = Line(l) - top;
            top = Line(l);
            AppendGroup(Net(), f);
        }
    }
    double Edge(int32_t g) { return GroupAt(Net(), g).position.y + GroupAt(Net(), g).height; }
    TNetBuilder b;
    double y0 = 0, h = 0;
};

// Two cells of 40 and 60 stack from the column origin, so the second starts 40 below it and takes
// the column's width of 80.
TEST(GroupCells, AppendInsertReplaceDeleteAndStacking)
{
    RowNet n({0, 1});
    Tpertgra& net = n.Net();
    Tfenzu a;
    a.text = "A";
    a.height = 40;
    AppendGroup(net, a);
    Tfenzu b = a;
    b.text = "B";
    b.height = 60;
    AppendGroup(net, b);
    EXPECT_EQ(GroupAt(net, 1).position.y, net.groups.origin.y + 40);
    EXPECT_EQ(GroupAt(net, 1).width, 80);
    // the dialog's add over a cell puts the new one above it
    const int32_t at = GroupIndexAt(net, n.InColumn(net.groups.origin.y + 50));
    ASSERT_EQ(at, 1);
    Tfenzu c = a;
    c.text = "C";
    InsertGroup(net, at, c);
    LayoutNetwork(net);   // the layout pass stacks the cells
    EXPECT_EQ(GroupAt(net, 1).text, "C");
    // After C (40 high) is inserted at index 1, B is pushed to index 2 and starts at 40 + 40 = 80.
    EXPECT_EQ(GroupAt(net, 2).position.y, net.groups.origin.y + 80);
    EXPECT_EQ(GroupIndexAt(net, n.InColumn(net.groups.origin.y + 100)), 2);
    // below the last cell: none, so the dialog appends
    EXPECT_EQ(GroupIndexAt(net, n.InColumn(net.groups.origin.y + 150)), -1);

    // Indices 5, -1 and 3 are all outside the three cells, so the list keeps its size.
    ReplaceGroup(net, 5, b);   // outside the list: nothing
    ReplaceGroup(net, -1, b);
    DeleteGroup(net, 3);
    ASSERT_EQ(net.groups.items.size(), 3u);
    ReplaceGroup(net, 0, b);
    EXPECT_EQ(GroupAt(net, 0).text, "B");
    DeleteGroup(net, 1);
    EXPECT_EQ(GroupAt(net, 1).text, "B");
    // An index outside the list yields a default-constructed cell.
    EXPECT_EQ(GroupAt(net, 7), Tfenzu{});
}

TEST(GroupCells, ColumnOnlyInTheTimeScaledView)
{
    RowNet n({0, 1});
    n.EdgesOn({1});
    const TPosition2D p = n.InColumn(n.Line(0.5));
    EXPECT_EQ(GroupIndexAt(n.Net(), p), 0);
    // After the view kind is set to 2 and the layout rerun, the same point is outside the column
    // and the network hit test reports no group.
    SetViewKind(n.Net(), 2);
    n.Relayout();
    EXPECT_FALSE(InGroupColumn(n.Net(), p));
    EXPECT_EQ(HitTestNetwork(n.Net(), p).group, -1);
}

// The layout keeps the bottom of the network area for the column's hit
// test, which then builds no time axis under a moving pointer; rows that
// move carry the kept bottom with the next layout.
TEST(GroupCells, TheLayoutKeepsTheAreaBottomForTheHitTest)
{
    RowNet n({0, 1});
    n.EdgesOn({1});
    const Tfenzuarray& g = n.Net().groups;
    ASSERT_TRUE(g.bottomPlaced);
    const TTimeAxis axis(n.Net());
    // The kept bottom equals the frame layout's area bottom at scale 1 by 1.
    EXPECT_DOUBLE_EQ(g.placedBottom, TFrameLayout::Of(n.Net(), axis, 1.0, 1.0).areaBottom);
    const TPosition2D nearBottom = n.InColumn(g.placedBottom - 2);
    EXPECT_TRUE(InGroupColumn(n.Net(), nearBottom));
    // the hit test reads the kept value: a bottom kept higher up is obeyed
    n.Net().groups.placedBottom -= 10;
    // Two above the old bottom is now below the lowered kept value, so the point falls outside the
    // column.
    EXPECT_FALSE(InGroupColumn(n.Net(), nearBottom));
    // This is measured from the frame layout, not from the kept value lowered above, so the check
    // after the insert shows the kept bottom rewritten to one row height lower.
    const double before = TFrameLayout::Of(n.Net(), axis, 1.0, 1.0).areaBottom;
    ASSERT_EQ(InsertBlankRowAt(n.Net(), n.Line(0.5)), 1);
    EXPECT_DOUBLE_EQ(g.placedBottom, before + RowHeight(n.Net()));
    // the kept bottom is neither compared nor needed outside the time-scaled view
    auto copy = n.Net().Clone();
    copy->groups.placedBottom = 1;
    // The clone still compares equal to the network although its kept bottom differs.
    EXPECT_TRUE(copy->IsSameAs(n.Net()));
    SetViewKind(n.Net(), 2);
    n.Relayout();
    EXPECT_FALSE(g.bottomPlaced);
}

// One drag of a cell's lower edge, given in row lines, with the expected return value, edge
// position and work rows.
struct EdgeCase {
    const char* what;
    std::vector<int32_t> rows;   // rows of the works
    double pressLine;            // row line the press is at (with an offset below)
    double pressOffset;
    double releaseLine;          // -1: below the network area
    int32_t result;
    double edgeLine;             // where the first cell's lower edge ends
    std::vector<int32_t> rowsAfter;
};

TEST(MoveGroupEdge, Cases)
{
    // In the second case the works on rows 4 and 9 move to 5 and 10; in the third, rows 3, 4 and 9
    // become 2, 3 and 8; the last four leave both the edge and the rows where they were.
    const EdgeCase cases[] = {
        {"two and a half rows down", {0, 1, 2, 3, 4, 9}, 2, 1, 4.5, 1, 5, {0, 1, 2, 3, 4, 9}},
        {"a work on the new edge row", {0, 1, 2, 3, 4, 9}, 2, 0, 3.5, 1, 4, {0, 1, 2, 3, 5, 10}},
        {"a blank old edge row goes", {0, 1, 3, 4, 9}, 2, -2, 4.5, 1, 4, {0, 1, 2, 3, 8}},
        {"release below the area", {0, 1, 2, 9}, 2, 0, -1, 0, 2, {0, 1, 2, 9}},
        {"press off the edge", {0, 1, 2, 9}, 2, 4, 4, 0, 2, {0, 1, 2, 9}},
        {"edge up to the cell's top", {0, 1, 2, 9}, 2, 0, 0, 0, 2, {0, 1, 2, 9}},
        {"edge above the cell's top", {0, 1, 2, 9}, 2, 0, -0.5, 0, 2, {0, 1, 2, 9}},
    };
    for (const EdgeCase& k : cases) {
        SCOPED_TRACE(k.what);
        RowNet n(k.rows);
        // the first cell begins on row line 0 and ends on the press line
        Tfenzu top;
        top.height = n.Line(0) - n.Net().groups.origin.y;
        AppendGroup(n.Net(), top);
        n.EdgesOn({k.pressLine});
        const TTimeAxis axis(n.Net());
        const double bottom = TFrameLayout::Of(n.Net(), axis, 1, 1).areaBottom;
        // A release line of -1 becomes one unit below the area bottom.
        const double q = k.releaseLine < 0 ? bottom + 1 : n.Line(k.releaseLine);
        EXPECT_EQ(MoveGroupEdge(n.Net(), n.InColumn(n.Line(k.pressLine) + k.pressOffset),
                                n.InColumn(q)),
                  k.result);
        n.Relayout();
        // Index 1 is the cell EdgesOn added, whose lower edge started on the press line.
        EXPECT_DOUBLE_EQ(n.Edge(1), n.Line(k.edgeLine));
        EXPECT_EQ(n.Rows(), k.rowsAfter);
    }
}

TEST(MoveGroupEdge, UnusableRowHeightDoesNothing)
{
    RowNet n({0, 1, 2});
    n.EdgesOn({1});
    // With a row height of 0, the edge drag and both blank-row actions return 0 and every row
    // stays put.
    n.Net().displaySettings.rowHeight = 0;
    EXPECT_EQ(MoveGroupEdge(n.Net(), n.InColumn(n.Line(1)), n.InColumn(n.Line(1) + 40)), 0);
    EXPECT_EQ(InsertBlankRowAt(n.Net(), n.Line(1.5)), 0);
    EXPECT_EQ(RemoveBlankRowAt(n.Net(), n.Line(1.5)), 0);
    EXPECT_EQ(n.Rows(), (std::vector<int32_t>{0, 1, 2}));
}

struct BlankCase {
    const char* what;
    bool remove;
    std::vector<int32_t> rows;
    double line;   // drawing y as row lines
    int32_t result;
    std::vector<int32_t> rowsAfter;
};

TEST(BlankRows, Cases)
{
    // Inserting at 3.5 pushes rows 4 and up down by one, so 0, 3, 4, 5 becomes 0, 3, 5, 6;
    // removing needs a blank row on one side of the line, and returns 0 when both rows hold works
    // or the line lies above row 0.
    const BlankCase cases[] = {
        {"insert between lines 3 and 4", false, {0, 3, 4, 5}, 3.5, 1, {0, 3, 5, 6}},
        {"insert above the rows", false, {0, 1}, -0.5, 1, {1, 2}},
        {"remove row 4", true, {0, 3, 5}, 3.5, 1, {0, 3, 4}},
        {"remove row 3 when 4 holds a work", true, {0, 4, 5}, 3.5, 1, {0, 3, 4}},
        {"both rows hold works", true, {0, 3, 4, 5}, 3.5, 0, {0, 3, 4, 5}},
        {"the row above the first row", true, {0, 1}, 0.5, 0, {0, 1}},
    };
    for (const BlankCase& k : cases) {
        SCOPED_TRACE(k.what);
        RowNet n(k.rows);
        const double y = n.Line(k.line);
        EXPECT_EQ(k.remove ? RemoveBlankRowAt(n.Net(), y) : InsertBlankRowAt(n.Net(), y), k.result);
        EXPECT_EQ(n.Rows(), k.rowsAfter);
    }
}

TEST(WorkGroups, ListsInOrderOfFirstAppearance)
{
    RowNet n({0, 1, 2, 3});
    const std::vector<Tedge*> all = n.Net().AllWorks();
    // The numbers 3, 1, 3, 2 give the distinct list 3, 1, 2, and the names come from the first
    // work of each number, so x is dropped.
    const int32_t numbers[] = {3, 1, 3, 2};
    const char* names[] = {"c", "a", "x", "b"};
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->data->groupNo = numbers[i];
        all[i]->data->groupName = names[i];
    }
    EXPECT_EQ(GroupNumbers(n.Net()), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(GroupNames(n.Net()), (std::vector<std::string>{"c", "a", "b"}));
    // The works come back ordered by ascending group number, and the two works of group 3 keep
    // their list order.
    EXPECT_EQ(WorksByGroup(n.Net()), (std::vector<Tedge*>{all[1], all[3], all[0], all[2]}));
}

TEST(ExchangeWorks, TightPairTradesDataAndPushesTheEndNode)
{
    TNetBuilder b;
    // A tight pair: S to X takes 3 and X to E takes 10, with no float between them.
    Tedge* a = b.Work('S', 'X', 3);
    Tedge* c = b.Work('X', 'E', 10);
    a->data->name = "A";
    c->data->name = "B";
    c->data->code = "b1";
    c->data->resources.push_back(Trecsource{});
    b.Place();
    b.net->Recalculate();
    const float before = b.N('X')->time;
    EXPECT_EQ(ExchangeWorks(*b.net, a, c), 1);
    // Once the durations are traded, the first work takes 10 instead of 3, so X moves later by 10
    // - 3 = 7.
    EXPECT_FLOAT_EQ(b.N('X')->time, before + 7);
    EXPECT_EQ(a->data->name, "B");
    // Code and resources travel with the name to the other work.
    EXPECT_EQ(a->data->code, "b1");
    EXPECT_EQ(a->data->resources.size(), 1u);
    EXPECT_EQ(c->data->name, "A");
    EXPECT_FLOAT_EQ(a->data->duration, 10);
    EXPECT_FLOAT_EQ(c->data->duration, 3);
    EXPECT_EQ(ScheduleProblems(*b.net), "");
}

TEST(ExchangeWorks, EveryPairEndsConsistent)
{
    struct Case {
        const char* what;
        const char* firstKind;
        const char* secondKind;
        bool traded;
    };
    // Only a milestone paired with a real work is refused: the call returns 0 and both works keep
    // their data.
    const Case cases[] = {
        {"far apart, the second shifted into its float", WorkKind::Real, WorkKind::Real, true},
        {"a dummy with a real work", WorkKind::Dummy, WorkKind::Real, true},
        {"a milestone with a real work", WorkKind::Milestone, WorkKind::Real, false},
        {"two milestones", WorkKind::Milestone, WorkKind::Milestone, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // S-first->A-m->B-second->C beside one long S->C
        TNetBuilder b;
        // Real works take 2 and 3; dummies and milestones take 0.
        const bool firstTakesTime = std::string(k.firstKind) == WorkKind::Real;
        const bool secondTakesTime = std::string(k.secondKind) == WorkKind::Real;
        Tedge* first = b.Work('S', 'A', firstTakesTime ? 2 : 0, k.firstKind);
        b.Work('A', 'B', 1);
        Tedge* second = b.Work('B', 'C', secondTakesTime ? 3 : 0, k.secondKind);
        // The long S to C work on row 1 gives the S, A, B, C path float.
        b.Work('S', 'C', 20)->row = 1;
        first->data->name = "first";
        second->data->name = "second";
        b.Place();
        b.net->Recalculate();
        // A real second work is started 5 later, within its float, and the schedule is
        // recalculated before the check.
        if (secondTakesTime) second->data->start += 5;
        b.net->Recalculate();
        ASSERT_EQ(ScheduleProblems(*b.net), "");
        // The works' data is copied before the exchange, so their kinds can be compared
        // afterwards.
        const Tworkdata a0 = *first->data, b0 = *second->data;
        EXPECT_EQ(ExchangeWorks(*b.net, first, second), k.traded ? 1 : 0);
        EXPECT_EQ(first->data->name, k.traded ? "second" : "first");
        EXPECT_EQ(first->data->kind, k.traded ? b0.kind : a0.kind);
        EXPECT_EQ(second->data->kind, k.traded ? a0.kind : b0.kind);
        EXPECT_EQ(ScheduleProblems(*b.net), "");
    }
}

}  // namespace
