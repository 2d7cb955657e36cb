#include <cstddef>
#include <cstdint>
#include <string>

#include "entry/Yusuandbf.h"
#include "platform/Dbasetable.h"
#include "platform/Messagebox.h"

namespace {

class TSilent : public IMessageService {
public:
    TMsgAnswer Show(const std::string&, const std::string&, TMsgIcon, TMsgButtons) override
    {
        return TMsgAnswer::Ok;
    }
};

}  // namespace

// Feeds arbitrary bytes to the dBase reader. A table it accepts must give
// every value of every row, and the importer must build its tree from it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TSilent silent;
    SetMessageService(&silent);
    std::string why;
    const auto t = TDbaseTable::FromBytes(std::string(reinterpret_cast<const char*>(data), size), &why);
    if (!t) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    if (t->RowCount() > size) __builtin_trap();
    size_t seen = 0;
    for (size_t r = 0; r < t->RowCount(); ++r)
        for (size_t f = 0; f < t->FieldCount(); ++f) {
            seen += t->Bytes(r, f).size();
            if (t->Double(r, f) != t->Double(r, f)) __builtin_trap();
            (void)t->Integer(r, f);
        }
    if (seen > size) __builtin_trap();
    TBudgetTree tree;
    LoadBudgetTable(t.get(), tree);
    if (!tree.Empty() && tree.Size() > t->RowCount() + 1) __builtin_trap();
    return 0;
}
