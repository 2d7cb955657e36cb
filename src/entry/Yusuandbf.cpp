#include "entry/Yusuandbf.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "file/Prtstream.h"
#include "platform/Database.h"
#include "platform/Messagebox.h"

namespace {

constexpr const char* kCannotRead = "不能读取该数据库！";
constexpr const char* kReadDone = "数据读入完成！";

void ShowHint(const char* text)
{
    Messages().Show(text, "提示", TMsgIcon::Warning, TMsgButtons::Ok);
}

class TNoProgress : public IBudgetProgress {
public:
    void Start(size_t) override {}
    bool Advance() override { return true; }
    void Finish() override {}
};

// The level of a "类别" text: its value when it is a non-empty text of
// digits only, else -1 (a resource row). Levels beyond int64_t stay at its
// largest value: such a heading is deeper than every other.
int64_t LevelOf(const std::string& k)
{
    if (k.empty()) return -1;
    for (char c : k)
        if (c < '0' || c > '9') return -1;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), v);
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<int64_t>::max();
    return v;
}

// Entries keyed by number and name, merged in order of arrival.
class TResourceMerge {
public:
    // Starts from a copy of list, its own equal entries left apart.
    void Assign(const std::vector<Trecsource>& list)
    {
        list_ = list;
        at_.clear();
        for (size_t i = 0; i < list_.size(); ++i) at_.emplace(Key(list_[i]), i);
    }
    void Merge(const std::vector<Trecsource>& b)
    {
        for (const Trecsource& r : b) {
            const auto [it, added] = at_.emplace(Key(r), list_.size());
            if (added) list_.push_back(r);
            else list_[it->second].totalAmount += r.totalAmount;
        }
    }
    std::vector<Trecsource> Take()
    {
        at_.clear();
        return std::move(list_);
    }

private:
    static std::string Key(const Trecsource& r)
    {
        return std::to_string(r.number.size()) + ':' + r.number + r.name;
    }
    std::vector<Trecsource> list_;
    std::unordered_map<std::string, size_t> at_;
};

// ---- the dBase exchange table ----

struct TExchangeFields {
    size_t kind, number, name, unit, price, amount;
};

std::optional<TExchangeFields> ExchangeFields(const IDbTable& t)
{
    // The table's field names are in its own code page.
    auto find = [&t](const char* utf8) { return FindField(t, Utf8ToCp936(utf8)); };
    const auto kind = find("类别"), number = find("编号"), name = find("名称"), unit = find("单位"),
               price = find("单价"), amount = find("数量");
    if (!kind || !number || !name || !unit || !price || !amount) return std::nullopt;
    return TExchangeFields{*kind, *number, *name, *unit, *price, *amount};
}

std::string Text(const IDbTable& t, size_t row, size_t field)
{
    return Cp936ToUtf8(t.Bytes(row, field));
}

std::unique_ptr<Tworkdata> ExchangeItem(const IDbTable& t, const TExchangeFields& f, size_t row,
                                        const std::string& kind)
{
    auto d = std::make_unique<Tworkdata>();
    d->category = Cp936ToUtf8(kind);
    d->name = Cp936ToUtf8(InvertBytes(t.Bytes(row, f.name)));
    d->quantity = t.Double(row, f.amount);
    d->unit = Text(t, row, f.unit);
    return d;
}

Trecsource ExchangeResource(const IDbTable& t, const TExchangeFields& f, size_t row,
                            const std::string& kind)
{
    Trecsource r;
    r.number = Text(t, row, f.number);
    r.name = Cp936ToUtf8(InvertBytes(t.Bytes(row, f.name)));
    r.unit = Text(t, row, f.unit);
    r.price = float(t.Double(row, f.price));
    r.totalAmount = t.Double(row, f.amount);
    r.resourceKind = BudgetKindOfLetter(kind);
    return r;
}

// ---- the budget database ----

constexpr const char* kBillTable = "工程量清单计价表";
constexpr const char* kUseTable = "清单项工料机耗量表";
constexpr const char* kPriceTable = "工料机价格表";

