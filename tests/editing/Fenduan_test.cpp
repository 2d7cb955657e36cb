/*
 * Tests splitting a work into segments and editing a segment together with its next one. SplitWork
 * cuts a work into a first part and an unnamed continuation that meet at a joint node;
 * EditSegments redivides, merges or separates such a pair. The TFenduan dialog model turns typed
 * or scrolled values into these calls and refuses bad input with messages. The fixtures place and
 * recalculate small networks before any split. The tool tests drive TFenduanCmd through
 * commanddoc::Doc with a fake dialog. A double click splits a work and a click on a segment that
 * has a next one edits the pair, each as one undo step.
 */
#include "editing/Fenduan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editing/Commanddoc.h"
#include "editing/Fenduancmd.h"
#include "schedule/Calendar.h"
#include "schedule/Perttime_out.h"
#include "schedule/Vqtime.h"
#include "support/Fakemessages.h"
#include "support/Netbuilder.h"
#include "support/Scheduleinvariant.h"

namespace {

// SA (10) followed by AB (2).
struct Pair {
    TNetBuilder b;
    Tedge* sa;
    Tedge* ab;
    // Place runs before Recalculate, and the tests rely on the planned times computed here: SA
    // runs over days 0 to 10 and AB starts on day 10.
    Pair()
    {
        sa = b.Work('S', 'A', 10);
        ab = b.Work('A', 'B', 2);
        b.Place();
        b.net->Recalculate();
    }
};

// Cutting SA's 10 days into 4 + 6 keeps SA as the first segment over days 0 to 4. A new
// continuation covers days 4 to 10 and runs from the new joint to A, so A and everything after it
// keep their times.
TEST(SplitWork, FourAndSixGiveTwoSegmentsWithAnUnnamedSecondAndAJoint)
{
    Pair p;
    // SplitWork returns 1 when it splits and 0 when it refuses, as the next test checks.
    ASSERT_EQ(SplitWork(*p.b.net, p.sa, 4, 6), 1);
    Tedge* second = p.sa->nextSegment;
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(p.sa->data->duration, 4);
    EXPECT_FLOAT_EQ(second->data->duration, 6);
    EXPECT_EQ(second->data->name, "");
    EXPECT_TRUE(second->isContinuation);
    EXPECT_TRUE(p.sa->toNode->joint);
    EXPECT_EQ(second->fromNode, p.sa->toNode);
    EXPECT_EQ(second->toNode, p.b.N('A'));
    EXPECT_EQ(second->row, p.sa->row);
    EXPECT_FLOAT_EQ(p.ab->data->start, 10);   // the successor keeps its planned start
    // The last segment splits again and the chain stays intact.
    ASSERT_EQ(SplitWork(*p.b.net, second, 2, 4), 1);
    EXPECT_EQ(p.sa->nextSegment, second);
    ASSERT_NE(second->nextSegment, nullptr);
    EXPECT_FLOAT_EQ(second->nextSegment->data->duration, 4);
}

TEST(SplitWork, RefusalsChangeNothing)
{
    struct Case {
        const char* what;
        float f, g;
        bool segmented;
        bool auxiliary;
    };
    const Case cases[] = {{"zero first", 0, 10, false, false},  {"zero second", 10, 0, false, false},
                          {"not a number", NAN, 5, false, false}, {"has a next segment", 4, 6, true, false},
                          {"auxiliary", 4, 6, false, true}};
    for (const Case& c : cases) {
        Pair p;
        if (c.segmented) {
            // SA is split 5 + 5 first, so SA has a next segment; a split is only accepted on the
            // last segment.
            ASSERT_EQ(SplitWork(*p.b.net, p.sa, 5, 5), 1);
        }
        if (c.auxiliary) p.sa->data->kind = WorkKind::Auxiliary;
        // The whole network is cloned and compared, so a refusal must leave every node and work
        // unchanged, not just SA.
        const auto before = p.b.net->Clone();
        EXPECT_EQ(SplitWork(*p.b.net, p.sa, c.f, c.g), 0) << c.what;
        EXPECT_TRUE(p.b.net->IsSameAs(*before)) << c.what;
    }
}

TEST(SplitDialog, FieldsKeepTheTotalAndRefuseWhatIsNoSplit)
{
    TFakeMessages msgs;
    Pair p;
    // The dialog opens at day 4.6 and shows a first part of 4, with the rest of the 10 days, 6, in
    // the second field; scrollMax is the whole duration.
    TFenduan s(p.b.net.get(), p.sa, 4.6);
    EXPECT_EQ(s.firstedgeduredit, "4");
    EXPECT_EQ(s.secondedgeduredit, "6");
    EXPECT_EQ(s.scrollMax, 10);
    EXPECT_EQ(s.scrollPos, 4);
    EXPECT_EQ(std::floor(s.dtpfenduantime), DateOfDay(*p.b.net, 4));   // the picker shows the day
    struct Case {
        const char* text;
        const char* first;
        const char* second;
        const char* message;
    };
    // "3" gives 3 + 7 and empty text reads as 0 + 10. A refused text restores 4 and 6, the
    // division the dialog opened with, not the previously accepted 0 and 10.
    const Case cases[] = {{"3", "3", "7", nullptr},
                          {"", "0", "10", nullptr},
                          {"abc", "4", "6", "请输入数字"},
                          {"1.2.3", "4", "6", "请输入数字"},
                          {"12", "4", "6", "此值不能大于持续时间"}};
    for (const Case& c : cases) {
        // Clearing the messages lets each case compare only the messages it caused itself.
        msgs.shown.clear();
        s.FirstEdited(c.text);
        EXPECT_EQ(s.firstedgeduredit, c.first) << c.text;
        EXPECT_EQ(s.secondedgeduredit, c.second) << c.text;
        EXPECT_EQ(msgs.Texts(), c.message ? std::vector<std::string>{c.message}
                                          : std::vector<std::string>{}) << c.text;
    }
    // Typing accepts an empty part, but Confirm refuses a zero first or second part with its own
    // message, and SA stays unsplit.
    s.FirstEdited("");
    EXPECT_FALSE(s.Confirm());
    EXPECT_EQ(msgs.Texts().back(), "前段工作时间不能为0!");
    s.SecondEdited("");
    EXPECT_FALSE(s.Confirm());
    EXPECT_EQ(msgs.Texts().back(), "后段工作时间不能为0!");
    EXPECT_EQ(p.sa->nextSegment, nullptr);
    // Scrolling to 7 sets the first part to 7 and the second to 10 - 7 = 3, and this division
    // confirms.
    s.ScrollTo(7);
    EXPECT_EQ(s.secondedgeduredit, "3");
    EXPECT_TRUE(s.Confirm());
    EXPECT_FLOAT_EQ(p.sa->data->duration, 7);
}

// SA (10) then AB (2), beside SB (20): AB has 8 days of float and is
// planned inside it, at 15.
struct Floating {
    TNetBuilder b;
    Tedge* sa;
    Tedge* ab;
    Floating()
    {
        sa = b.Work('S', 'A', 10);
        ab = b.Work('A', 'B', 2);
        // SB, on its own row, makes B's time 20. AB, which needs 2 days after A at 10, therefore
        // has 8 days of float.
        b.Work('S', 'B', 20)->row = 1;
        b.Place();
        b.net->Recalculate();
        // AB is moved to day 15 within its float. The recalculation after this keeps that
        // placement, and the tests below check that no split or edit moves it.
        b.net->PlaceWork(ab, 15, 2);
        b.net->Recalculate();
    }
};

TEST(SegmentEdits, OnlyThePairAndWhatItPushesLaterMove)
{
    struct Case {
        const char* what;
        TSegmentEdit edit;
        float f, g;
        float firstDuration;   // of SA afterwards
        bool segmented;        // SA still has a next segment
        int32_t works;
    };
    // "split only" uses Divide with 0 and 0, which skips the EditSegments call, so it checks the
    // bare 4 + 6 split. Four works means SA, its continuation, AB and SB, and a merge leaves
    // three.
    const Case cases[] = {{"split only", TSegmentEdit::Divide, 0, 0, 4, true, 4},
                          {"divide 7 + 3", TSegmentEdit::Divide, 7, 3, 7, true, 4},
                          {"divide 2 + 8", TSegmentEdit::Divide, 2, 8, 2, true, 4},
                          {"merge", TSegmentEdit::Merge, 0, 0, 10, false, 3},
                          {"separate", TSegmentEdit::Separate, 0, 0, 4, false, 4}};
    for (const Case& c : cases) {
        Floating p;
        Tpertgra& net = *p.b.net;
        ASSERT_EQ(SplitWork(net, p.sa, 4, 6), 1);
        EXPECT_FLOAT_EQ(p.ab->data->start, 15) << c.what;
        Tedge* second = p.sa->nextSegment;
        if (c.f > 0 || c.edit != TSegmentEdit::Divide) {
            ASSERT_EQ(EditSegments(net, p.sa, c.edit, c.f, c.g), 1) << c.what;
        }
        EXPECT_FLOAT_EQ(p.ab->data->start, 15) << c.what;   // the successor keeps its planned start
        // Every case keeps the pair's total of 10 days, so A stays at day 10.
        EXPECT_FLOAT_EQ(p.b.N('A')->time, 10) << c.what;
        EXPECT_FLOAT_EQ(p.sa->data->duration, c.firstDuration) << c.what;
        EXPECT_EQ(p.sa->nextSegment != nullptr, c.segmented) << c.what;
        EXPECT_EQ(net.WorkCount(), c.works) << c.what;
        if (c.edit == TSegmentEdit::Merge) {
            EXPECT_EQ(p.sa->toNode, p.b.N('A')) << c.what;
        } else {
            // The pair starts on day 0, so the second segment starts at the first segment's
            // duration and takes the rest of the 10 days.
            EXPECT_FLOAT_EQ(second->data->duration, 10 - c.firstDuration) << c.what;
            EXPECT_FLOAT_EQ(second->data->start, c.firstDuration) << c.what;
            // After a Separate the second part is no longer a continuation and the node between
            // the two is no longer a joint.
            EXPECT_EQ(second->isContinuation, c.segmented) << c.what;
            EXPECT_EQ(p.sa->toNode->joint, c.segmented) << c.what;
        }
        // An empty text from ScheduleProblems means the schedule checks found nothing.
        EXPECT_EQ(ScheduleProblems(net), "") << c.what;
    }
}

TEST(SegmentEdits, ALongerSegmentPushesItsFollowersLater)
{
    Pair p;   // SA (10), AB (2): AB has no float
    Tpertgra& net = *p.b.net;
    ASSERT_EQ(SplitWork(net, p.sa, 4, 6), 1);
    Tedge* second = p.sa->nextSegment;
    // 4 + 6 become 5 + 9: the pair grows by 4 days and AB follows.
    ASSERT_EQ(EditSegments(net, p.sa, TSegmentEdit::Divide, 5, 9), 1);
    // The pair now ends at 5 + 9 = 14. AB has no float, so both A and AB's start move to 14.
    EXPECT_FLOAT_EQ(second->data->start, 5);
    EXPECT_FLOAT_EQ(p.b.N('A')->time, 14);
    EXPECT_FLOAT_EQ(p.ab->data->start, 14);
    EXPECT_EQ(ScheduleProblems(net), "");
    // A zero first part is refused with 0. Merge on AB is also refused because AB has no next
    // segment.
    EXPECT_EQ(EditSegments(net, p.sa, TSegmentEdit::Divide, 0, 14), 0);
    EXPECT_EQ(EditSegments(net, p.ab, TSegmentEdit::Merge, 0, 0), 0);   // no next segment
}

TEST(SegmentEdits, NeighbouringSegmentsStayLinked)
{
    // X (12) split into 3 + 4 + 5: segments s1, s2, s3.
    struct Case {
        const char* what;
        int pair;   // 0: s1 with s2 (s3 after), 1: s2 with s3 (s1 before)
        TSegmentEdit edit;
    };
    const Case cases[] = {{"merge first pair", 0, TSegmentEdit::Merge},
                          {"separate first pair", 0, TSegmentEdit::Separate},
                          {"divide first pair", 0, TSegmentEdit::Divide},
                          {"merge second pair", 1, TSegmentEdit::Merge},
                          {"separate second pair", 1, TSegmentEdit::Separate},
                          {"divide second pair", 1, TSegmentEdit::Divide}};
    for (const Case& c : cases) {
        TNetBuilder b;
        Tedge* s1 = b.Work('S', 'E', 12);
        b.Place();
        b.net->Recalculate();
        Tpertgra& net = *b.net;
        // 12 is split 3 + 9 and the 9 is split again 4 + 5, giving s1 = 3, s2 = 4 and s3 = 5.
        ASSERT_EQ(SplitWork(net, s1, 3, 9), 1);
        Tedge* s2 = s1->nextSegment;
        ASSERT_EQ(SplitWork(net, s2, 4, 5), 1);
        Tedge* s3 = s2->nextSegment;
        Tedge* work = c.pair == 0 ? s1 : s2;
        const float d1 = work->data->duration, d2 = work->nextSegment->data->duration;
        // For Divide, d1 + 1 and d2 - 1 keep the pair's total: 3 + 4 becomes 4 + 3 and 4 + 5
        // becomes 5 + 4, so the plan still ends on day 12.
        ASSERT_EQ(EditSegments(net, work, c.edit, d1 + 1, d2 - 1), 1) << c.what;
        if (c.pair == 0) {
            // s3 stays the segment after what became of the pair.
            Tedge* before3 = c.edit == TSegmentEdit::Merge ? s1 : s2;
            EXPECT_EQ(before3->nextSegment, s3) << c.what;
            EXPECT_TRUE(s3->isContinuation) << c.what;
            EXPECT_TRUE(s3->fromNode->joint) << c.what;
        } else {
            EXPECT_EQ(s1->nextSegment, s2) << c.what;
            EXPECT_TRUE(s2->isContinuation) << c.what;
            EXPECT_TRUE(s1->toNode->joint) << c.what;
        }
        // The edit may merge away the builder's end node: the plan still
        // ends on day 12.
        float end = 0;
        // The end is taken as the latest node time rather than from the builder's end node.
        for (const auto& v : net.nodes) end = std::max(end, v->time);
        EXPECT_FLOAT_EQ(end, 12) << c.what;
        EXPECT_EQ(ScheduleProblems(net), "") << c.what;
    }
}

TEST(SegmentDialog, EditModeShowsThePairAndConfirmsTheChoice)
{
    TFakeMessages msgs;
    Pair p;
    ASSERT_EQ(SplitWork(*p.b.net, p.sa, 4, 6), 1);
    // ForSegments opens in edit mode 'e' on the pair SA and its next segment. The scroll range
    // covers the pair's 10 days and Divide is preselected.
    TFenduan s = TFenduan::ForSegments(p.b.net.get(), p.sa);
    EXPECT_EQ(s.mode, 'e');
    EXPECT_EQ(s.editselectbox, TSegmentEdit::Divide);
    EXPECT_EQ(s.worknameedit, "SA");
    EXPECT_EQ(s.firstedgeduredit, "4");
    EXPECT_EQ(s.secondedgeduredit, "6");
    EXPECT_EQ(s.scrollMax, 10);
    EXPECT_EQ(s.scrollPos, 4);
    EXPECT_EQ(s.workduredit, "10");
    EXPECT_EQ(std::floor(s.dtpfenduantime), DateOfDay(*p.b.net, 4));
    // The pair covers days 0 to 10, and its finish is shown on the day that holds its last part,
    // day 9.
    EXPECT_EQ(std::floor(s.workendtimedt), DateOfDay(*p.b.net, 9));
    // A refused text brings back the pair's own division.
    s.FirstEdited("12");
    EXPECT_EQ(s.firstedgeduredit, "4");
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"此值不能大于持续时间"});
    // Typed fractions are accepted: a second part of 2.5 leaves 10 - 2.5 = 7.5 for the first.
    s.SecondEdited("2.5");
    EXPECT_EQ(s.firstedgeduredit, "7.5");
    EXPECT_TRUE(s.Confirm());
    EXPECT_FLOAT_EQ(p.sa->data->duration, 7.5);
    EXPECT_FLOAT_EQ(p.sa->nextSegment->data->duration, 2.5);

    TFenduan m = TFenduan::ForSegments(p.b.net.get(), p.sa);
    // A fresh dialog on the pair with Merge chosen joins the segments back into one 10-day work.
    m.editselectbox = TSegmentEdit::Merge;
    EXPECT_TRUE(m.Confirm());
    EXPECT_EQ(p.sa->nextSegment, nullptr);
    EXPECT_FLOAT_EQ(p.sa->data->duration, 10);
}

