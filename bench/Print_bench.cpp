// Printing a whole plan to the PDF file printer, every page (target: a
// 10,000-work plan under 3 s and under 500 MB peak memory), the preview's
// render and its drawing of a page that scrolls into view (target: under
// 100 ms at 10,000 works), and the PNG picture of a whole plan (target: a
// 10,000-work plan under 4 s and under 150 MB peak memory).
#include <benchmark/benchmark.h>

#include "Benchsupport.h"

#include <QGuiApplication>
#include <QImage>
#include <sys/resource.h>
#include <unistd.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "drawing/Displaycommands.h"
#include "drawing/Displaysettings.h"
#include "drawing/Pertdraw.h"
#include "drawing/Pertdrawmode.h"
#include "editing/Relayout.h"
#include "model/Pertgra.h"
#include "platform/qt/Qtcanvas.h"
#include "platform/qt/Qtprinter.h"
#include "shell/Pictureexportfm.h"
#include "shell/Printnetwork.h"
#include "support/Plangen.h"

namespace {

Tpertgra& PrintPlan(int32_t works)
{
    SilenceMessages();
    static std::map<int32_t, std::unique_ptr<Tpertgra>> plans;
    auto& p = plans[works];
    if (!p) {
        TPlanShape shape;
        shape.works = works;
        shape.seed = 7;
        shape.startNodes = 20;
        p = GeneratePlan(shape);
        p->showFrame = true;
        LayoutNetwork(*p, 1, 1);
    }
    return *p;
}

double PeakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// A line of /proc/self/status in MB (VmRSS: resident now, VmHWM: the peak
// since the last ResetPeak).
double StatusMegabytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string name;
    while (in >> name) {
        if (name == key) {
            long kb = 0;
            in >> kb;
            return double(kb) / 1024.0;
        }
        in.ignore(1 << 10, '\n');
    }
    return 0;
}

// Gives freed heap back and starts a new peak from the current size.
void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_PrintAllPagesToPdf(benchmark::State& state)
{
    EnsureBenchGui();
    Tpertgra& net = PrintPlan(int32_t(state.range(0)));
    const std::string path = "/tmp/arrowplan-bench-" + std::to_string(getpid()) + ".pdf";
    int32_t pages = 0;
    for (auto _ : state) {
        TQtPrinter printer(path);
        ApplyPaper(printer, net.displaySettings.paperSize, net.displaySettings.orientation);
        const TPrintGeometry g = PrintGeometry(net, printer);
        pages = g.Pages();
        if (!PrintPages(net, printer, 1, pages)) state.SkipWithError("printing failed");
    }
    unlink(path.c_str());
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PrintAllPagesToPdf)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The preview's pages at 100 %: one render draws the pass once (what every
// tool of the preview and every change of scale costs), then a page that
// scrolls into view is played from it (the target: under 100 ms at 10,000
// works). The whole pass drawn under one page's clip is measured beside it.
struct TPreviewPass {
    TSheet sheet;
    QImage metricsImage{16, 16, QImage::Format_RGB32};
    TQtCanvas metrics{&metricsImage};
    std::unique_ptr<TSheetDrawing> drawing;

    explicit TPreviewPass(Tpertgra& net)
    {
        TQtPrinter printer(std::string("/tmp/unused.pdf"));
        ApplyPaper(printer, net.displaySettings.paperSize, net.displaySettings.orientation);
        sheet = PreviewSheet(PrintGeometry(net, printer), 1.0);
        drawing = std::make_unique<TSheetDrawing>(net, metrics, sheet, 1, sheet.across * sheet.down);
        LoadPalette(net, dkScreen);
    }
};

void BM_PreviewRerender(benchmark::State& state)
{
    EnsureBenchGui();
    Tpertgra& net = PrintPlan(int32_t(state.range(0)));
    size_t primitives = 0;
    int32_t pages = 0;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const double before = StatusMegabytes("VmRSS:");
        state.ResumeTiming();
        const TPreviewPass pass(net);
        primitives = pass.drawing->Primitives();
        pages = pass.sheet.across * pass.sheet.down;
        held = std::max(held, StatusMegabytes("VmHWM:") - before);
    }
    state.counters["pages"] = pages;
    state.counters["primitives"] = double(primitives);
    // What the preview holds while it is open: the pass and its page index.
    state.counters["pass_MB"] = held;
}
BENCHMARK(BM_PreviewRerender)->Arg(10000)->Unit(benchmark::kMillisecond);