struct TBillFields {
    size_t fid, dm, name, unit, amount;
};
struct TUseFields {
    size_t dm, code, amount;
    std::optional<size_t> kind;
};
struct TPriceFields {
    size_t code, name, unit, price;
    std::optional<size_t> kind;
};

// The lookups the reading of the database needs, made once: the bill items
// in "FID" order with each code's children as one run of it, the
// consumption rows of each item code, and the price rows sorted by code with
// the first row in table order of every run of codes that share a prefix.
class TBudgetIndex {
public:
    TBudgetIndex(const IDbTable& bill, const TBillFields& bf, const IDbTable& use,
                 const TUseFields& uf, const IDbTable& prices, const TPriceFields& pf)
        : bill_(bill), bf_(bf), use_(use), uf_(uf), prices_(prices), pf_(pf)
    {
        const size_t n = bill.RowCount();
        fid_.resize(n);
        dm_.resize(n);
        order_.resize(n);
        for (size_t r = 0; r < n; ++r) {
            fid_[r] = bill.Integer(r, bf.fid);
            dm_[r] = bill.Integer(r, bf.dm);
            order_[r] = r;
        }
        std::stable_sort(order_.begin(), order_.end(),
                         [this](size_t a, size_t b) { return fid_[a] < fid_[b]; });

        for (size_t r = 0; r < use.RowCount(); ++r) useRows_[use.Integer(r, uf.dm)].push_back(r);

        const size_t m = prices.RowCount();
        codes_.resize(m);
        byCode_.resize(m);
        for (size_t r = 0; r < m; ++r) {
            codes_[r] = prices.Bytes(r, pf.code);
            byCode_[r] = r;
        }
        std::stable_sort(byCode_.begin(), byCode_.end(),
                         [this](size_t a, size_t b) { return codes_[a] < codes_[b]; });
        // A tree of minima over byCode_: the first row in table order of any run.
        firstOf_.assign(2 * m, 0);
        for (size_t i = 0; i < m; ++i) firstOf_[m + i] = byCode_[i];
        for (size_t i = m; i-- > 1;) firstOf_[i] = std::min(firstOf_[2 * i], firstOf_[2 * i + 1]);
    }

    const std::vector<size_t>& Order() const { return order_; }
    int64_t Fid(size_t row) const { return fid_[row]; }
    int64_t Dm(size_t row) const { return dm_[row]; }

    // The run of Order() whose items have this "FID".
    std::pair<size_t, size_t> Children(int64_t code) const
    {
        const auto range = std::equal_range(order_.begin(), order_.end(), code, TByFid{this});
        return {size_t(range.first - order_.begin()), size_t(range.second - order_.begin())};
    }

    std::unique_ptr<Tworkdata> Record(size_t row) const
    {
        auto d = std::make_unique<Tworkdata>();
        d->category = std::to_string(fid_[row]);
        d->name = bill_.Bytes(row, bf_.name);
        d->quantity = bill_.Double(row, bf_.amount);
        d->unit = bill_.Bytes(row, bf_.unit);
        d->resources = Consumption(dm_[row]);
        return d;
    }

    std::vector<Trecsource> Consumption(int64_t code) const
    {
        std::vector<Trecsource> list;
        const auto it = useRows_.find(code);
        if (it == useRows_.end()) return list;
        for (size_t r : it->second) {
            Trecsource e;
            if (const std::optional<size_t> p = FirstPrice(use_.Bytes(r, uf_.code))) {
                e.number = codes_[*p];
                e.name = prices_.Bytes(*p, pf_.name);
                e.unit = prices_.Bytes(*p, pf_.unit);
                e.price = float(prices_.Double(*p, pf_.price));
                if (pf_.kind) e.resourceKind = BudgetKindOfLetter(prices_.Bytes(*p, *pf_.kind));
            }
            e.totalAmount = use_.Double(r, uf_.amount);
            if (uf_.kind) {
                const std::string k = BudgetKindOfNumber(use_.Integer(r, *uf_.kind));
                if (!k.empty()) e.resourceKind = k;
            }
            list.push_back(std::move(e));
        }
        return list;
    }

