#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Tpertgra;

// The working state of the dialog "自定义资源输入" of the resource tool: the
// period a drag covered and the resource to store over it. The dialog window
// binds its boxes to the members of the same names and calls the handlers
// as the boxes change.
class Tzresource {
public:
    static constexpr const char* kCaption = "自定义资源输入";
    static constexpr const char* kNotANumber = "请输入一个数字";

    Tpertgra* network = nullptr;
    int32_t startDate = 0;          // 输入从: 00:00 of the date (stored time form)
    int32_t endDate = 0;            // 到
    std::string number;             // 编号
    std::string name;               // 资源名称
    std::string dailyAmount = "0";  // 每天需要量
    std::string unit;               // 单位
    std::vector<std::string> numbers;   // the number box's list: the custom numbers
    std::vector<std::string> units;     // the unit box's list: their units

    // The dates under the drag's left and right x of the time-scaled view.
    Tzresource(Tpertgra* net, double leftX, double rightX);

    // The number box changed: upper case; a number the plan knows brings its
    // name and unit.
    void NumberChanged(const std::string& text);
    // The number box was left: a number gets its leading "Z".
    void NumberLeft();
    // The daily amount changed: anything but a number shows "请输入一个数字"
    // and the box reads "0" again.
    void DailyAmountChanged(const std::string& text);
    // 确定: false with the warning for an empty number or one a work uses
    // (the dialog stays); otherwise stores the resource over the days of the
    // period that the plan has and answers true.
    bool Confirm();
};

// 00:00 of the date under x in the time-scaled view (stored time form).
int32_t DateAtX(const Tpertgra& net, double x);

// Shows "自定义资源输入" for the resource tool: the desktop program binds the
// real dialog, tests their own. Show is modal and answers true when the
// resource was stored.
class IZresourceDialog {
public:
    virtual ~IZresourceDialog() = default;
    virtual bool Show(Tzresource& state) = 0;
};

IZresourceDialog& ZresourceDialog();
// Binds the dialog (not owned); null restores the one that cancels at once.
void SetZresourceDialog(IZresourceDialog* dialog);
