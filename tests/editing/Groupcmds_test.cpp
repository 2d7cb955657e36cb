// The group column's edge drag, the blank-row tool and the exchange tool,
// driven through the document's pointer dispatch, each with its undo.
#include "editing/Groupcmds.h"

#include <gtest/gtest.h>

#include "Commanddoc.h"
#include "drawing/Fenzu.h"
#include "drawing/Groupops.h"
#include "drawing/Networkhit.h"
#include "editing/Popupactions.h"
#include "editing/Workdelete.h"
#include "support/Fakemessages.h"

namespace {

using commanddoc::Doc;

// The diamond with works moved down so that rows 0 to 4 are: S->A, A->E
// on 0; S->B, B->E on 3; a column of two cells ending on row lines 1 and 2.
struct GroupDoc : Doc {
    GroupDoc() : Doc(Make()) {}
    static std::unique_ptr<Tpertgra> Make()
    {
        auto net = commanddoc::Diamond();
        net->groups.groupColumnWidth = 80;
        for (const auto& v : net->nodes) {
            if (v->row == 1) v->row = 3;
            for (Tedge* w = v->firstWork; w; w = w->nextWork)
                if (w->row == 1) w->row = 3;
        }
        return net;
    }
    void AddCells()
    {
        Tfenzu f;
        f.height = Line(1) - Net().groups.origin.y;
        AppendGroup(Net(), f);
        f.height = RowHeight(Net());
        AppendGroup(Net(), f);
        doc.Relayout();
        doc.PushHistory();
    }
    double Line(double rows) { return Y0(Net()) + rows * RowHeight(Net()); }
    TPosition2D InColumn(double y) { return {Net().groups.origin.x + 40, y}; }
    double Edge(int32_t g) { return GroupAt(Net(), g).position.y + GroupAt(Net(), g).height; }
    int32_t RowOf(const char* name) { return WorkNamed(name)->row; }
};

TEST(GroupEdgeDrag, ThroughTheHoverCommandWithUndo)
{
    GroupDoc d;
    d.AddCells();
    TSelectCmd select;
    // the pointer over the column gets the column's own command
    const TPosition2D p = d.Pixel(d.InColumn(d.Line(2)));
    d.doc.Move(0, p.x, p.y, &select, d.mode, d.chooser);
    ASSERT_TRUE(d.doc.localCommand);
    EXPECT_EQ(d.doc.localCommand->Kind(), ckMovefenzu);
    EXPECT_EQ(d.doc.localCommand->pointer, TPointerShape::SplitV);

    EXPECT_EQ(d.Drag(select, d.InColumn(d.Line(2)), d.InColumn(d.Line(3.5))), deRebuild | deRepaint);
    // the old edge row 2 was blank and went: the band ends on line 3, above
    // the works that moved up from row 3
    EXPECT_DOUBLE_EQ(d.Edge(1), d.Line(3));
    EXPECT_EQ(d.RowOf("SB"), 2);
    EXPECT_TRUE(d.Net().modified);
    ASSERT_TRUE(d.doc.Undo());
    d.doc.Relayout();
    EXPECT_DOUBLE_EQ(d.Edge(1), d.Line(2));
    EXPECT_EQ(d.RowOf("SB"), 3);

    // a press inside a cell, off its edge, changes nothing
    EXPECT_EQ(d.Drag(select, d.InColumn(d.Line(1.5)), d.InColumn(d.Line(3.5))), deRepaint);
    EXPECT_DOUBLE_EQ(d.Edge(1), d.Line(2));
}

TEST(GroupEdgeDrag, ColumnHasNoCommandInTheLogicView)
{
    GroupDoc d;
    d.AddCells();
    SetViewKind(d.Net(), 2);
    d.doc.Relayout();
    TSelectCmd select;
    const TPosition2D p = d.Pixel(d.InColumn(d.Line(2)));
    d.doc.Move(0, p.x, p.y, &select, d.mode, d.chooser);
    EXPECT_FALSE(d.doc.localCommand);
}

TEST(BlankRowTool, DoubleClickInsertsShiftRemovesWithUndo)
{
    GroupDoc d;
    Ckonghang tool;
    // between row lines 1 and 2: row 2 opens, the works of row 3 go to 4
    EXPECT_EQ(d.DoubleClick(tool, {300, d.Line(1.5)}), deRebuild | deRepaint);
    EXPECT_EQ(d.RowOf("SB"), 4);
    EXPECT_EQ(d.RowOf("SA"), 0);
    // with Shift: between lines 2 and 3 row 3 is blank now and closes
    EXPECT_EQ(d.DoubleClick(tool, {300, d.Line(2.5)}, mfShift), deRebuild | deRepaint);
    EXPECT_EQ(d.RowOf("SB"), 3);
    ASSERT_TRUE(d.doc.Undo());
    d.doc.Relayout();
    EXPECT_EQ(d.RowOf("SB"), 4);
    // with Shift above the rows: row 0 holds works and nothing lies above it
    EXPECT_EQ(d.DoubleClick(tool, {300, d.Line(-0.5)}, mfShift), deNothing);
    EXPECT_EQ(d.RowOf("SA"), 0);
}

struct ExchangeCase {
    const char* what;
    TMsgAnswer answer;
    bool traded;
};

TEST(ExchangeTool, AskedAndAnswered)
{
    const ExchangeCase cases[] = {
        {"Yes trades", TMsgAnswer::Yes, true},
        {"No keeps", TMsgAnswer::No, false},
    };
    for (const ExchangeCase& k : cases) {
        SCOPED_TRACE(k.what);
        GroupDoc d;
        TFakeMessages messages;
        messages.answers.push_back(k.answer);
        TJiaohuanCmd tool;
        Tedge* a = d.WorkNamed("SA");
        Tedge* b = d.WorkNamed("SB");
        EXPECT_EQ(d.DoubleClick(tool, commanddoc::OnLine(a, 0.5)), deNothing);
        EXPECT_EQ(tool.stage, 1);
        EXPECT_EQ(d.DoubleClick(tool, commanddoc::OnLine(b, 0.5)),
                  k.traded ? deRebuild | deRepaint : deNothing);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "真的要交换“SA”\r与“SB”吗?");
        EXPECT_EQ(messages.shown[0].caption, "警告");
        EXPECT_EQ(a->data->name, k.traded ? "SB" : "SA");
        EXPECT_EQ(b->data->name, k.traded ? "SA" : "SB");
        EXPECT_EQ(tool.stage, 0);
        if (k.traded) {
            EXPECT_FLOAT_EQ(a->data->duration, 3);
            ASSERT_TRUE(d.doc.Undo());
            EXPECT_TRUE(d.WorkNamed("SA"));
            EXPECT_FLOAT_EQ(d.WorkNamed("SA")->data->duration, 2);
        }
    }
}

