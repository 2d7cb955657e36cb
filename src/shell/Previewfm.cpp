/*
 * Shows, in a modal dialog, the pages a printer would print, laid out as tiles in a scroll area at
 * a chosen view scale. Rerender applies the paper and measures the print geometry. When there is
 * no problem it builds one TPass, whose drawing knows which pages each primitive meets; otherwise
 * it clears the sheet and keeps the reason for display. TPaintBox passes each paint event to
 * Paint, which fills only the tiles touching the exposed area and gets their pictures from
 * PageImage, a most-recently-used list held under cacheBudget bytes. Each tool bar command except
 * 退出 runs its bound action and then renders again.
 */
#include "shell/Previewfm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "drawing/Displaycommands.h"
#include "drawing/Displaysettings.h"
#include "drawing/Pertdrawmode.h"
#include "model/Pertgra.h"
#include "platform/Messagebox.h"
#include "platform/Printer.h"
#include "platform/qt/Qtcanvas.h"

namespace {

// Pixels between neighbouring pages across and down; PageRect and PaintBoxSize both count one gap
// per page.
constexpr int kGap = 10;
// Width of the shadow pen and how far the shadow reaches beyond a page; Paint widens its
// visibility test by this much.
constexpr int kShadow = 4;
// The reason there are no pages is written this wide, this far in.
constexpr int kProblemWidth = 560;
constexpr int kProblemMargin = 20;
// Largest side of one page's picture. A page larger than this (no paper at
// a view scale up to 100% comes near) shows only its top-left part.
constexpr int kMaxPageSide = 8000;

}

// The pass of one render, drawn once for every page: the surface its text
// is measured on (the pages are played onto images of the same kind) and
// the drawing with its index of the pages each primitive meets.
struct Tpreviewfm::TPass {
    // A small image used only to measure text; it must be declared before metrics, and metrics
    // before drawing, because each is built from the one above it.
    QImage metricsImage{16, 16, QImage::Format_RGB32};
    TQtCanvas metrics{&metricsImage};
    TSheetDrawing drawing;

    // The last argument is the page count across*down; PageImage asks for page row*across+col+1,
    // so a 3×2 sheet has pages 1 to 6.
    TPass(Tpertgra& net, const TSheet& sheet)
        : drawing(net, metrics, sheet, 1, sheet.across * sheet.down)
    {
    }
};

class Tpreviewfm::TPaintBox : public QWidget {
public:
    TPaintBox(Tpreviewfm& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    // Paint draws only what the exposed rectangle needs, so scrolling renders just the newly
    // uncovered pages.
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        owner_.Paint(p, e->rect());
    }

private:
    Tpreviewfm& owner_;
};