TEST(SegmentDialog, DamagedDurationsGiveFieldsInRange)
{
    struct Case {
        float duration;
        int32_t scrollMax;
    };
    // NaN, infinity and a negative duration give an empty range of 0. 3e30 is held to the largest
    // int32 value, and the scroll position stays inside the range.
    for (const Case c : {Case{NAN, 0}, Case{INFINITY, 0}, Case{-3, 0}, Case{3e30f, 2147483647}}) {
        Pair p;
        p.sa->data->duration = c.duration;
        TFenduan s(p.b.net.get(), p.sa, 4);
        EXPECT_EQ(s.scrollMax, c.scrollMax) << c.duration;
        EXPECT_GE(s.scrollPos, 0) << c.duration;
        EXPECT_LE(s.scrollPos, s.scrollMax) << c.duration;
        EXPECT_GE(s.workendtimedt, s.workstarttimedt) << c.duration;
    }
}

TEST(SegmentDialog, FinishDatesAgreeWithTheWorkDialog)
{
    // A finish is shown on the day the work's last part lies in: 2.5 days
    // from day 0 finish on day 2, as the work dialog shows them.
    Pair p;
    p.sa->data->duration = 2.5;
    // 2.5 days from day 0 end within day 2, so the finish must fall on day 2, the same day
    // WorkFinishDate gives.
    TFenduan s(p.b.net.get(), p.sa, 1);
    EXPECT_EQ(std::floor(s.workendtimedt), std::floor(WorkFinishDate(*p.b.net, *p.sa)));
    EXPECT_EQ(std::floor(s.workendtimedt), DateOfDay(*p.b.net, 2));
}