// A page in the middle of the plan, played as the preview plays it.
void BM_PreviewPageIntoView(benchmark::State& state)
{
    EnsureBenchGui();
    Tpertgra& net = PrintPlan(int32_t(state.range(0)));
    const TPreviewPass pass(net);
    const TSheet& sheet = pass.sheet;
    const int32_t page = (sheet.down / 2) * sheet.across + sheet.across / 2 + 1;
    for (auto _ : state) {
        QImage image(int(sheet.width), int(sheet.height), QImage::Format_RGB32);
        image.fill(Qt::white);
        TQtCanvas canvas(&image);
        pass.drawing->Draw(canvas, page);
    }
    state.counters["pages"] = sheet.across * sheet.down;
    state.counters["primitives"] = double(pass.drawing->PrimitivesOf(page));
}
BENCHMARK(BM_PreviewPageIntoView)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same page drawn by the whole pass under the page's clip.
void BM_PreviewPageWholePass(benchmark::State& state)
{
    EnsureBenchGui();
    Tpertgra& net = PrintPlan(int32_t(state.range(0)));
    TQtPrinter printer(std::string("/tmp/unused.pdf"));
    ApplyPaper(printer, net.displaySettings.paperSize, net.displaySettings.orientation);
    const TSheet sheet = PreviewSheet(PrintGeometry(net, printer), 1.0);
    QImage image(int(sheet.width), int(sheet.height), QImage::Format_RGB32);
    for (auto _ : state) {
        TQtCanvas canvas(&image);
        DrawSheet(net, canvas, sheet, sheet.across / 2, sheet.down / 2);
    }
    LoadPalette(net, dkScreen);
    state.counters["pages"] = sheet.across * sheet.down;
}
BENCHMARK(BM_PreviewPageWholePass)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole plan as a PNG picture at 100 %. peak_MB is the highest resident
// growth of the process during the export (what the export itself takes),
// process_peak_MB the highest resident size of the whole process then (the
// network, Qt and whatever earlier benchmarks of the run keep included).
// A plan of 80 parallel chains (no forks), a frame around it: a long, low
// drawing as construction plans are, 29,596 x 4,395 pixels at 10,000 works.
Tpertgra& LongPlan(int32_t works)
{
    SilenceMessages();
    static std::map<int32_t, std::unique_ptr<Tpertgra>> plans;
    auto& p = plans[works];
    if (!p) {
        TPlanShape shape;
        shape.works = works;
        shape.seed = 7;
        shape.startNodes = 80;
        shape.forkShare = 0;
        p = GeneratePlan(shape);
        p->showFrame = true;
        LayoutNetwork(*p, 1, 1);
    }
    return *p;
}

void BM_ExportPng(benchmark::State& state)
{
    EnsureBenchGui();
    Tpertgra& net = LongPlan(int32_t(state.range(0)));
    const std::string path = "/tmp/arrowplan-bench-" + std::to_string(getpid()) + ".png";
    double peak = 0;
    double processPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const double before = StatusMegabytes("VmRSS:");
        state.ResumeTiming();
        std::string problem;
        if (!ExportPicture(net, path, TPicturePalette::Print, 1.0, &problem)) {
            state.SkipWithError(problem.c_str());
            break;
        }
        const double high = StatusMegabytes("VmHWM:");
        peak = std::max(peak, high - before);
        processPeak = std::max(processPeak, high);
    }
    const TCanvasSize size = DrawingSize(net);
    state.counters["width"] = size.cx;
    state.counters["height"] = size.cy;
    state.counters["peak_MB"] = peak;
    state.counters["process_peak_MB"] = processPeak;
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
    unlink(path.c_str());
}
BENCHMARK(BM_ExportPng)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}