TEST(ExchangeTool, FirstPickDeletedMeanwhileIsRefused)
{
    GroupDoc d;
    TFakeMessages messages;
    TJiaohuanCmd tool;
    Tedge* a = d.WorkNamed("AE");
    d.DoubleClick(tool, commanddoc::OnLine(a, 0.5));
    ASSERT_EQ(tool.stage, 1);
    ASSERT_EQ(DeleteWork(d.Net(), a), 1);
    d.doc.Relayout();
    EXPECT_EQ(d.DoubleClick(tool, commanddoc::OnLine(d.WorkNamed("SB"), 0.5)), deNothing);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(tool.stage, 0);
}

}  // namespace

namespace {

TEST(GroupPopup, DeleteACellAfterAskingAndOpenABlankRow)
{
    struct Case {
        const char* what;
        TMsgAnswer answer;
        size_t cellsLeft;
    };
    const Case cases[] = {{"Yes deletes", TMsgAnswer::Yes, 1}, {"No keeps", TMsgAnswer::No, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GroupDoc d;
        d.AddCells();
        TFakeMessages messages;
        messages.answers.push_back(k.answer);
        const int32_t works = d.Net().WorkCount();
        PopupDelete(d.doc, d.InColumn(d.Line(1.5)));
        ASSERT_EQ(messages.Texts(), (std::vector<std::string>{"真的要删除吗?"}));
        EXPECT_EQ(d.Net().groups.items.size(), k.cellsLeft);
        EXPECT_EQ(d.Net().WorkCount(), works);   // never a work
        EXPECT_EQ(d.Net().modified, k.answer == TMsgAnswer::Yes);
        if (k.answer == TMsgAnswer::Yes) {
            ASSERT_TRUE(d.doc.Undo());
            EXPECT_EQ(d.Net().groups.items.size(), 2u);
        }
    }
    GroupDoc d;
    EXPECT_EQ(PopupBlankRow(d.doc, {300, d.Line(0.5)}).effects, deRebuild);
    EXPECT_EQ(d.RowOf("SB"), 4);
    EXPECT_TRUE(d.Net().modified);
    ASSERT_TRUE(d.doc.Undo());
    d.doc.Relayout();
    EXPECT_EQ(d.RowOf("SB"), 3);
}

}  // namespace

#include "editing/Deletechoice.h"
#include "editing/Deletedialog.h"
#include "editing/Fenzushuoming.h"
#include "editing/Groupedit.h"
#include "editing/Workfenzu.h"
#include "editing/Selection.h"

namespace {

// The group description dialog as a user fills it: each attempt is the
// texts typed before 确定; the dialog stays while 确定 refuses, and 取消
// follows the last refused attempt. Binds itself for its lifetime.
struct TScriptedGroupDialog : IFenzuShuomingDialog {
    TScriptedGroupDialog() { SetFenzuShuomingDialog(this); }
    ~TScriptedGroupDialog() override { SetFenzuShuomingDialog(nullptr); }
    bool Show(TFenzuShuoming& s) override
    {
        ++opened;
        seenMode = s.mode;
        seenCaption = s.Caption();
        seenText = s.textmemo;
        seenHeight = s.heightedit;
        if (cancel) return false;
        for (const std::string& h : heights) {
            s.textmemo = text;
            s.heightedit = h;
            s.blfenzulinechk = line;
            if (s.Confirm()) return true;
        }
        return false;
    }
    std::vector<std::string> heights{"50"};
    std::string text = "基础";
    bool line = false;
    bool cancel = false;
    int opened = 0;
    char seenMode = 0;
    std::string seenCaption, seenText, seenHeight;
};

TEST(GroupDescription, HeightsThatAreNoWholeNumberKeepTheDialogOpen)
{
    for (const char* h : {"1.5", ".", "", "0", "-3", "2147483648", "99999999999999999999", "2e3", "a"}) {
        SCOPED_TRACE(h);
        GroupDoc d;
        d.AddCells();
        TFakeMessages messages;
        TFenzuShuoming s(&d.Net(), 'a', d.InColumn(d.Line(4)));
        s.heightedit = h;
        EXPECT_FALSE(s.Confirm());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"请输入一个数字"});
        EXPECT_EQ(d.Net().groups.items.size(), 2u);
        EXPECT_FALSE(s.changed);
    }
    GroupDoc d;
    TFenzuShuoming s(&d.Net(), 'a', d.InColumn(d.Line(4)));
    EXPECT_STREQ(s.Caption(), "增加工作说明");
    EXPECT_EQ(s.textmemo, "说明");   // a new cell's defaults
    EXPECT_EQ(s.heightedit, "100");
    s.heightedit = "2147483647";
    EXPECT_TRUE(s.Confirm());
    EXPECT_DOUBLE_EQ(GroupAt(d.Net(), 0).height, 2147483647.0);
}

