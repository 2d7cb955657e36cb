#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "drawing/Timeaxis.h"

class Tpertgra;
class Tvertex;
class Tedge;
class Tworkdata;

// Flow lines: a chain of works repeated end to end (sections) and on rows of
// their own (layers), each work of a layer tied by a dummy to the same work
// of the layer before, so that it cannot start before that one finished.

// The network is one simple path of real works: every node with leaving
// works has exactly one, which is no dummy, milestone or auxiliary work and
// no segment followed by another, and starts at no joint; at most one start
// and one end node. False for a network without nodes.
bool IsFlowLineChain(const Tpertgra& net);

// The works ordered by start: a work moves ahead of the one before it only
// when its start is smaller by more than 1e-8, so equal starts keep their
// order.
std::vector<Tedge*> OrderByStart(std::vector<Tedge*> works);

// Every work's name gets the suffix.
void AppendToNames(const std::vector<Tedge*>& works, const std::string& suffix);

// The network operations of a flow line. They keep an index of the works
// on each row, so the row tests of one generation never scan the whole plan;
// every row change of a work made while one lives must go through it.
class TFlowLine {
public:
    explicit TFlowLine(Tpertgra& net);

    // A copy of the template network attached at the node: the copy's start
    // nodes are merged into it, the copies placed from its time, numbered
    // after the plan's works and laid on one row `row`. The copies, ordered
    // by start.
    std::vector<Tedge*> AppendChainCopy(Tvertex* attach, int32_t row, const Tpertgra& templ);
    // Flattens the works onto the one row `row`, pushing down whatever lies
    // on the rows they come to over their span.
    void PlaceChainOnRow(const std::vector<Tedge*>& works, int32_t row);
    // Moves the works on row r down one row; where a work on r (other than
    // the excepted one) would lie over a work on r + 1, row r + 1 is pushed
    // down first, and so on down the rows.
    void PushRowDown(int32_t r, const Tedge* excepted);
    // A new layer copying the template, starting where the previous layer's
    // first work ends, on row `row`; its inner works wait for the works of
    // the previous layer by dummies, and the last works are joined by a
    // node merge. notLast: every new work but the last is followed by a
    // dummy, so that the next layer can wait for its finish alone.
    std::vector<Tedge*> AddFlowLayer(const std::vector<Tedge*>& previous,
                                     const std::vector<Tedge*>& templ, int32_t row, bool notLast);
    // The work now ends at a new node at its finish, from which a new work
    // with the data leads to the old end node, on the work's row.
    Tedge* InsertDummyAfter(Tedge* work, const Tworkdata& data);

    // Another work than `except` lies on the row over the span [t1, t2] of
    // working time (touching does not count), as the editing occupancy test.
    bool Occupied(int32_t row, double t1, double t2, const Tedge* except) const;

private:
    // A work's line as the row tests see it: the drawn x of its two node
    // times, with the nodes and times they were taken from.
    struct TSpan {
        const Tedge* work;
        const Tvertex* from;
        const Tvertex* to;
        float fromTime, toTime;
        double x1, x2;
    };
    // A listed work, with whether it moves its nodes (no dummy, no
    // milestone), read once: kinds stay as they are while a flow line is made.
    struct TListed {
        Tedge* work;
        bool movesNodes;
    };
    // The pair of lines, by their places in the two rows' lines, that last
    // showed a row lying over the next.
    struct TPairHint {
        size_t upper = SIZE_MAX, lower = SIZE_MAX;
        const Tedge* upperWork = nullptr;
        const Tedge* lowerWork = nullptr;
    };
    // The works listed for a row. A work that left the row stays listed
    // (and one that came back may be listed twice) until the row is read in
    // full; `changed` says whether that reading has anything to drop.
    // `spans` holds the lines of the row's works sorted by their left end,
    // `reach` the largest right end up to each and `reachAt` the line that
    // has it; they are built when the row's works change and measured again
    // against the node times when a push needs the row's own answer.
    struct TRowList {
        std::vector<TListed> works;
        bool changed = false;
        bool built = false;
        uint64_t checkedAt = 0;
        std::vector<TSpan> spans;
        std::vector<double> reach;
        std::vector<size_t> reachAt;
        // Works that joined since the lines were built, not measured yet.
        std::vector<const Tedge*> joined;
        TPairHint hint;
        // Where in `works` the occupancy test last found its answer.
        mutable size_t lastOccupier = 0;
    };

