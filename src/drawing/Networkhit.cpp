#include "drawing/Networkhit.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "drawing/Fenzu.h"
#include "drawing/Framelayout.h"
#include "drawing/Pertdraw.h"
#include "drawing/Pertdrawmode.h"
#include "drawing/Timeaxis.h"
#include "drawing/Groupops.h"
#include "drawing/Timedatashowmode.h"
#include "drawing/Workgeometry.h"
#include "gantt/Gantt.h"
#include "model/Pertgra.h"

bool InGroupColumn(const Tpertgra& net, TPosition2D p)
{
    // The column is drawn only in the time-scaled network view.
    if (!net.networkView || !net.showFrame || ViewKind(net) != 1) return false;
    const Tfenzuarray& g = net.groups;
    if (!(p.x > g.origin.x && p.x < g.origin.x + g.groupColumnWidth)) return false;
    if (!(p.y > g.origin.y)) return false;
    // Asked only for points already inside the column's width.
    const double bottom = GroupAreaBottom(net);
    const double h = std::trunc(bottom - g.origin.y);
    return p.y < g.origin.y + h;
}

int32_t GroupIndexAt(const Tpertgra& net, TPosition2D p)
{
    if (!InGroupColumn(net, p)) return -1;
    const auto& items = net.groups.items;
    for (size_t i = 0; i < items.size(); ++i) {
        const Tfenzu& f = items[i];
        if (p.x > f.position.x && p.x < f.position.x + f.width && p.y > f.position.y &&
            p.y < f.position.y + f.height)
            return int32_t(i);
    }
    return -1;
}

int32_t GroupEdgeAt(const Tpertgra& net, TPosition2D p)
{
    if (!InGroupColumn(net, p)) return -1;
    const auto& items = net.groups.items;
    for (size_t i = 0; i < items.size(); ++i) {
        const Tfenzu& f = items[i];
        if (std::fabs(f.position.y + f.height - p.y) < 3) return int32_t(i);
    }
    return -1;
}

Tedge* WorkAtPoint(const Tpertgra& net, TPosition2D p, char* third)
{
    // In the Gantt view the work at a point is the work of the row under it.
    if (ViewKind(net) == 0) return net.liveGantt.RowAt(net, p);
    Tedge* best = nullptr;
    double bestDistance = 0;
    double bestShare = 0;
    for (const auto& v : net.nodes) {
        for (Tedge* w = v->firstWork; w; w = w->nextWork) {
            const TWorkGeometry g = TWorkGeometry::Of(*w);
            double distance, share;
            if (g.fromX == g.toX) {
                // A vertical work: along its x between the two nodes.
                const double lo = std::min(g.fromY, g.toY), hi = std::max(g.fromY, g.toY);
                if (hi <= lo || p.y < lo || p.y > hi) continue;
                distance = std::fabs(p.x - g.fromX);
                share = (p.y - g.fromY) / double(g.toY - g.fromY);
            } else {
                const double lo = std::min(g.fromX, g.toX), hi = std::max(g.fromX, g.toX);
                if (p.x < lo || p.x > hi) continue;
                distance = std::fabs(p.y - g.lineY);
                share = (p.x - g.fromX) / double(g.toX - g.fromX);
            }
            if (distance > kWorkHitDistance) continue;
            const bool better = !best || distance < bestDistance ||
                                (distance == bestDistance && w->data->critical &&
                                 !best->data->critical);
            if (better) {
                best = w;
                bestDistance = distance;
                bestShare = share;
            }
        }
    }
    if (best && third) *third = bestShare < 1.0 / 3 ? 'f' : bestShare > 2.0 / 3 ? 'b' : 'm';
    return best;
}

TNetworkHit HitTestNetwork(const Tpertgra& net, TPosition2D p)
{
    TNetworkHit h;
    if (ViewKind(net) == 0) return h;   // no nodes, works or groups under the pointer
    if (net.groups.groupColumnWidth > 0 && InGroupColumn(net, p)) {
        if ((h.group = GroupEdgeAt(net, p)) >= 0) {
            h.hitClass = "fenzuline";
            return h;
        }
        if ((h.group = GroupIndexAt(net, p)) >= 0) {
            h.hitClass = "fenzu";
            return h;
        }
    }
    if ((h.node = net.FindNodeAt(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)))) {
        h.hitClass = "node";
        return h;
    }
    char third = 0;
    if ((h.work = WorkAtPoint(net, p, &third))) h.hitClass = std::string(1, third);
    return h;
}

Tedge* TimeLabelAt(const Tpertgra& net, TPosition2D p, const TPertDrawMode& mode)
{
    if (!net.showTimeLabels || !mode.canvas) return nullptr;
    // Each table is measured once per layout and kept: a pointer move only
    // compares rectangles. The texts are measured on the canvas the commands
    // hand in; another canvas measures afresh.
    TShownTables& tables = net.timeLabelMode.shownTables;
    if (tables.canvas != mode.canvas) {
        tables.Forget();
        tables.canvas = mode.canvas;
    }
    std::vector<TShownTables::TEntry>& entries = tables.entries;
    // Drawing units are the device units of a pass at factor 1; the pass is
    // made only when some table has to be measured.
    std::optional<TPertDrawMode> m;
    std::optional<TPertDraw> draw;
    auto measure = [&](Tedge* w) {
        TShownTables::TEntry e;
        e.work = w;
        e.labelDx = w->labelDx;
        e.labelDy = w->labelDy;
        e.critical = w->data->critical;
        if (!w->data->IsDummy()) {
            if (!draw) draw.emplace(const_cast<Tpertgra&>(net), m.emplace(mode.canvas, dkScreen));
            const TCanvasRect r = draw->TimeLabelRect(*w);
            e.shown = !r.IsEmpty();
            e.left = r.left;
            e.top = r.top;
            e.right = r.right;
            e.bottom = r.bottom;
        }
        return e;
    };
    const bool nonCriticalOnly = net.timeLabelMode.nonCriticalOnly;
    Tedge* found = nullptr;
    size_t i = 0;
    for (const auto& v : net.nodes)
        for (Tedge* w = v->firstWork; w; w = w->nextWork, ++i) {
            if (i == entries.size()) {
                entries.push_back(measure(w));
            } else if (entries[i].work != w) {
                // The plan changed since the tables were measured: from here on
                // every table is measured again.
                entries.resize(i);
                entries.push_back(measure(w));
            } else if (entries[i].labelDx != w->labelDx || entries[i].labelDy != w->labelDy) {
                entries[i] = measure(w);
            }
            const TShownTables::TEntry& e = entries[i];
            if (!e.shown || (nonCriticalOnly && e.critical)) continue;
            if (p.x >= e.left && p.x <= e.right && p.y >= e.top && p.y <= e.bottom) found = w;
        }
    entries.resize(i);
    return found;
}
