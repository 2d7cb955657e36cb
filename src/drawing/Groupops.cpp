/*
 * Edits the group column's cells in net.groups.items and stacks them from the drawing's origin
 * downward. PlaceGroupAreaBottom keeps the network area's bottom in the column. GroupAreaBottom
 * returns that kept value, or builds a layout at factor 1 when none is kept.
 */
#include "drawing/Fenzu.h"
#include "drawing/Groupops.h"

#include <algorithm>

#include "drawing/Framelayout.h"
#include "drawing/Timeaxis.h"

Tfenzu GroupAt(const Tpertgra& net, int32_t index)
{
    const auto& items = net.groups.items;
    if (index < 0 || size_t(index) >= items.size()) return Tfenzu{};
    return items[size_t(index)];
}

void AppendGroup(Tpertgra& net, const Tfenzu& group)
{
    Tfenzuarray& g = net.groups;
    double y = g.origin.y;
    // Example: origin.y 100 and cells of heights 100 and 60 place the new cell at y 260.
    for (const Tfenzu& f : g.items) y += f.height;
    Tfenzu copy = group;
    copy.position = TPosition2D{g.origin.x, y};
    copy.width = g.groupColumnWidth;
    g.items.push_back(std::move(copy));
}

void InsertGroup(Tpertgra& net, int32_t index, const Tfenzu& group)
{
    auto& items = net.groups.items;
    // Example: an index of -3 inserts at the front, and one past the end appends. The copy keeps
    // its own position and width until StackGroups runs.
    const size_t at = size_t(std::clamp<int64_t>(index, 0, int64_t(items.size())));
    items.insert(items.begin() + ptrdiff_t(at), group);
}

void ReplaceGroup(Tpertgra& net, int32_t index, const Tfenzu& group)
{
    auto& items = net.groups.items;
    if (index < 0 || size_t(index) >= items.size()) return;
    items[size_t(index)] = group;
}

void DeleteGroup(Tpertgra& net, int32_t index)
{
    auto& items = net.groups.items;
    if (index < 0 || size_t(index) >= items.size()) return;
    items.erase(items.begin() + index);
}

void StackGroups(Tpertgra& net)
{
    Tfenzuarray& g = net.groups;
    double y = g.origin.y;
    for (Tfenzu& f : g.items) {
        f.position = TPosition2D{g.origin.x, y};
        f.width = g.groupColumnWidth;
        y += f.height;
    }
}

void PlaceGroupAreaBottom(Tpertgra& net)
{
    Tfenzuarray& g = net.groups;
    // The flag is cleared first because GroupAreaBottom returns the kept value while it is set;
    // clearing it makes the call below compute a fresh bottom.
    g.bottomPlaced = false;
    if (!(g.groupColumnWidth > 0) || ViewKind(net) != 1) return;
    g.placedBottom = GroupAreaBottom(net);
    g.bottomPlaced = true;
}

double GroupAreaBottom(const Tpertgra& net)
{
    if (net.groups.bottomPlaced) return net.groups.placedBottom;
    const TTimeAxis axis(net);
    return TFrameLayout::Of(net, axis, 1.0, 1.0).areaBottom;
}