    void SetRow(Tedge* w, int32_t row);
    void Index(Tedge* w);
    // The works on row r (listed in `row`), each once: the index drops
    // what has left the row.
    std::vector<TListed>& Row(TRowList& row, int32_t r);
    // Row r with its lines; `current`: measured against the node times in
    // this push (lines left from an earlier push may be out of date).
    const TRowList& Lines(TRowList& row, int32_t r, bool current);
    // The running largest right end of the row's sorted lines.
    static void Reach(TRowList& row);
    // 1 when a line of upper other than the excepted work's lies over a line
    // of lower and both still hold, 0 when none does, -1 when the pair found
    // rests on a line out of date.
    static int32_t Overlap(TRowList& upper, const TRowList& lower, const Tedge* excepted);
    // Some work on row r (listed in `up`) other than the excepted one lies
    // over a work on r + 1 (listed in `down`).
    bool RowLiesOverNext(TRowList& up, TRowList& down, int32_t r, const Tedge* excepted);
    double XOf(double t) const;
    // The rows below those that a layer's dummies can reach are held still
    // while its dummies are placed (see the .cpp): Freeze takes them out of
    // the index when that is safe, Settle gives them their rows back.
    void Freeze(const std::vector<Tedge*>& previous, const std::vector<Tedge*>& fresh);
    void Settle();
    // The frozen rows that may have changed still each lie over the next.
    bool ReachesThroughFrozen(const Tedge* excepted);
    bool InFrozen(int32_t r) const { return !frozen_.empty() && r >= frozenTop_; }

    Tpertgra& net_;
    TTimeAxis axis_;
    std::unordered_map<int32_t, TRowList> rows_;
    // Counts the pushes: a row's lines measured again in a push hold for the
    // rest of it, as nothing moves in time while a push runs.
    uint64_t push_ = 0;
    // Scratch of the row reads and of the walk of a push, kept between calls.
    std::vector<const Tedge*> sorted_;
    std::vector<TRowList*> walk_;
    // The frozen rows, top first: frozen_[i] now lies on row frozenTop_ + i,
    // while its works other than the live ones still carry the row they had
    // when frozen, smaller by frozenShift_ (the pushes that went through
    // them since).
    std::vector<TRowList> frozen_;
    int32_t frozenTop_ = 0;
    int32_t frozenShift_ = 0;
    // Per frozen row, in list order, the real works that still move with
    // every push: they share nodes with works off the frozen rows or with
    // the layers.
    std::vector<std::vector<Tedge*>> live_;
    std::unordered_set<const Tedge*> liveSet_;
    // The frozen rows holding a work at a node whose time may move: their
    // row tests are asked again at every push.
    std::vector<size_t> timedRows_;
};

// The working state of the dialog "参数设置" of the flow-line tool. The
// dialog window binds its fields to the members of the same names.
class TLiushuiset {
public:
    static constexpr const char* kCaption = "参数设置";

    Tpertgra* network = nullptr;
    std::string liushuicengnumedit = "9";   // layers
    std::string liushuiduannumedit = "1";   // sections
    bool chkcengduanname = true;            // 加入层段名
    int32_t liushuifxrgp = 1;               // 0 向上, 1 向下

    explicit TLiushuiset(Tpertgra* net) : network(net) {}

    // The checks of 确定: false (the dialog stays) for a selection of one
    // work or none, a selection that is no chain ("不能生成流水！") and counts
    // that are not whole numbers ("请输入正整数！"). Changes nothing.
    bool Check();
    // 确定: the checks, then the flow line generated from the selected chain;
    // true when generated.
    bool Confirm();
};

// The generation itself: S sections, L layers, with the layer and section
// numbers appended to the names when `names`, new layers above (up) or below
// the first. The selection is cleared, the plan recalculated and laid out.
void GenerateFlowLine(Tpertgra& net, const std::vector<Tedge*>& chain, int32_t layers,
                      int32_t sections, bool names, bool up);

// Shows "参数设置" for the flow-line tool: the desktop program binds the real
// dialog, tests their own. Show is modal and answers true for 确定.
class ILiushuiDialog {
public:
    virtual ~ILiushuiDialog() = default;
    virtual bool Show(TLiushuiset& state) = 0;
};

ILiushuiDialog& LiushuiDialog();
// Binds the dialog (not owned); null restores the one that cancels at once.
void SetLiushuiDialog(ILiushuiDialog* dialog);
