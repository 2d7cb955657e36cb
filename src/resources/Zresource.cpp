#include "resources/Zresource.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>

#include "drawing/Timeaxis.h"
#include "model/Numbertext.h"
#include "model/Pertgra.h"
#include "platform/Messagebox.h"
#include "resources/Resourcecatalogue.h"
#include "schedule/Vqtime.h"

namespace {

// Far enough for any plan; keeps a damaged x from overflowing the seconds.
constexpr double kFarthestDay = 1e7;

int32_t ClampedStamp(int64_t s)
{
    return int32_t(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

int64_t CivilDays(int64_t stamp)
{
    const TCivilTime t = CivilOfStamp(stamp);
    return DaysFromCivil(t.year, t.month, t.day);
}

// 00:00 of the date on which the calendar day of the plan falls.
int32_t DateOfCalendarDay(const Tpertgra& net, double day)
{
    const double d = std::isfinite(day) ? std::clamp(day, -kFarthestDay, kFarthestDay) : 0.0;
    TCivilTime t = CivilOfStamp(int64_t(net.projectStart) + int64_t(std::floor(d * kSecondsPerDay)));
    t.hour = t.minute = t.second = 0;
    return ClampedStamp(SecondsOfCivil(t));
}

// The stored value that lies the date's whole days after the project start,
// so that the store's division by a day's seconds gives that day whatever
// time of day the plan starts at.
int32_t PlanStampOfDate(const Tpertgra& net, int32_t date)
{
    const int64_t days = CivilDays(date) - CivilDays(net.projectStart);
    return ClampedStamp(int64_t(net.projectStart) + days * kSecondsPerDay);
}

}  // namespace

int32_t DateAtX(const Tpertgra& net, double x)
{
    return DateOfCalendarDay(net, TTimeAxis(net).DayAtX(x).day);
}

Tzresource::Tzresource(Tpertgra* net, double leftX, double rightX) : network(net)
{
    startDate = DateAtX(*net, leftX);
    endDate = DateAtX(*net, rightX);
    numbers = CustomNumbers(*net);
    for (const std::string& n : numbers) {
        const std::vector<Trecsource*> entries = EntriesForNumber(*net, n);
        if (entries.empty()) continue;
        const std::string& u = entries.front()->unit;
        if (!u.empty() && std::find(units.begin(), units.end(), u) == units.end()) units.push_back(u);
    }
}

void Tzresource::NumberChanged(const std::string& text)
{
    number = text;
    for (char& c : number) c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::vector<Trecsource*> entries = EntriesForNumber(*network, number);
    if (entries.empty()) return;
    name = entries.front()->name;
    unit = entries.front()->unit;
}

void Tzresource::NumberLeft()
{
    number = NormalizeCustomNumber(number);
}

void Tzresource::DailyAmountChanged(const std::string& text)
{
    // Digits and one point only; a value a float cannot hold is no amount either.
    const std::optional<double> v = ParseNumericText(text);
    if (v && *v <= FLT_MAX) {
        dailyAmount = text;
        return;
    }
    ShowPlain(kNotANumber);
    dailyAmount = "0";
}

bool Tzresource::Confirm()
{
    NumberLeft();
    if (!CheckCustomNumber(*network, number)) return false;
    TCustomResourceEntry e;
    e.startDate = PlanStampOfDate(*network, startDate);
    e.endDate = PlanStampOfDate(*network, endDate);
    e.number = number;
    e.name = name;
    e.unit = unit;
    const std::optional<double> v = ParseNumericText(dailyAmount);
    e.dailyAmount = v && *v <= FLT_MAX ? float(*v) : 0.0f;
    StoreCustomResource(*network, e);
    return true;
}

namespace {

class CancellingZresourceDialog : public IZresourceDialog {
public:
    bool Show(Tzresource&) override { return false; }
};

CancellingZresourceDialog cancelling;
IZresourceDialog* bound = nullptr;

}  // namespace

IZresourceDialog& ZresourceDialog()
{
    return bound ? *bound : cancelling;
}

void SetZresourceDialog(IZresourceDialog* dialog)
{
    bound = dialog;
}