// The fake binds itself as the dialog for its lifetime and records each opening. It applies the
// chosen edit and confirms only when ok is set, so ok = false acts as cancelling.
struct TFakeFenduanDialog : IFenduanDialog {
    TFakeFenduanDialog() { SetFenduanDialog(this); }
    ~TFakeFenduanDialog() override { SetFenduanDialog(nullptr); }
    bool Show(TFenduan& s) override
    {
        ++opened;
        mode = s.mode;
        first = s.firstedgeduredit;
        s.editselectbox = edit;
        return ok && s.Confirm();
    }
    bool ok = true;
    int opened = 0;
    char mode = 0;
    TSegmentEdit edit = TSegmentEdit::Divide;
    std::string first;
};

TEST(SplitDialog, TheToolSplitsAtTheDoubleClickedDayAsOneUndoStep)
{
    using namespace commanddoc;
    TFakeMessages msgs;
    TFakeFenduanDialog dialog;
    Pair p;
    Doc d(std::move(p.b.net));
    TFenduanCmd tool;
    // Counts and the history length are taken first, so a test can check that exactly one step is
    // added and that undo returns to these counts.
    const int32_t works = d.Net().WorkCount(), nodes = d.Net().NodeCount();
    const int32_t steps = d.doc.history.Count();
    const auto before = d.Net().Clone();
    Tedge* sa = d.WorkNamed("SA");
    dialog.ok = false;
    // A point 45% along SA's line; with the dialog cancelled the network and the history stay
    // unchanged.
    EXPECT_EQ(d.DoubleClick(tool, OnLine(sa, 0.45)), deNothing);
    EXPECT_TRUE(d.Net().IsSameAs(*before));
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(d.doc.history.Count(), steps);
    // On a node: no dialog.
    EXPECT_EQ(d.DoubleClick(tool, Doc::At(sa->fromNode)), deNothing);
    EXPECT_EQ(dialog.opened, 1);
    dialog.ok = true;
    EXPECT_EQ(d.DoubleClick(tool, OnLine(sa, 0.45)), deRebuild | deRepaint);
    EXPECT_EQ(d.doc.history.Count(), steps + 1);
    EXPECT_EQ(d.Net().WorkCount(), works + 1);
    ASSERT_NE(sa->nextSegment, nullptr);
    // The split uses the first part the dialog showed, taken from the clicked point.
    EXPECT_FLOAT_EQ(sa->data->duration, std::stof(dialog.first));
    d.ExpectUndoTo(works, nodes);
    EXPECT_TRUE(d.Net().IsSameAs(*before));
}

