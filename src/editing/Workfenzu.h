#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Tpertgra;
class Tedge;

// The working state of the dialog "工作分组" of the group tool: the
// selected works get one group number and name. The dialog window binds
// the list workfenzulist to `rows` and the combo boxes workfenzucob and
// workfenzunamecob to the fields of the same names.
class TWorkFenzu {
public:
    static constexpr const char* kCaption = "工作分组";
    static constexpr const char* kNotANumber = "请输入一个数字";

    struct TRow {
        std::string code;   // first column
        std::string name;   // "工作名称"
    };

    Tpertgra* network = nullptr;
    std::vector<Tedge*> works;          // the selection, in its order
    std::vector<TRow> rows;
    std::string workfenzucob;           // 分组序号：
    std::string workfenzunamecob;       // 分组名称：
    bool changed = false;               // the last accepted 确定 altered a work

    explicit TWorkFenzu(Tpertgra* net);

    // The drop-down lists: the group numbers and the group names in use.
    std::vector<std::string> NumberChoices() const;
    std::vector<std::string> NameChoices() const;

    // The number box gains the focus: its text is remembered.
    void NumberFocused();
    // Every change of the number text: a text that is empty or holds anything
    // but digits and "." shows "请输入一个数字" and the remembered text comes
    // back. Returns the text the box shows afterwards.
    const std::string& NumberEdited(const std::string& text);

    // 确定: the number must be a whole number that fits an int32 ("1.5" and
    // "." pass the typing check but are refused here with "请输入一个数字";
    // the answer is false and the dialog stays open). Else every selected
    // work gets the number and the name, every other work of that number
    // the name too (the whole group is renamed), the network is marked
    // modified when a work changed, and the answer is true.
    bool Confirm();

private:
    std::string remembered_;
};

// Shows "工作分组" for the group tool: the desktop program binds the real
// dialog, tests their own. Show is modal; the window calls Confirm itself
// on 确定 and stays open while it refuses. True for 确定.
class IWorkFenzuDialog {
public:
    virtual ~IWorkFenzuDialog() = default;
    virtual bool Show(TWorkFenzu& state) = 0;
};

IWorkFenzuDialog& WorkFenzuDialog();
// Binds the dialog (not owned); null restores the one that cancels at once.
void SetWorkFenzuDialog(IWorkFenzuDialog* dialog);

// Gives every selected work the number and the name and renames the rest
// of that group; true when a work changed.
bool AssignWorkGroup(Tpertgra& net, const std::vector<Tedge*>& works, int32_t number,
                     const std::string& name);
