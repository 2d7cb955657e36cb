/*
 * Holds the group dialog's working state and applies its result. The constructor copies the
 * network's selection into `works` and their code and name rows, and fills both boxes from the
 * first work. Number edits are checked as they are typed and fall back to a remembered text.
 * Confirm parses the number strictly before AssignWorkGroup writes it. WorkFenzuDialog hands out
 * the bound dialog, or one that cancels at once when none is bound.
 */
#include "editing/Workfenzu.h"

#include <charconv>
#include <limits>

#include "editing/Groupedit.h"
#include "model/Edge.h"
#include "model/Pertgra.h"
#include "model/Workdata.h"
#include "platform/Messagebox.h"

namespace {

class CancellingWorkFenzuDialog : public IWorkFenzuDialog {
public:
    // Answers as 取消 without touching the state, so nothing is assigned.
    bool Show(TWorkFenzu&) override { return false; }
};

CancellingWorkFenzuDialog cancelling;
// Not owned; null makes WorkFenzuDialog fall back to `cancelling`.
IWorkFenzuDialog* bound = nullptr;

// What the number box lets through while typing: digits and ".".
bool TypedNumber(const std::string& text)
{
    // An empty box fails here, so clearing the number box brings the remembered text back.
    if (text.empty()) return false;
    for (char c : text)
        if ((c < '0' || c > '9') && c != '.') return false;
    return true;
}

// A group number: digits only, within int32.
bool ParseGroupNumber(const std::string& text, int32_t& out)
{
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Read into int64 so a value just above the int32 range, such as "3000000000", is read and
    // then refused by the check below rather than wrapping.
    int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    if (v > std::numeric_limits<int32_t>::max()) return false;
    out = int32_t(v);
    return true;
}

}  // namespace

TWorkFenzu::TWorkFenzu(Tpertgra* net) : network(net)
{
    if (!network) return;
    works = network->selection;
    for (const Tedge* w : works) rows.push_back({w->data->code, w->data->name});
    // With an empty selection both boxes stay empty, and Confirm refuses the empty number.
    if (!works.empty()) {
        workfenzucob = std::to_string(works.front()->data->groupNo);
        workfenzunamecob = works.front()->data->groupName;
    }
    // Remembered now so a bad edit made before the box ever gets the focus restores the initial
    // number.
    remembered_ = workfenzucob;
}

std::vector<std::string> TWorkFenzu::NumberChoices() const
{
    std::vector<std::string> out;
    if (!network) return out;
    for (int32_t n : GroupNumbers(*network)) out.push_back(std::to_string(n));
    return out;
}

std::vector<std::string> TWorkFenzu::NameChoices() const
{
    return network ? GroupNames(*network) : std::vector<std::string>{};
}

void TWorkFenzu::NumberFocused()
{
    remembered_ = workfenzucob;
}

const std::string& TWorkFenzu::NumberEdited(const std::string& text)
{
    if (TypedNumber(text)) {
        workfenzucob = text;
        return workfenzucob;
    }
    ShowPlain(kNotANumber);
    workfenzucob = remembered_;
    return workfenzucob;
}

bool TWorkFenzu::Confirm()
{
    // Cleared first so a refused 确定 never reports an earlier change.
    changed = false;
    int32_t number = 0;
    if (!ParseGroupNumber(workfenzucob, number)) {
        ShowPlain(kNotANumber);
        return false;
    }
    if (network) changed = AssignWorkGroup(*network, works, number, workfenzunamecob);
    return true;
}

bool AssignWorkGroup(Tpertgra& net, const std::vector<Tedge*>& works, int32_t number,
                     const std::string& name)
{
    bool changed = false;
    for (Tedge* w : works) {
        Tworkdata& d = *w->data;
        // A work counts as changed when only its name differs.
        changed |= d.groupNo != number || d.groupName != name;
        d.groupNo = number;
        d.groupName = name;
    }
    // The whole group carries the new name.
    for (Tedge* w : net.AllWorks()) {
        Tworkdata& d = *w->data;
        // Works of other numbers are left alone, and so are works that already carry the name,
        // including the selected ones just set.
        if (d.groupNo != number || d.groupName == name) continue;
        d.groupName = name;
        changed = true;
    }
    // The network is marked only on a real change, so a 确定 that repeats the current group leaves
    // it unmodified.
    if (changed) net.modified = true;
    return changed;
}

IWorkFenzuDialog& WorkFenzuDialog()
{
    return bound ? *bound : cancelling;
}

void SetWorkFenzuDialog(IWorkFenzuDialog* dialog)
{
    bound = dialog;
}
