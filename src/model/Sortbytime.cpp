#include "model/Sortbytime.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/Vertex.h"

void SortByTime(std::vector<Tvertex*>& list)
{
    TTimeSortScratch scratch;
    SortByTime(list, scratch);
}

namespace {

// Times of 0 or of magnitude at least 1/8 that are not equal lie more than
// 1e-8 apart (a float's step there is 2^-26), so among them "within 1e-8"
// is plain equality and the order is a strict weak one.
bool ApartUnlessEqual(float t)
{
    return t == 0.0f || (std::isfinite(t) && std::fabs(t) >= 0.125f);
}

// An unsigned key that orders as the time does; -0 and +0 get the same key,
// as they count as equal.
uint32_t OrderedKey(float t)
{
    const uint32_t u = std::bit_cast<uint32_t>(t == 0.0f ? 0.0f : t);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

// Stable least-significant-digit radix sort of (key << 32 | position).
// A digit that every key shares is skipped.
void RadixSort(std::vector<uint64_t>& a, std::vector<uint64_t>& b, std::vector<uint32_t>& hist)
{
    constexpr int kBits = 11;
    constexpr uint32_t kBuckets = 1u << kBits;
    constexpr int kPasses = 3;   // 11 + 11 + 10 bits of the key
    const size_t n = a.size();
    b.resize(n);
    hist.assign(size_t(kPasses) * kBuckets, 0);
    auto digit = [](uint64_t v, int p) { return uint32_t(v >> (32 + p * kBits)) & (kBuckets - 1); };
    for (uint64_t v : a)
        for (int p = 0; p < kPasses; ++p) ++hist[size_t(p) * kBuckets + digit(v, p)];
    for (int p = 0; p < kPasses; ++p) {
        uint32_t* h = hist.data() + size_t(p) * kBuckets;
        if (h[digit(a[0], p)] == n) continue;
        uint32_t sum = 0;
        for (uint32_t d = 0; d < kBuckets; ++d) {
            const uint32_t c = h[d];
            h[d] = sum;
            sum += c;
        }
        for (uint64_t v : a) b[h[digit(v, p)]++] = v;
        a.swap(b);
    }
}

}

void SortByTime(std::vector<Tvertex*>& list, TTimeSortScratch& scratch)
{
    const size_t n = list.size();
    if (n < 2) return;
    // Sort (time, node) pairs held side by side, not pointers that each
    // comparison would have to follow into the nodes.
    using Key = TTimeSortScratch::Key;
    std::vector<Key>& keys = scratch.keys;
    keys.resize(n);
    bool sorted = true;
    bool apart = n <= UINT32_MAX;
    for (size_t i = 0; i < n; ++i) {
        // The nodes lie apart on the heap: their times are asked for ahead.
        if (i + 16 < n) __builtin_prefetch(list[i + 16], 0);
        const float t = list[i]->time;
        keys[i] = {double(t), list[i]};
        apart = apart && ApartUnlessEqual(t);
        if (i > 0 && keys[i - 1].time > keys[i].time) sorted = false;
    }
    if (sorted) return;   // nothing can move when no time is below an earlier one
    if (apart) {
        // With a strict weak order every stable sort gives the merge sort's
        // result; a radix sort over the times' bits does it in a few linear
        // passes instead of log2(n) merging passes with a branch per pair.
        std::vector<uint64_t>& a = scratch.radix;
        a.resize(n);
        for (size_t i = 0; i < n; ++i) a[i] = uint64_t(OrderedKey(float(keys[i].time))) << 32 | uint64_t(i);
        RadixSort(a, scratch.radixBuf, scratch.histogram);
        for (size_t i = 0; i < n; ++i) list[i] = keys[size_t(uint32_t(a[i]))].node;
        return;
    }
    SortByTimeMerging(list, scratch);
}

void SortByTimeMerging(std::vector<Tvertex*>& list, TTimeSortScratch& scratch)
{
    const size_t n = list.size();
    if (n < 2) return;
    using Key = TTimeSortScratch::Key;
    std::vector<Key>& keys = scratch.keys;
    std::vector<Key>& buf = scratch.buf;
    keys.resize(n);
    buf.resize(n);
    for (size_t i = 0; i < n; ++i) keys[i] = {double(list[i]->time), list[i]};
    auto before = [](const Key& a, const Key& b) { return b.time - a.time > 1e-8; };
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) buf[k++] = before(keys[j], keys[i]) ? keys[j++] : keys[i++];
            while (i < mid) buf[k++] = keys[i++];
            while (j < hi) buf[k++] = keys[j++];
        }
        keys.swap(buf);
    }
    for (size_t i = 0; i < n; ++i) list[i] = keys[i].node;
}