TEST(GroupDescription, PopupAddAppendsBelowAndInsertsAboveTheCellPointedAt)
{
    struct Case {
        const char* what;
        double rows;             // where 添加 points, in row lines
        size_t newIndex;         // where the new cell lands
    };
    const Case cases[] = {{"below the last cell", 4, 2}, {"on the second cell", 1.5, 1}, {"on the first", 0.5, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GroupDoc d;
        d.AddCells();
        TScriptedGroupDialog dialog;
        const TPopupOutcome out = PopupAdd(d.doc, d.InColumn(d.Line(k.rows)));
        EXPECT_EQ(out.effects, deRebuild);
        EXPECT_EQ(out.selectTool, 0);
        EXPECT_EQ(dialog.seenMode, 'a');
        ASSERT_EQ(d.Net().groups.items.size(), 3u);
        const Tfenzu& f = d.Net().groups.items[k.newIndex];
        EXPECT_EQ(f.text, "基础");
        EXPECT_DOUBLE_EQ(f.height, 50);
        EXPECT_FALSE(f.separatorLine);
        EXPECT_TRUE(d.Net().modified);
        // the cells are stacked again at once
        EXPECT_DOUBLE_EQ(d.Net().groups.items[2].position.y,
                         d.Net().groups.items[1].position.y + d.Net().groups.items[1].height);
        ASSERT_TRUE(d.doc.Undo());
        EXPECT_EQ(d.Net().groups.items.size(), 2u);
    }
    // outside the column 添加 is the add tool; a cancelled dialog changes nothing
    GroupDoc d;
    d.AddCells();
    TScriptedGroupDialog dialog;
    EXPECT_EQ(PopupAdd(d.doc, {300, d.Line(1)}).selectTool, ckAddWork);
    EXPECT_EQ(dialog.opened, 0);
    dialog.cancel = true;
    EXPECT_EQ(PopupAdd(d.doc, d.InColumn(d.Line(4))).effects, deRepaint);
    EXPECT_EQ(d.Net().groups.items.size(), 2u);
    EXPECT_FALSE(d.Net().modified);
}

TEST(GroupDescription, PopupEditChangesTheCellUnderThePoint)
{
    GroupDoc d;
    d.AddCells();
    TScriptedGroupDialog dialog;
    const double heightBefore = GroupAt(d.Net(), 1).height;
    // a refused height first: the dialog stays and the second text is taken
    dialog.heights = {"1.5", "80"};
    TFakeMessages messages;
    EXPECT_EQ(PopupEdit(d.doc, d.InColumn(d.Line(1.5))).effects, deRebuild);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"请输入一个数字"});
    EXPECT_EQ(dialog.seenCaption, "修改工作说明");
    EXPECT_EQ(dialog.seenText, "说明");
    EXPECT_EQ(dialog.seenHeight, std::to_string(int(RowHeight(d.Net()))));   // one row
    ASSERT_EQ(d.Net().groups.items.size(), 2u);
    EXPECT_EQ(GroupAt(d.Net(), 1).text, "基础");
    EXPECT_DOUBLE_EQ(GroupAt(d.Net(), 1).height, 80);
    EXPECT_TRUE(d.Net().modified);
    ASSERT_TRUE(d.doc.Undo());
    EXPECT_DOUBLE_EQ(GroupAt(d.Net(), 1).height, heightBefore);
    EXPECT_EQ(GroupAt(d.Net(), 1).text, "说明");

    // 确定 with nothing changed is no undo step; 取消 neither
    d.doc.Relayout();
    d.Net().modified = false;
    dialog.heights = {std::to_string(int(heightBefore))};
    dialog.text = "说明";
    dialog.line = true;
    EXPECT_EQ(PopupEdit(d.doc, d.InColumn(d.Line(1.5))).effects, deRepaint);
    EXPECT_FALSE(d.Net().modified);
    dialog.cancel = true;
    EXPECT_EQ(PopupEdit(d.doc, d.InColumn(d.Line(1.5))).effects, deRepaint);
    EXPECT_FALSE(d.Net().modified);
}