    // The first price row in table order whose code begins with code. An
    // empty code names no resource and finds none.
    std::optional<size_t> FirstPrice(const std::string& code) const
    {
        if (code.empty() || byCode_.empty()) return std::nullopt;
        auto lo = std::lower_bound(byCode_.begin(), byCode_.end(), code,
                                   [this](size_t r, const std::string& c) { return codes_[r] < c; });
        auto hi = std::partition_point(lo, byCode_.end(), [this, &code](size_t r) {
            return codes_[r].compare(0, code.size(), code) == 0;
        });
        if (lo == hi) return std::nullopt;
        const size_t m = byCode_.size();
        size_t a = size_t(lo - byCode_.begin()) + m, b = size_t(hi - byCode_.begin()) + m;
        size_t best = std::numeric_limits<size_t>::max();
        for (; a < b; a /= 2, b /= 2) {
            if (a & 1) best = std::min(best, firstOf_[a++]);
            if (b & 1) best = std::min(best, firstOf_[--b]);
        }
        return best;
    }

private:
    struct TByFid {
        const TBudgetIndex* index;
        bool operator()(size_t row, int64_t code) const { return index->fid_[row] < code; }
        bool operator()(int64_t code, size_t row) const { return code < index->fid_[row]; }
    };
    const IDbTable& bill_;
    TBillFields bf_;
    const IDbTable& use_;
    TUseFields uf_;
    const IDbTable& prices_;
    TPriceFields pf_;
    std::vector<int64_t> fid_, dm_;
    std::vector<size_t> order_;
    std::unordered_map<int64_t, std::vector<size_t>> useRows_;
    std::vector<std::string> codes_;
    std::vector<size_t> byCode_;
    std::vector<size_t> firstOf_;
};

enum class TWalk { Done, Cancelled, Error };

// Items that share a code are read once under each of their parents, as the
// bill's order says, and every heading carries the merged consumption of the
// leaves below it. A file whose shared codes would multiply the tree far
// beyond its rows, or whose chains of headings would copy the consumption
// far beyond its tables, is refused like a cycle instead of filling the memory.
struct TReadLimits {
    size_t maxItems;     // tree items
    size_t maxEntries;   // resource entries of all records together
    size_t items = 0, entries = 0;

    TReadLimits(size_t billRows, size_t useRows)
        : maxItems(8 * billRows + 20000), maxEntries(16 * (billRows + useRows) + 200000)
    {
    }
    // Counts new records and entries; false once a limit is passed.
    bool Count(size_t records, size_t newEntries)
    {
        items += records;
        entries += newEntries;
        return items <= maxItems && entries <= maxEntries;
    }
};

// Reads the items below a top-level item, depth first in "FID" order, without
// recursion: a frame per level of the path. Each item below gets its own
// consumption; once its own children are read, their merged resources
// replace it when there are any. An item whose code is already a code of the
// path would be read again inside itself: the walk stops there.
TWalk ReadChildren(const TBudgetIndex& index, TBudgetTree& tree, size_t top, int64_t topCode,
                   IBudgetProgress& progress, TReadLimits& limits)
{
    struct TFrame {
        int64_t code;
        size_t item;
        size_t next, end;
        TResourceMerge merged;
    };
    std::vector<TFrame> path;
    std::unordered_set<int64_t> onPath;
    auto enter = [&](int64_t code, size_t item) {
        const auto [b, e] = index.Children(code);
        path.push_back({code, item, b, e, {}});
        onPath.insert(code);
    };
    enter(topCode, top);
    for (;;) {
        TFrame& f = path.back();
        if (f.next == f.end) {
            std::vector<Trecsource> sub = f.merged.Take();
            const size_t item = f.item;
            onPath.erase(f.code);
            path.pop_back();
            if (!sub.empty()) {
                if (!limits.Count(0, sub.size())) return TWalk::Error;
                tree.Record(item).resources = std::move(sub);
            }
            if (path.empty()) return TWalk::Done;
            path.back().merged.Merge(tree.Record(item).resources);
            continue;
        }
        const size_t row = index.Order()[f.next++];
        const size_t child = tree.Add(f.item, index.Record(row));
        if (!progress.Advance()) return TWalk::Cancelled;
        const int64_t code = index.Dm(row);
        if (onPath.count(code) || !limits.Count(1, tree.Record(child).resources.size()))
            return TWalk::Error;
        enter(code, child);
    }
}

}  // namespace

