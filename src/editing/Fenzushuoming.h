#pragma once
#include <cstdint>
#include <string>

#include "drawing/Fenzu.h"
#include "model/Position2d.h"

class Tpertgra;

// The working state of the group description dialog: "增加工作说明" adds a
// cell to the group column ('a'), "修改工作说明" changes the cell under the
// point ('e'). The dialog window binds textmemo, heightedit and
// blfenzulinechk to the fields of the same names; the font and the print
// colour come from the platform's dialogs.
class TFenzuShuoming {
public:
    static constexpr const char* kAddCaption = "增加工作说明";
    static constexpr const char* kEditCaption = "修改工作说明";
    static constexpr const char* kNotANumber = "请输入一个数字";

    Tpertgra* network = nullptr;
    char mode = 'a';
    TPosition2D point;
    Tfenzu cell;                  // a new cell, or a copy of the one under the point
    std::string textmemo;         // 文字内容：
    std::string heightedit;       // 高度：
    TVqFont font;                 // 字体
    int32_t printColor = 0;       // 打印色
    bool blfenzulinechk = true;   // 是否显示分割线
    bool changed = false;         // the last accepted 确定 altered the column

    TFenzuShuoming(Tpertgra* net, char mode, TPosition2D point);

    const char* Caption() const { return mode == 'e' ? kEditCaption : kAddCaption; }

    // 确定: the height must be a whole number of at least 1 that fits an
    // int32; otherwise "请输入一个数字" is shown, nothing changes and the
    // answer is false (the dialog stays open). Else the cell takes the
    // fields; 'a' inserts it above the cell under the point, or appends it
    // when there is none; 'e' replaces the cell under the point. The network
    // is laid out again, and `changed` tells whether the column now
    // differs from before.
    bool Confirm();
};

// Shows the group description dialog for the popup menu and the double
// click in the column: the desktop program binds the real dialog, tests
// their own. Show is modal; the window calls Confirm itself on 确定 and
// stays open while it refuses. True for 确定.
class IFenzuShuomingDialog {
public:
    virtual ~IFenzuShuomingDialog() = default;
    virtual bool Show(TFenzuShuoming& state) = 0;
};

IFenzuShuomingDialog& FenzuShuomingDialog();
// Binds the dialog (not owned); null restores the one that cancels at once.
void SetFenzuShuomingDialog(IFenzuShuomingDialog* dialog);

// Opens the dialog in mode 'a' or 'e' at the point. 1 when a confirmed
// change altered the group column, else 0 (取消, 'e' with no cell under the
// point, or 确定 without a change).
int32_t OpenGroupDescription(Tpertgra& net, char mode, TPosition2D point);