TEST(GroupDescription, DoubleClickInTheColumnAddsACellAndDragsNoEdge)
{
    GroupDoc d;
    d.AddCells();
    TScriptedGroupDialog dialog;
    TSelectCmd select;
    const int32_t rowSB = d.RowOf("SB");
    // right at the second cell's lower edge, where a press starts an edge drag
    EXPECT_EQ(d.DoubleClick(select, d.InColumn(d.Line(2) - 1)), deRefresh);
    ASSERT_TRUE(d.doc.localCommand);
    EXPECT_EQ(d.doc.localCommand->Kind(), ckMovefenzu);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(dialog.seenMode, 'a');
    ASSERT_EQ(d.Net().groups.items.size(), 3u);
    EXPECT_EQ(GroupAt(d.Net(), 1).text, "基础");   // above the cell pointed at
    EXPECT_EQ(d.RowOf("SB"), rowSB);
    EXPECT_TRUE(d.Net().modified);
    ASSERT_TRUE(d.doc.Undo());
    EXPECT_EQ(d.Net().groups.items.size(), 2u);
}

// The group tool's dialog "工作分组", answered by the script.
struct TScriptedWorkGroupDialog : IWorkFenzuDialog {
    TScriptedWorkGroupDialog() { SetWorkFenzuDialog(this); }
    ~TScriptedWorkGroupDialog() override { SetWorkFenzuDialog(nullptr); }
    bool Show(TWorkFenzu& s) override
    {
        ++opened;
        rows = s.rows.size();
        s.workfenzucob = number;
        s.workfenzunamecob = name;
        return s.Confirm();
    }
    std::string number = "2";
    std::string name = "X";
    int opened = 0;
    size_t rows = 0;
};