// ---- the tree ----

void TBudgetTree::Clear()
{
    items_.clear();
    ++generation_;
}

size_t TBudgetTree::Reset()
{
    Clear();
    TBudgetItem root;
    root.text = kRootText;
    items_.push_back(std::move(root));
    return 0;
}

void TBudgetTree::Replace(TBudgetTree&& built)
{
    items_ = std::move(built.items_);
    built.Clear();
    ++generation_;
}

size_t TBudgetTree::Add(size_t parent, std::unique_ptr<Tworkdata> record, int64_t level)
{
    TBudgetItem item;
    item.text = record ? record->name : std::string();
    item.parent = parent;
    item.row = items_[parent].children.size();
    item.record = std::move(record);
    item.level = level;
    const size_t i = items_.size();
    items_.push_back(std::move(item));
    items_[parent].children.push_back(i);
    return i;
}

IBudgetProgress& NoBudgetProgress()
{
    static TNoProgress none;
    return none;
}

// ---- the importer ----

bool TYusuanDbf::IsExchangeFile() const
{
    return std::filesystem::path(budgetFile).filename() == kExchangeFileName;
}

std::unique_ptr<IDbTable> TYusuanDbf::OpenBudgetTable() const
{
    std::error_code ec;
    if (budgetFile.empty() || !std::filesystem::is_regular_file(budgetFile, ec)) return nullptr;
    // The table is read where it is, read only and whole: no copy is written
    // beside it.
    return DatabaseProvider().OpenDbaseTable(budgetFile);
}

std::string InvertBytes(const std::string& text)
{
    std::string out = text;
    for (char& c : out) c = char(~static_cast<unsigned char>(c));
    return out;
}

std::vector<Trecsource> MergeResources(const std::vector<Trecsource>& a,
                                       const std::vector<Trecsource>& b)
{
    TResourceMerge m;
    m.Assign(a);
    m.Merge(b);
    return m.Take();
}

std::string BudgetKindOfLetter(const std::string& code)
{
    if (code == "A") return "人力资源";
    if (code == "B") return "材料资源";
    if (code == "C") return "机具资源";
    return {};
}

std::string BudgetKindOfNumber(int64_t code)
{
    switch (code) {
    case 1: return "人力资源";
    case 2: return "材料资源";
    case 3: return "机具资源";
    default: return {};
    }
}

TBudgetLoad LoadBudgetTable(const IDbTable* table, TBudgetTree& tree, IBudgetProgress& progress)
{
    if (!table) return TBudgetLoad::Refused;
    const std::optional<TExchangeFields> f = ExchangeFields(*table);
    if (!f) {
        ShowHint(kCannotRead);
        return TBudgetLoad::Failed;
    }
    TBudgetTree built;
    size_t parent = built.Reset();
    const size_t n = table->RowCount();
    progress.Start(n);
    for (size_t r = 0; r < n; ++r) {
        const std::string kind = table->Bytes(r, f->kind);
        const int64_t level = LevelOf(kind);
        if (level >= 0) {
            if (level > 0)
                while (built.Item(parent).level >= level) parent = built.Item(parent).parent;
            auto record = ExchangeItem(*table, *f, r, kind);
            // The rows up to the next item row are this item's resources.
            for (size_t s = r + 1; s < n; ++s) {
                const std::string k = table->Bytes(s, f->kind);
                if (LevelOf(k) >= 0) break;
                record->resources.push_back(ExchangeResource(*table, *f, s, k));
            }
            const size_t item = built.Add(parent, std::move(record), level);
            if (level > 0) parent = item;
        }
        if (!progress.Advance()) {
            progress.Finish();
            return TBudgetLoad::Cancelled;
        }
    }
    tree.Replace(std::move(built));
    progress.Finish();
    ShowHint(kReadDone);
    return TBudgetLoad::Done;
}

