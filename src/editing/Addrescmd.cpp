#include "editing/Addrescmd.h"

#include <algorithm>
#include <cmath>

#include "drawing/Durinterval_x.h"
#include "drawing/Framelayout.h"
#include "drawing/Timeaxis.h"
#include "editing/Relayout.h"
#include "model/Pertgra.h"
#include "resources/Zresource.h"
#include "schedule/Calendar.h"
#include "schedule/Vqtime.h"

int32_t TAddResCmd::MouseDown(Tpertgra& net, int32_t flags, TPosition2D p, TPertDrawMode& mode)
{
    TAddWorkCmd::MouseDown(net, flags, p, mode);
    // The period begins where the press was, not at a node or line under it.
    if (presses == 1) {
        startPoint = lastPoint = p;
        pressNode = nullptr;
        pressWork = nullptr;
    }
    return 0;
}

int32_t TAddResCmd::MouseMove(Tpertgra&, int32_t flags, TPosition2D p, TPertDrawMode&)
{
    pointer = TPointerShape::Arrow;
    if (presses != 1) return 0;
    const bool dragging = (flags & mfLeft) != 0;
    bandShown = infoShown = dragging;
    bandStart = startPoint;
    bandEnd = p;
    lastPoint = p;
    return 0;
}

int32_t TAddResCmd::MouseUp(Tpertgra& net, int32_t flags, TPosition2D p, TPertDrawMode&)
{
    const bool plain = !dblClickDone && presses == 1 && (flags & mfLeft);
    const TPosition2D from = startPoint;
    ResetGesture();
    if (!plain) return 0;
    return ResourceGesture(net, from, p);
}

int32_t TAddResCmd::DoubleClick(Tpertgra&, TPertDrawMode&)
{
    dblClickDone = true;
    return 0;
}

int32_t TAddResCmd::ResourceGesture(Tpertgra& net, TPosition2D a, TPosition2D b)
{
    // Only the time-scaled network turns x into dates.
    if (net.nodes.empty() || ViewKind(net) != 1) return 0;
    const TTimeAxis axis(net);
    // At least one day, and never less than one unit: with days narrower
    // than a unit a click would otherwise count as a drag.
    const double dayWidth = axis.Scale().DayWidthAt(axis.DayAtX(a.x).day);
    const double least = std::max(1.0, std::trunc(dayWidth));
    if (!(std::trunc(b.x) - std::trunc(a.x) >= least)) return 0;
    Tzresource state(&net, a.x, b.x);
    if (!ZresourceDialog().Show(state)) return 0;
    // A new diagram changes the room under the network.
    LayoutNetwork(net);
    return 1;
}

std::array<std::string, 3> TAddResCmd::GestureInfo(const Tpertgra& net) const
{
    const int32_t from = DateAtX(net, std::min(startPoint.x, lastPoint.x));
    const int32_t to = DateAtX(net, std::max(startPoint.x, lastPoint.x));
    const int64_t days = (int64_t(to) - from) / 86400 + 1;
    return {DateText(DateTimeOfStamp(from)), DateText(DateTimeOfStamp(to)), std::to_string(days)};
}