TEST(SplitDialog, APartThatReadsAsZeroOrAWorkThatCannotBeSplitIsRefusedWithAMessage)
{
    TFakeMessages msgs;
    {
        Pair p;
        const auto before = p.b.net->Clone();
        TFenduan s(p.b.net.get(), p.sa, 4);
        // "0.0", ".0" and "00" all read as zero and are refused by Confirm just like empty text.
        for (const char* zero : {"0.0", ".0", "00"}) {
            s.FirstEdited(zero);
            EXPECT_FALSE(s.Confirm()) << zero;
            EXPECT_EQ(msgs.Texts().back(), "前段工作时间不能为0!") << zero;
            s.SecondEdited(zero);
            EXPECT_FALSE(s.Confirm()) << zero;
            EXPECT_EQ(msgs.Texts().back(), "后段工作时间不能为0!") << zero;
        }
        EXPECT_TRUE(p.b.net->IsSameAs(*before));
    }
    struct Case {
        const char* what;
        const char* message;
    };
    // A work that already has a next segment, an auxiliary work, a dummy and a milestone each give
    // their own refusal, both from SplitRefusal and from Confirm.
    const Case cases[] = {{"segmented", "该工作后面还有分段，只能在最后一段上分段！"},
                          {"auxiliary", "辅助工作不能分段！"},
                          {"dummy", "虚工作不能分段！"},
                          {"milestone", "里程碑不能分段！"}};
    for (const Case& c : cases) {
        Pair p;
        const std::string what = c.what;
        if (what == "segmented") {
            ASSERT_EQ(SplitWork(*p.b.net, p.sa, 5, 5), 1);
        }
        if (what == "auxiliary") p.sa->data->kind = WorkKind::Auxiliary;
        if (what == "dummy") p.sa->data->kind = WorkKind::Dummy;
        if (what == "milestone") p.sa->data->kind = WorkKind::Milestone;
        EXPECT_EQ(SplitRefusal(p.sa), c.message);
        const auto before = p.b.net->Clone();
        TFenduan s(p.b.net.get(), p.sa, 4);
        // Scrolling to 2 gives a valid nonzero division, so the refusal can only come from the
        // work itself.
        s.ScrollTo(2);
        msgs.shown.clear();
        EXPECT_FALSE(s.Confirm()) << c.what;
        EXPECT_EQ(msgs.Texts(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_TRUE(p.b.net->IsSameAs(*before)) << c.what;
    }
    Pair p;
    // An ordinary work gives an empty refusal text, which means it may be split.
    EXPECT_EQ(SplitRefusal(p.sa), "");
}

TEST(SplitDialog, TheToolRefusesAFollowedSegmentBeforeTheDialogOpens)
{
    using namespace commanddoc;
    TFakeMessages msgs;
    TFakeFenduanDialog dialog;
    Pair p;
    ASSERT_EQ(SplitWork(*p.b.net, p.sa, 4, 6), 1);
    // The network is recalculated after the split before the document takes it over.
    p.b.net->Recalculate();
    Doc d(std::move(p.b.net));
    TFenduanCmd tool;
    const auto before = d.Net().Clone();
    const int32_t steps = d.doc.history.Count();
    Tedge* sa = d.WorkNamed("SA");
    // The first click edits the pair (取消 here); the double click that
    // follows would split a segment that has a next one: refused, no dialog.
    dialog.ok = false;
    EXPECT_EQ(d.DoubleClick(tool, OnLine(sa, 0.5)), deNothing);
    EXPECT_EQ(dialog.opened, 1);
    // The dialog opened once, in edit mode, for the first click, and the double click only added
    // the refusal message.
    EXPECT_EQ(dialog.mode, 'e');
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"该工作后面还有分段，只能在最后一段上分段！"});
    EXPECT_EQ(d.doc.history.Count(), steps);
    EXPECT_TRUE(d.Net().IsSameAs(*before));
    // The last segment splits as any work does.
    dialog.ok = true;
    // The continuation is the last segment, so the double click opens the split dialog in mode 'a'
    // and splits it.
    EXPECT_EQ(d.DoubleClick(tool, OnLine(sa->nextSegment, 0.5)), deRebuild | deRepaint);
    EXPECT_EQ(dialog.opened, 2);
    EXPECT_EQ(dialog.mode, 'a');
}

