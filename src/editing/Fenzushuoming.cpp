/*
 * Holds the working state of the group description dialog and applies it to the group column. The
 * constructor fills the dialog fields from a cell: a default one for 'a', or a copy of the cell
 * under the point for 'e'. Confirm checks the height, writes the fields back into that cell, and
 * then appends, inserts or replaces it in the column before laying the network out again. The
 * dialog is reached through a bound interface pointer, which falls back to one that cancels.
 * OpenGroupDescription builds the state, shows the dialog and answers whether the column changed.
 */
#include "editing/Fenzushuoming.h"

#include <charconv>
#include <limits>

#include "drawing/Groupops.h"
#include "drawing/Networkhit.h"
#include "editing/Relayout.h"
#include "model/Numbertext.h"
#include "model/Pertgra.h"
#include "platform/Messagebox.h"

namespace {

// Used while nothing is bound: Show answers false without calling Confirm, so OpenGroupDescription
// returns 0 and the network stays untouched.
class CancellingFenzuShuomingDialog : public IFenzuShuomingDialog {
public:
    bool Show(TFenzuShuoming&) override { return false; }
};

CancellingFenzuShuomingDialog cancelling;
IFenzuShuomingDialog* bound = nullptr;

// A height typed in the dialog: digits only, at least 1, within int32.
// "1.5", "." and "-3" are no heights; the cell's height is a whole number of
// drawing units.
bool ParseHeight(const std::string& text, int32_t& out)
{
    if (text.empty()) return false;
    // The digit scan comes first because from_chars would accept a leading minus. For example, "0"
    // passes the scan but fails the lower bound, and "3000000000" fits int64 but is refused as
    // over the int32 maximum.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    if (v < 1 || v > std::numeric_limits<int32_t>::max()) return false;
    out = int32_t(v);
    return true;
}

}  // namespace

// Any mode other than 'e' is treated as 'a'.
TFenzuShuoming::TFenzuShuoming(Tpertgra* net, char m, TPosition2D p)
    : network(net), mode(m == 'e' ? 'e' : 'a'), point(p)
{
    if (network && mode == 'e') {
        const int32_t i = GroupIndexAt(*network, point);
        // In 'e' with no cell under the point, the fields show a default cell.
        if (i >= 0) cell = GroupAt(*network, i);
    }
    textmemo = cell.text;
    heightedit = NumberToText(cell.height, 4, 2);
    font = cell.font;
    printColor = cell.printColor;
    blfenzulinechk = cell.separatorLine;
}

bool TFenzuShuoming::Confirm()
{
    // Reset first, so a refused or network-less 确定 never leaves an earlier true behind.
    changed = false;
    int32_t height = 0;
    if (!ParseHeight(heightedit, height)) {
        ShowPlain(kNotANumber);
        return false;
    }
    if (!network) return true;
    Tpertgra& net = *network;
    cell.text = textmemo;
    cell.height = height;
    cell.font = font;
    cell.printColor = printColor;
    cell.separatorLine = blfenzulinechk;
    // The index is looked up again here, so 'e' with no cell under the point replaces nothing but
    // still lays out the network, with changed false.
    const int32_t i = GroupIndexAt(net, point);
    if (mode == 'a') {
        if (i < 0) AppendGroup(net, cell);
        else InsertGroup(net, i, cell);
        changed = true;
    } else if (i >= 0) {
        Tfenzu before = GroupAt(net, i);
        // Only what the dialog shows counts; the place is the stacking's.
        cell.position = before.position;
        cell.width = before.width;
        changed = !(cell == before) || cell.font.color != before.font.color ||
                  cell.font.style != before.font.style || cell.font.charset != before.font.charset;
        ReplaceGroup(net, i, cell);
    }
    LayoutNetwork(net);
    return true;
}

IFenzuShuomingDialog& FenzuShuomingDialog()
{
    return bound ? *bound : cancelling;
}

void SetFenzuShuomingDialog(IFenzuShuomingDialog* dialog)
{
    bound = dialog;
}

int32_t OpenGroupDescription(Tpertgra& net, char mode, TPosition2D point)
{
    TFenzuShuoming state(&net, mode, point);
    if (!FenzuShuomingDialog().Show(state)) return 0;
    return state.changed ? 1 : 0;
}