Tpreviewfm::Tpreviewfm(Tpertgra& net, IPrinter& printer, TPreviewActions actions, QWidget* parent)
    : QDialog(parent), net_(net), printer_(printer), actions_(std::move(actions))
{
    setWindowTitle(QStringLiteral("预览"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    toolBar = new QToolBar(this);
    layout->addWidget(toolBar);
    // Wraps every command so that the preview is rendered again after it runs, since any of them
    // may change the network, paper or printer; a command with no bound action still renders
    // again.
    auto button = [this](const char* caption, std::function<void()> run) {
        QAction* a = toolBar->addAction(QString::fromUtf8(caption));
        connect(a, &QAction::triggered, this, [this, run] {
            if (run) run();
            Rerender();
        });
        return a;
    };
    // Exit goes straight to accept, so it does not render again before the dialog closes.
    connect(toolBar->addAction(QStringLiteral("退出")), &QAction::triggered, this, &QDialog::accept);
    button("打印", [this] { if (actions_.print) actions_.print(); });
    button("打印设置", [this] { if (actions_.printerSetup) actions_.printerSetup(); });
    toolBar->addSeparator();
    const char* stretch[] = {"横向伸长", "横向压缩", "纵向伸长", "纵向压缩"};
    // The index passed to stretch follows the order of the captions, 0 to 3.
    for (int i = 0; i < 4; ++i)
        button(stretch[i], [this, i] { if (actions_.stretch) actions_.stretch(i); });
    toolBar->addSeparator();
    button("图形属性", [this] { if (actions_.settings) actions_.settings(); });
    button("打印比例及边距", [this] { if (actions_.printSettings) actions_.printSettings(); });
    button("放大打印", [this] { if (actions_.ratio) actions_.ratio(true); });
    button("缩小打印", [this] { if (actions_.ratio) actions_.ratio(false); });
    scaleBox = new QComboBox(toolBar);
    // Ten items, 100% down to 10%; item i stands for (100 - 10 i)%, so item 3 is 70% and gives
    // SetScale 0.7.
    for (int p = 100; p >= 10; p -= 10) scaleBox->addItem(QStringLiteral("%1%").arg(p));
    toolBar->addWidget(scaleBox);
    connect(scaleBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { SetScale((100 - 10 * i) / 100.0); });

    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    paintBox = new TPaintBox(*this, scroll_);
    scroll_->setWidget(paintBox);
    layout->addWidget(scroll_, 1);
    resize(1000, 720);
    // The first render sizes the paint box before the dialog is shown.
    Rerender();
}

Tpreviewfm::~Tpreviewfm() = default;

void Tpreviewfm::SetScale(double s)
{
    // Clamped to 0.1–1.0; the nearest item is chosen by rounding, so 0.7 gives index 3, and 0.75
    // gives lround(2.5) = 3, which shows 70% while scale_ stays 0.75.
    scale_ = std::clamp(s, 0.1, 1.0);
    const int index = int(std::lround((1.0 - scale_) * 10));
    if (scaleBox->currentIndex() != index) {
        // Blocking the signal stops the index change from calling SetScale again with the item's
        // rounded scale, which would replace an in-between scale.
        QSignalBlocker block(scaleBox);
        scaleBox->setCurrentIndex(index);
    }
    Rerender();
    // Scrolling back to the top left comes after the resize in Rerender, so the scroll bars
    // already have their new ranges.
    scroll_->horizontalScrollBar()->setValue(0);
    scroll_->verticalScrollBar()->setValue(0);
}

void Tpreviewfm::Rerender()
{
    // Kept pictures and the pass belong to the old sheet and scale, so both are dropped before
    // anything is measured again.
    pages_.clear();
    cachedBytes_ = 0;
    pass_.reset();
    // The paper must be applied to the printer before PrintGeometry measures it.
    ApplyPaper(printer_, net_.displaySettings.paperSize, net_.displaySettings.orientation);
    const TPrintGeometry g = PrintGeometry(net_, printer_);
    problem_ = g.problem;
    if (problem_.empty()) {
        sheet_ = PreviewSheet(g, scale_);
        pass_ = std::make_unique<TPass>(net_, sheet_);
        // The document window keeps showing the screen palette.
        LoadPalette(net_, dkScreen);
    } else {
        sheet_ = TSheet{};
        // Zero pages across and down make Paint draw no tiles and PageImage draw nothing onto a
        // page.
        sheet_.across = sheet_.down = 0;
        ShowWarning(problem_);
    }
    paintBox->resize(PaintBoxSize());
    paintBox->update();
}

QRect Tpreviewfm::PageRect(int32_t col, int32_t row) const
{
    const int w = int(sheet_.width);
    const int h = int(sheet_.height);
    // For a sheet 500 wide, column 2 starts at x = 2 × (500 + 10) = 1020.
    return QRect(col * (w + kGap), row * (h + kGap), w, h);
}

QSize Tpreviewfm::PaintBoxSize() const
{
    if (!problem_.empty()) {
        // Room for the reason, written where the pages would be.
        const QRect r = paintBox->fontMetrics().boundingRect(
            QRect(0, 0, kProblemWidth, 0), Qt::TextWordWrap, QString::fromStdString(problem_));
        // The reason is wrapped to kProblemWidth, and the box adds kProblemMargin on every side,
        // matching where Paint writes it.
        return r.size() + QSize(2 * kProblemMargin, 2 * kProblemMargin);
    }
    // Each page counts its gap, so the last page's shadow (4 pixels) fits inside the trailing
    // 10-pixel gap; the max keeps the box at least 1×1 when there are no pages.
    return QSize(std::max(1, (int(sheet_.width) + kGap) * sheet_.across),
                 std::max(1, (int(sheet_.height) + kGap) * sheet_.down));
}

const QImage& Tpreviewfm::PageImage(int32_t col, int32_t row)
{
    for (auto it = pages_.begin(); it != pages_.end(); ++it) {
        if (it->col != col || it->row != row) continue;
        // A found picture is moved to the front without copying, marking it as the most recently
        // shown.
        pages_.splice(pages_.begin(), pages_, it);
        return pages_.front().image;
    }
    // The picture is clamped to 1..kMaxPageSide on each side, so a zero-sized or huge sheet still
    // gives a valid image.
    const int w = std::clamp(int(sheet_.width), 1, kMaxPageSide);
    const int h = std::clamp(int(sheet_.height), 1, kMaxPageSide);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    // With no pass, or a column or row off the sheet, the page stays blank white.
    if (pass_ && col >= 0 && col < sheet_.across && row >= 0 && row < sheet_.down) {
        TQtCanvas canvas(&image);
        pass_->drawing.Draw(canvas, row * sheet_.across + col + 1);
    }
    const size_t bytes = size_t(image.sizeInBytes());
    // Least recently shown pictures are dropped from the back until the new one fits. A 500×700
    // RGB32 page takes 1,400,000 bytes, so the 64 MiB default keeps 47 of them. A single picture
    // larger than the budget is still kept once the list is empty, so the returned reference may
    // be evicted by the next call.
    while (!pages_.empty() && cachedBytes_ + bytes > cacheBudget) {
        cachedBytes_ -= size_t(pages_.back().image.sizeInBytes());
        pages_.pop_back();
    }
    cachedBytes_ += bytes;
    pages_.push_front(TPage{col, row, std::move(image)});
    return pages_.front().image;
}

void Tpreviewfm::Paint(QPainter& p, const QRect& exposed)
{
    // The dark ground fills the exposed area first, so the gaps between tiles stay dark.
    p.fillRect(exposed, palette().color(QPalette::Dark));
    if (!problem_.empty()) {
        p.setPen(palette().color(QPalette::BrightText));
        p.drawText(QRect(kProblemMargin, kProblemMargin, kProblemWidth, paintBox->height()),
                   Qt::TextWordWrap, QString::fromStdString(problem_));
        return;
    }
    for (int32_t row = 0; row < sheet_.down; ++row) {
        for (int32_t col = 0; col < sheet_.across; ++col) {
            const QRect r = PageRect(col, row);
            // Tiles whose rectangle, shadow included, misses the exposed area are skipped, so
            // their pictures are never drawn or cached.
            if (!r.adjusted(0, 0, kShadow, kShadow).intersects(exposed)) continue;
            // White under the picture covers the part of a page larger than kMaxPageSide that its
            // clamped picture leaves out.
            p.fillRect(r, Qt::white);
            p.drawImage(r.topLeft(), PageImage(col, row));
            p.setPen(QPen(Qt::black, kShadow));
            // Right and bottom shadow lines, each centred kShadow/2 outside the page edge and
            // starting kShadow in from the top or left.
            p.drawLine(r.right() + kShadow / 2, r.top() + kShadow, r.right() + kShadow / 2,
                       r.bottom() + kShadow / 2);
            p.drawLine(r.left() + kShadow, r.bottom() + kShadow / 2, r.right() + kShadow / 2,
                       r.bottom() + kShadow / 2);
        }
    }
}

bool Preview(Tpertgra& net, IPrinter& printer, TPreviewActions actions, QWidget* parent)
{
    // The printer and the geometry are checked here before the dialog exists, so an unusable setup
    // gives a warning and false instead of an empty preview.
    if (!PrinterReady(printer)) return false;
    ApplyPaper(printer, net.displaySettings.paperSize, net.displaySettings.orientation);
    const TPrintGeometry g = PrintGeometry(net, printer);
    if (!g.problem.empty()) {
        ShowWarning(g.problem);
        return false;
    }
    Tpreviewfm window(net, printer, std::move(actions), parent);
    window.exec();
    // Printing the preview may have loaded another palette; the screen palette is loaded again
    // once the dialog closes.
    LoadPalette(net, dkScreen);
    return true;
}
