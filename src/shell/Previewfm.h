#pragma once
#include <QDialog>
#include <QImage>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "shell/Printnetwork.h"

class QComboBox;
class QScrollArea;
class QToolBar;
class QWidget;
class Tpertgra;
class IPrinter;

// What the preview's tool bar does to the document besides showing pages;
// the main window binds them to its commands (each an undo step).
struct TPreviewActions {
    std::function<void()> print;
    std::function<void()> printerSetup;
    std::function<void(int)> stretch;           // 0 横向伸长, 1 横向压缩, 2 纵向伸长, 3 纵向压缩
    std::function<void()> settings;             // 图形属性
    std::function<void()> printSettings;        // 打印比例及边距
    std::function<void(bool enlarge)> ratio;    // 放大打印 / 缩小打印
};

// The print preview "预览": the pages the printer would print, side by side
// with 10-pixel gaps and shadows, at a chosen scale. Every render draws the
// pass once, as the print job does, and each page plays only what lies on
// it when it comes into view; a few recently shown pages are kept.
class Tpreviewfm : public QDialog {
public:
    Tpreviewfm(Tpertgra& net, IPrinter& printer, TPreviewActions actions,
               QWidget* parent = nullptr);
    ~Tpreviewfm() override;

    // The view scale s (1.0 = 100%); scrolls to the top left and renders again.
    void SetScale(double s);
    double Scale() const { return scale_; }
    // Measures the pages and draws the pass again (after a change of the
    // network or the printer). When nothing can be printed the pages are
    // gone, the reason is shown and stays in the window, and the tool bar
    // still works to put it right.
    void Rerender();
    const TSheet& Sheet() const { return sheet_; }
    // Why there are no pages; empty when there are.
    const std::string& Problem() const { return problem_; }
    // The picture of page (col, row), played when asked for and not kept;
    // the reference holds until the next call.
    const QImage& PageImage(int32_t col, int32_t row);
    // Where page (col, row) stands in the paint box.
    QRect PageRect(int32_t col, int32_t row) const;
    QSize PaintBoxSize() const;
    // The kept page pictures: at most `cacheBudget` bytes of them.
    size_t CachedPages() const { return pages_.size(); }
    size_t CachedBytes() const { return cachedBytes_; }
    static constexpr size_t kPageCacheBytes = size_t(64) << 20;
    size_t cacheBudget = kPageCacheBytes;
    QToolBar* toolBar = nullptr;
    QComboBox* scaleBox = nullptr;
    QWidget* paintBox = nullptr;

private:
    class TPaintBox;
    struct TPass;
    struct TPage {
        int32_t col = 0;
        int32_t row = 0;
        QImage image;
    };
    void Paint(QPainter& p, const QRect& exposed);

    Tpertgra& net_;
    IPrinter& printer_;
    TPreviewActions actions_;
    double scale_ = 1.0;
    TSheet sheet_;
    std::string problem_;
    QScrollArea* scroll_ = nullptr;
    std::unique_ptr<TPass> pass_;
    std::list<TPage> pages_;   // the most recently shown first
    size_t cachedBytes_ = 0;
};

// "打印预览": checks the printer, applies the paper and shows the preview
// modally. False when the printer cannot be used or nothing can be printed.
bool Preview(Tpertgra& net, IPrinter& printer, TPreviewActions actions, QWidget* parent);