TEST(SplitDialog, ASplitOverRestDaysLandsUnderThePointer)
{
    using namespace commanddoc;
    TFakeMessages msgs;
    TFakeFenduanDialog dialog;
    Pair p;
    // Calendar days 2 and 3 are rest days: SA's ten working days reach to day 12.
    const int32_t rest = p.b.net->projectStart + 2 * int32_t(kSecondsPerDay);
    p.b.net->restIntervals.Add({rest, rest + 2 * int32_t(kSecondsPerDay)});
    Doc d(std::move(p.b.net));
    TFenduanCmd tool;
    struct Case {
        double calendarDay;   // under the pointer, with a part of it
        const char* first;    // working days before it
    };
    // Working days before the pointer: at 6.5 these are days 0, 1, 4 and 5, giving 4; at 1.5 only
    // day 0, giving 1; at 4.2 days 0 and 1, giving 2.
    for (const Case c : {Case{6.5, "4"}, Case{1.5, "1"}, Case{4.2, "2"}}) {
        // Undo puts another network in place: its own axis each time.
        Tedge* sa = d.WorkNamed("SA");
        const TTimeAxis axis(d.Net());
        auto before = d.Net().Clone();
        // The calendar day is turned into an x on the time axis, and y is taken from SA's own
        // line.
        const double x = axis.XOfTime(c.calendarDay);
        EXPECT_EQ(d.DoubleClick(tool, {x, double(TWorkGeometry::Of(*sa).lineY)}), deRebuild | deRepaint)
            << c.calendarDay;
        EXPECT_EQ(dialog.first, c.first) << c.calendarDay;
        // The joint stands on the day under the pointer.
        ASSERT_NE(sa->nextSegment, nullptr);
        // The joint's time read as a calendar day falls on the same whole day as the pointer.
        EXPECT_EQ(std::floor(CalendarDay(d.Net(), sa->toNode->time)), std::floor(c.calendarDay))
            << c.calendarDay;
        d.ExpectUndoTo(before->WorkCount(), before->NodeCount());
        EXPECT_TRUE(d.Net().IsSameAs(*before)) << c.calendarDay;
    }
}

