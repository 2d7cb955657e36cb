/*
 * Classifies the network's view and works out the framed drawing's geometry. ViewKind, MaxRow,
 * DiagramHeight and ResourceReserve are helpers that TFrameLayout::Of combines with the time axis
 * and the grid's margins, ruler rows and explanation block. Of gives lengths in drawing units and
 * edges scaled by one pass's factors. It only reads the network and keeps nothing between calls.
 */
#include "drawing/Framelayout.h"

#include <algorithm>

#include "drawing/Displaysettings.h"
#include "drawing/Fenzu.h"
#include "drawing/Timeaxis.h"
#include "drawing/Tpertgrid.h"
#include "model/Pertgra.h"
#include "schedule/Calendar.h"
#include "schedule/Logicpert.h"

int32_t ViewKind(const Tpertgra& net)
{
    // The checks run in order, so without the network view the result is 0 whatever the other
    // flags say, and the resource-only flag outranks the network kind.
    if (!net.networkView) return 0;
    if (net.resourceOnlyView) return 3;
    if (net.networkKind == 1) return 2;
    return 1;
}

int32_t MaxRow(const Tpertgra& net)
{
    int32_t m = 0;
    // Each work sits in its from-node's list, so every work is seen once; starting at 0, negative
    // rows never lower the result.
    for (const auto& v : net.nodes) {
        m = std::max(m, v->row);
        for (const Tedge* w = v->firstWork; w; w = w->nextWork) m = std::max(m, w->row);
    }
    return m;
}

int32_t DiagramHeight(const Tpertgra& net)
{
    return std::clamp(net.displaySettings.resourceHeight, 1, 100000);
}

double ResourceReserve(const Tpertgra& net)
{
    const int32_t view = ViewKind(net);
    // Example: view 1 with the diagrams inside, 3 shown resources and a diagram height of 200
    // reserves 600; views 0 and 2 reserve nothing.
    const bool inside = view == 3 || (view == 1 && net.resourceDiagramInNetwork);
    if (!inside) return 0;
    return double(net.shownResources.size()) * DiagramHeight(net);
}

TFrameLayout TFrameLayout::Of(const Tpertgra& net, const TTimeAxis& axis, double xf, double yf)
{
    const Tpertgrid& g = *net.grid;
    TFrameLayout f;
    f.xf = xf;
    f.yf = yf;
    f.viewKind = ViewKind(net);
    f.x0 = axis.X0();
    f.y0 = Y0(net);
    f.rowHeight = RowHeight(net);
    f.maxRow = MaxRow(net);
    f.networkBottom = f.y0 + f.maxRow * f.rowHeight;
    f.networkAreaHeight = f.networkBottom + g.bottomMargin + ResourceReserve(net);
    f.projectEndDay = ProjectEndDay(net);
    f.projectEndX = f.viewKind == 2 ? LogicEndX(net) : axis.ProjectEndX();
    // Without the frame, the ruler rows and the explanation block stay 0, so the edges enclose the
    // drawing alone.
    if (net.showFrame) {
        f.topRowsHeight = g.TopRowsHeight();
        f.bottomRowsHeight = g.BottomRowsHeight();
        f.explainWidth = g.ExplainWidth();
        f.explainHeight = g.ExplainHeight();
    }
    const double ox = net.groups.origin.x;
    const double oy = net.groups.origin.y;
    // Example: xf 2 and origin.x 50.3 give leftEdge 100, the truncation of 100.6.
    f.leftEdge = static_cast<int32_t>(xf * ox);
    f.topEdge = static_cast<int32_t>(yf * oy);
    f.rightEdge = static_cast<int32_t>(xf * f.projectEndX + xf * g.rightMargin +
                                       xf * f.explainWidth);
    // The block below is a vertical length like the rows above it.
    f.bottomEdge = yf * f.networkAreaHeight + yf * f.bottomRowsHeight + yf * f.explainHeight;
    f.areaTop = f.topEdge + yf * f.topRowsHeight;
    f.areaBottom = yf * f.networkAreaHeight;
    f.rowLeft = f.leftEdge + xf * net.groups.groupColumnWidth;
    return f;
}