TEST(WorkGroups, AssigningRenamesTheWholeGroup)
{
    // groups of SA, AE, SB, BE before; SA gets the number and the name
    struct Case {
        const char* what;
        int32_t number;
        std::string name;
        std::vector<int32_t> numbers;       // SA, AE, SB, BE afterwards
        std::vector<std::string> names;
        bool changed;
    };
    const Case cases[] = {
        {"group 2 renamed to X", 2, "X", {2, 2, 1, 2}, {"X", "X", "甲", "X"}, true},
        {"a new group 7", 7, "新", {7, 2, 1, 2}, {"新", "乙", "甲", "乙"}, true},
        {"its own group again", 1, "甲", {1, 2, 1, 2}, {"甲", "乙", "甲", "乙"}, false},
        {"group 1 renamed", 1, "丙", {1, 2, 1, 2}, {"丙", "乙", "丙", "乙"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GroupDoc d;
        const char* names[] = {"SA", "AE", "SB", "BE"};
        const int32_t numbers[] = {1, 2, 1, 2};
        for (int i = 0; i < 4; ++i) {
            d.WorkNamed(names[i])->data->groupNo = numbers[i];
            d.WorkNamed(names[i])->data->groupName = numbers[i] == 1 ? "甲" : "乙";
        }
        EXPECT_EQ(AssignWorkGroup(d.Net(), {d.WorkNamed("SA")}, k.number, k.name), k.changed);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.WorkNamed(names[i])->data->groupNo, k.numbers[size_t(i)]) << names[i];
            EXPECT_EQ(d.WorkNamed(names[i])->data->groupName, k.names[size_t(i)]) << names[i];
        }
        EXPECT_EQ(d.Net().modified, k.changed);
    }
}

TEST(WorkGroups, TheNumberBoxTakesDigitsAndConfirmsWholeNumbers)
{
    GroupDoc d;
    TFakeMessages messages;
    d.WorkNamed("SB")->data->groupNo = 3;
    d.WorkNamed("SB")->data->groupName = "三";
    // the selection's order: SB first
    d.Net().selection = {d.WorkNamed("SB"), d.WorkNamed("SA")};
    TWorkFenzu s(&d.Net());
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].name, "SB");
    EXPECT_EQ(s.workfenzucob, "3");   // from the first selected work
    EXPECT_EQ(s.workfenzunamecob, "三");
    EXPECT_EQ(s.NumberChoices().size(), 2u);   // 3 and the others' 0, in first appearance

    s.NumberFocused();
    EXPECT_EQ(s.NumberEdited("31"), "31");
    EXPECT_EQ(s.NumberEdited("31."), "31.");
    EXPECT_TRUE(messages.shown.empty());
    // refused while typing: back to the text the box had when it gained the focus
    EXPECT_EQ(s.NumberEdited("31a"), "3");
    EXPECT_EQ(s.NumberEdited(""), "3");
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"请输入一个数字", "请输入一个数字"}));
    EXPECT_EQ(messages.shown[0].caption, "");

    // passed while typing, refused on 确定
    for (const char* text : {"1.5", ".", "2147483648"}) {
        SCOPED_TRACE(text);
        messages.shown.clear();
        s.workfenzucob = text;
        EXPECT_FALSE(s.Confirm());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"请输入一个数字"});
        EXPECT_EQ(d.WorkNamed("SB")->data->groupNo, 3);
    }
    s.workfenzucob = "12";
    s.workfenzunamecob = "十二";
    EXPECT_TRUE(s.Confirm());
    EXPECT_TRUE(s.changed);
    EXPECT_EQ(d.WorkNamed("SA")->data->groupNo, 12);
    EXPECT_EQ(d.WorkNamed("SB")->data->groupName, "十二");
    EXPECT_EQ(d.WorkNamed("AE")->data->groupNo, 0);
}

