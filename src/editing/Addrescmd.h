#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "editing/Addworkcmd.h"

// The resource tool of the time-scaled network: a drag to the right across
// at least one day of the time scale opens "自定义资源输入" for the period
// between the press and the release; while dragging, the band and the date
// box show the period. A click, a shorter drag, a drag to the left or a
// double click changes nothing.
class TAddResCmd : public TAddWorkCmd {
public:
    int32_t Kind() const override { return ckAddRes; }
    int32_t MouseDown(Tpertgra& net, int32_t flags, TPosition2D p, TPertDrawMode& mode) override;
    int32_t MouseMove(Tpertgra& net, int32_t flags, TPosition2D p, TPertDrawMode& mode) override;
    int32_t MouseUp(Tpertgra& net, int32_t flags, TPosition2D p, TPertDrawMode& mode) override;
    int32_t DoubleClick(Tpertgra& net, TPertDrawMode& mode) override;

    // The end of a drag from a to b: 1 when a custom resource was stored.
    static int32_t ResourceGesture(Tpertgra& net, TPosition2D a, TPosition2D b);

protected:
    // Dates at the press and under the pointer, and the days the period covers.
    std::array<std::string, 3> GestureInfo(const Tpertgra& net) const override;
};
