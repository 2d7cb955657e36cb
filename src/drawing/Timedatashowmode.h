#pragma once
#include <cstdint>
#include <vector>

class TPrtWriter;
class TPrtReader;
class Tedge;

// The works' time-parameter tables as the hit test last measured them, one
// entry per work in the order the works are stored, so that a pointer move
// compares rectangles instead of measuring texts. The layout forgets them;
// the hit test measures again a work that is not the one its entry names
// (the plan changed without a layout) or whose table was dragged since.
// Copies start empty: the tables belong to one network's layout.
class TShownTables {
public:
    struct TEntry {
        const Tedge* work = nullptr;   // compared only, never followed
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        int32_t labelDx = 0, labelDy = 0;
        bool shown = false;
        bool critical = false;
    };
    std::vector<TEntry> entries;
    const void* canvas = nullptr;   // the canvas the texts were measured on

    TShownTables() = default;
    TShownTables(const TShownTables&) {}
    TShownTables& operator=(const TShownTables&)
    {
        Forget();
        return *this;
    }
    void Forget()
    {
        entries.clear();
        canvas = nullptr;
    }
};

// Which time parameters the works' labels show: 14 flags, stored one byte each.
class TTimeDataShowMode {
public:
    static constexpr int kCount = 14;

    bool showES = true;
    bool showEF = true;
    bool showLS = true;
    bool showLF = true;
    bool showTF = true;
    bool showFF = true;
    bool connectLine = true;       // line from the work to its label
    bool nonCriticalOnly = false;  // labels only on non-critical works
    bool reserved[6] = {true, true, true, false, false, false};
    // Not a setting: neither stored nor compared.
    mutable TShownTables shownTables;

    // Flag i in stored order (0 ES, 1 EF, 2 LS, 3 LF, 4 TF, 5 FF, 6, 7, 8..13 reserved).
    bool Get(int i) const;
    void Set(int i, bool v);

    bool operator==(const TTimeDataShowMode& o) const;

    // int32 2, then the 14 bytes; a version below 2 leaves the flags as they are.
    void Write(TPrtWriter& w) const;
    void Read(TPrtReader& r);
    // Old files hold only the first 8 bytes, without version.
    void ReadOld(TPrtReader& r, double version);
};