TEST(WorkGroups, ABandOpensTheDialogAClickOpensNothing)
{
    GroupDoc d;
    TScriptedWorkGroupDialog dialog;
    TFenLeiCmd tool;
    // a click on a work selects it but asks nothing
    EXPECT_EQ(d.Drag(tool, commanddoc::OnLine(d.WorkNamed("SA"), 0.5),
                     commanddoc::OnLine(d.WorkNamed("SA"), 0.5)),
              deRepaint);
    EXPECT_EQ(dialog.opened, 0);
    EXPECT_EQ(d.Net().selection.size(), 1u);

    // a band round the whole plan: all four works, one undo step
    const TPosition2D from{d.Net().groups.origin.x + d.Net().groups.groupColumnWidth + 2, d.Line(-0.9)};
    const TPosition2D to{2000, d.Line(5)};
    EXPECT_EQ(d.Drag(tool, from, to), deRebuild | deRepaint);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(dialog.rows, 4u);
    for (Tedge* w : d.Net().AllWorks()) {
        EXPECT_EQ(w->data->groupNo, 2);
        EXPECT_EQ(w->data->groupName, "X");
    }
    EXPECT_TRUE(d.Net().modified);
    ASSERT_TRUE(d.doc.Undo());
    for (Tedge* w : d.Net().AllWorks()) EXPECT_EQ(w->data->groupNo, 0);

    // the same band again with a refused number and then 取消: no step
    dialog.number = "1.5";
    TFakeMessages messages;
    d.doc.Relayout();
    const int32_t steps = d.doc.history.Count();
    EXPECT_EQ(d.Drag(tool, from, to), deRepaint);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"请输入一个数字"});
    EXPECT_EQ(d.doc.history.Count(), steps);
}

// The exchange tool forgets its first pick when the network changes under
// it: a popup deletion in between, an undo in between.
TEST(ExchangeTool, AnyChangeAfterTheFirstPickForgetsIt)
{
    struct TDeletingDialog : IDeleteDialog {
        TDeletingDialog() { SetDeleteDialog(this); }
        ~TDeletingDialog() override { SetDeleteDialog(nullptr); }
        bool Show(TDeleteChoice&) override { return true; }
    } deleting;
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "undo" : "popup 删除");
        GroupDoc d;
        TFakeMessages messages;
        TJiaohuanCmd tool;
        if (undo) {
            ASSERT_EQ(PopupBlankRow(d.doc, {300, d.Line(6.5)}).effects, deRebuild);
        }
        d.DoubleClick(tool, commanddoc::OnLine(d.WorkNamed("SA"), 0.5));
        ASSERT_EQ(tool.stage, 1);
        if (undo) {
            // the network is replaced; its works may come back at the old addresses
            ASSERT_TRUE(d.doc.Undo());
            d.doc.Relayout();
        } else {
            // another work goes: the pick itself survives, but the plan changed
            PopupDelete(d.doc, commanddoc::OnLine(d.WorkNamed("BE"), 0.5));
            ASSERT_FALSE(d.WorkNamed("BE"));
        }
        EXPECT_EQ(d.DoubleClick(tool, commanddoc::OnLine(d.WorkNamed("SB"), 0.5)), deNothing);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(tool.stage, 0);
        EXPECT_EQ(d.WorkNamed("SA")->data->name, "SA");
        // picked afresh, the exchange goes ahead
        messages.answers.push_back(TMsgAnswer::Yes);
        d.DoubleClick(tool, commanddoc::OnLine(d.WorkNamed("SA"), 0.5));
        EXPECT_EQ(d.DoubleClick(tool, commanddoc::OnLine(d.WorkNamed("SB"), 0.5)),
                  deRebuild | deRepaint);
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

}  // namespace