TEST(SegmentDialog, AClickOnAFirstSegmentEditsThePairAsOneUndoStep)
{
    using namespace commanddoc;
    TFakeMessages msgs;
    TFakeFenduanDialog dialog;
    Pair p;
    ASSERT_EQ(SplitWork(*p.b.net, p.sa, 4, 6), 1);
    p.b.net->Recalculate();
    Doc d(std::move(p.b.net));
    TFenduanCmd tool;
    const int32_t works = d.Net().WorkCount(), nodes = d.Net().NodeCount();
    const int32_t steps = d.doc.history.Count();
    Tedge* sa = d.WorkNamed("SA");
    Tedge* ab = d.WorkNamed("AB");
    // A work without a next segment: selected, no dialog.
    EXPECT_EQ(d.Drag(tool, OnLine(ab, 0.5), OnLine(ab, 0.5)), deRepaint);
    EXPECT_EQ(dialog.opened, 0);
    EXPECT_EQ(d.Net().selection, std::vector<Tedge*>{ab});
    // 取消: nothing recorded, the selection cleared all the same.
    dialog.ok = false;
    // Cancelling the pair dialog records nothing, yet the selection is still cleared.
    EXPECT_EQ(d.Drag(tool, OnLine(sa, 0.5), OnLine(sa, 0.5)), deRepaint);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(dialog.mode, 'e');
    EXPECT_TRUE(d.Net().selection.empty());
    EXPECT_EQ(d.doc.history.Count(), steps);
    // 合并 with 确定: one step, undone exactly.
    const auto before = d.Net().Clone();
    dialog.ok = true;
    dialog.edit = TSegmentEdit::Merge;
    // Confirming Merge adds one history step and removes one work; undo then restores the network
    // exactly.
    EXPECT_EQ(d.Drag(tool, OnLine(sa, 0.5), OnLine(sa, 0.5)), deRebuild | deRepaint);
    EXPECT_EQ(d.doc.history.Count(), steps + 1);
    EXPECT_EQ(d.Net().WorkCount(), works - 1);
    EXPECT_TRUE(d.Net().selection.empty());
    d.ExpectUndoTo(works, nodes);
    EXPECT_TRUE(d.doc.network->IsSameAs(*before));
}

TEST(SegmentDialog, TheReleaseAfterADoubleClickSplitOpensNoEdit)
{
    using namespace commanddoc;
    TFakeMessages msgs;
    TFakeFenduanDialog dialog;
    Pair p;
    Doc d(std::move(p.b.net));
    TFenduanCmd tool;
    Tedge* sa = d.WorkNamed("SA");
    // After the split SA has a next segment, but the release that ends the double click must not
    // open the edit dialog, so the dialog opens only once, in mode 'a'.
    EXPECT_EQ(d.DoubleClick(tool, OnLine(sa, 0.45)), deRebuild | deRepaint);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(dialog.mode, 'a');
    ASSERT_NE(sa->nextSegment, nullptr);
}

}  // namespace