TBudgetLoad LoadBudgetDatabase(IDatabaseProvider& provider, const std::string& path,
                               TBudgetTree& tree, IBudgetProgress& progress)
{
    auto fail = [] {
        ShowHint(kCannotRead);
        return TBudgetLoad::Failed;
    };
    const std::unique_ptr<IDatabase> db = provider.OpenDatabase(path);
    if (!db) return fail();
    const std::unique_ptr<IDbTable> bill = db->OpenTable(kBillTable);
    const std::unique_ptr<IDbTable> use = db->OpenTable(kUseTable);
    const std::unique_ptr<IDbTable> prices = db->OpenTable(kPriceTable);
    if (!bill || !use || !prices) return fail();

    const auto fid = FindField(*bill, "FID"), dm = FindField(*bill, "DM"),
               xmm = FindField(*bill, "XMM"), dw = FindField(*bill, "DW"),
               sl = FindField(*bill, "SL");
    if (!fid || !dm || !xmm || !dw || !sl) return fail();
    const auto useDm = FindField(*use, "DM"), useCode = FindField(*use, "CLH"),
               useAmount = FindField(*use, "HJXHL");
    const auto priceCode = FindField(*prices, "CLH"), priceName = FindField(*prices, "CLM"),
               priceUnit = FindField(*prices, "DW"), price = FindField(*prices, "DJ");
    // Fields the reading needs from the other two tables are as much a
    // reading error as the bill's.
    if (!useDm || !useCode || !useAmount || !priceCode || !priceName || !priceUnit || !price)
        return fail();

    const TBudgetIndex index(*bill, {*fid, *dm, *xmm, *dw, *sl}, *use,
                             {*useDm, *useCode, *useAmount, FindField(*use, "GLJZC")}, *prices,
                             {*priceCode, *priceName, *priceUnit, *price, FindField(*prices, "GLJZC")});

    TBudgetTree built;
    const size_t root = built.Reset();
    TReadLimits limits(bill->RowCount(), use->RowCount());
    progress.Start(bill->RowCount());
    for (size_t row : index.Order()) {
        if (index.Fid(row) == 0) {
            const size_t item = built.Add(root, index.Record(row));
            TWalk walk = TWalk::Error;
            if (limits.Count(1, built.Record(item).resources.size()))
                walk = ReadChildren(index, built, item, index.Dm(row), progress, limits);
            if (walk == TWalk::Cancelled) {
                progress.Finish();
                return TBudgetLoad::Cancelled;
            }
            if (walk == TWalk::Error) {
                // The tree as far as it was built, as after any error in the middle of reading.
                tree.Replace(std::move(built));
                progress.Finish();
                return fail();
            }
        }
        if (!progress.Advance()) {
            progress.Finish();
            return TBudgetLoad::Cancelled;
        }
    }
    tree.Replace(std::move(built));
    progress.Finish();
    ShowHint(kReadDone);
    return TBudgetLoad::Done;
}

// ---- the highlighted item ----

bool TBudgetHighlight::Valid() const
{
    return tree_ && tree_->Generation() == generation_ && item_ < tree_->Size();
}

void TBudgetHighlight::Set(const TBudgetTree* tree, size_t item)
{
    const TBudgetTree* oldTree = tree_;
    const size_t oldItem = item_;
    tree_ = tree;
    item_ = item;
    generation_ = tree ? tree->Generation() : 0;
    if (changed) changed(oldTree, oldItem);
}

void TBudgetHighlight::Highlight(const TBudgetTree& tree, size_t item)
{
    if (item >= tree.Size()) return;
    Set(&tree, item);
}

bool TBudgetHighlight::IsHighlighted(const TBudgetTree& tree, size_t item) const
{
    return Valid() && tree_ == &tree && item_ == item;
}

void TBudgetHighlight::Forget(const TBudgetTree& tree)
{
    if (tree_ == &tree) Set(nullptr, TBudgetTree::kNone);
}

std::optional<Tworkdata> TBudgetHighlight::HighlightedItem() const
{
    if (!Valid() || !tree_->Item(item_).record) return std::nullopt;
    return *tree_->Item(item_).record;
}

void TBudgetHighlight::ReleaseHighlight()
{
    if (tree_) Set(nullptr, TBudgetTree::kNone);
}
