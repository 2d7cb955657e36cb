#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "entry/Yusuandbf.h"
#include <charconv>

inline std::string Shortest(double v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// A tree as text, one line per item indented by its depth: the item's text,
// its category in braces, then its resources as number/name/total/kind.
inline std::string Dump(const TBudgetTree& t, bool withResources = true)
{
    std::string out;
    if (t.Empty()) return out;
    std::vector<std::pair<size_t, int>> stack{{0, 0}};
    while (!stack.empty()) {
        const auto [i, depth] = stack.back();
        stack.pop_back();
        const TBudgetItem& item = t.Item(i);
        out += std::string(size_t(depth) * 2, ' ') + item.text;
        if (item.record) {
            out += " {" + item.record->category + "}";
            if (withResources)
                for (const Trecsource& r : item.record->resources)
                    out += " [" + r.number + "/" + r.name + "/" + Shortest(r.totalAmount) +
                           "/" + r.resourceKind + "]";
        }
        out += "\n";
        for (size_t k = item.children.size(); k-- > 0;) stack.push_back({item.children[k], depth + 1});
    }
    return out;
}
