/*
 * The program's main window: it builds the menus, the toolbars, the vertical tool panel and a row
 * of five pointer panels, then opens, creates, saves, exports and closes plan documents (Tpertfm),
 * each inside a QMdiArea sub-window. Small files load on the user-interface thread; large ones
 * load, compute and lay out on a worker thread behind a progress dialog, and their messages are
 * shown only after the worker ends. Each tool button holds a factory that makes the shared
 * toolCommand for the active document's network, and SetViewMode, ClickTool and DocumentActivated
 * keep the tool panel, the view switches and that command in line with the active document. A
 * closing document goes into closing_ right away, so Documents, ActiveDocument and Cascade skip it
 * before Qt deletes its window. UpdateDocumentState enables or disables document items by
 * comparing their captions with kDocumentItems, and the settings file keeps the recent files and
 * the last folder the dialogs used.
 */
#include "shell/Pertmainfm1.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <mutex>
#include <sys/stat.h>
#include <thread>

#include "drawing/Displaycommands.h"
#include "drawing/Framelayout.h"
#include "drawing/Pertsetfm.h"
#include "drawing/Scalecommands.h"
#include "drawing/Scalesetfm.h"
#include "drawing/Timesetfm.h"
#include "drawing/Vanguardlinesetfm.h"
#include "interchange/Projectxml.h"
#include "interchange/Projectxmlimport.h"
#include "shell/Importreportfm.h"
#include "interchange/Worktablecsv.h"
#include "editing/Addrescmd.h"
#include "editing/Addworkcmd.h"
#include "editing/Autobackup.h"
#include "drawing/Biaozhudraw.h"
#include "editing/Biaozhucmd.h"
#include "editing/Editcmd.h"
#include "editing/Fenduancmd.h"
#include "editing/Liushuicmd.h"
#include "editing/Groupcmds.h"
#include "editing/Importcmd.h"
#include "editing/Paixudialog.h"
#include "editing/Pertfm1.h"
#include "editing/Relayout.h"
#include "entry/Createpertinffm.h"
#include "file/Projectfile.h"
#include "editing/Paixudialog.h"
#include "gantt/Gantt.h"
#include "resources/Tresyongliangfm.h"
#include "model/Pertgra.h"
#include "platform/Filedialogs.h"
#include "platform/Filetypes.h"
#include "platform/Helpviewer.h"
#include "platform/Inifile.h"
#include "platform/Messagebox.h"
#include "platform/qt/Qtprinter.h"
#include "platform/qt/Qttimer.h"
#include "shell/Fengmianfm.h"
#include "shell/Pictureexportfm.h"
#include "shell/Previewfm.h"
#include "shell/Printnetwork.h"
#include "shell/Startup.h"

namespace {

// A caption and a pattern joined by '|' for FileDialogs; ExportActive passes several such pairs in
// one string.
constexpr const char* kProjectFilter = "prt|*.prt";
// Minimum pixel widths of the five pointer panels, indexed like kPointerPanelSamples;
// BuildStatusBars uses whichever is larger, this width or the width of the sample text.
constexpr std::array<int, 5> kPointerPanelWidths{300, 120, 120, 120, 120};
// The longest texts the panels usually show; a panel is at least as wide.
constexpr std::array<const char*, 5> kPointerPanelSamples{
    "当前工作:", "当前时间:2000-12-31", "开工时间:2000-12-31", "结束时间:2000-12-31", "总工期:99999天"};

// Menu items and buttons that act on the active document: without one they
// are disabled.
constexpr const char* kDocumentItems[] = {
    "保存", "另存为", "存为其它图片格式", "打印设置", "打印预览", "打印", "预览", "关闭",
    "撤消", "恢复", "复制", "横向伸长", "横向压缩", "纵向伸长", "纵向压缩",
    "属性设置", "时标开关", "休息日设置", "标尺比例设置", "前锋线设置", "显示网络图",
    "显示横道图", "显示资源图", "设置默认值", "资源统计", "缩小", "1：1", "放大", "标尺", "设置",
    "横道图", "网络图", "导入", "时差", "分段", "流水", "层叠", "水平", "垂直", "全部最小化", "垂直平铺", "水平平铺",
    "工作表 (CSV)…", "项目交换 XML…"};

// The settings file remembers where the open and save dialogs were last.
constexpr const char* kFolderSection = "folders";
// Key under kFolderSection: the constructor reads it into lastFolder_, and RememberFolder writes
// it back only when the folder changes.
constexpr const char* kLastFolderKey = "last";

// Conversion from a UTF-8 std::string, used for every path and caption shown in the window.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Only '/' counts as a separator: "/a/b/c.prt" gives "c.prt", and a path with no slash comes back
// whole.
std::string FileNamePart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/a/b/c.prt" gives "/a/b"; both "c.prt" and "/c.prt" give an empty string, which IsFolder
// rejects, so the callers fall back to DialogFolder.
std::string FolderPart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// True only for a directory that exists; the empty path is turned away before stat is called.
bool IsFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Every item of a menu and of its sub-menus.
void CollectItems(const QList<QAction*>& actions, std::vector<QAction*>& out)
{
    // Goes down into sub-menus, such as 导出, and collects only their leaf items; the sub-menu
    // entries themselves and separators are left out.
    for (QAction* a : actions) {
        if (a->menu()) CollectItems(a->menu()->actions(), out);
        else if (!a->isSeparator()) out.push_back(a);
    }
}

// Returns -1 when stat fails, so Load takes a missing or unreadable file down the direct path,
// where LoadProject reports the failure.
int64_t FileSize(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

// Holds the messages of a load on a worker thread; they are shown on the
// user-interface thread once the load is done. A load only reports, so
// every message takes its first answer.
class TDeferredMessages : public IMessageService {
public:
    // Runs on the worker thread, so the mutex guards held_. Nobody can answer during a load, so an
    // Ok-only message returns Ok and any other button set returns Yes.
    TMsgAnswer Show(const std::string& text, const std::string& caption, TMsgIcon icon,
                    TMsgButtons buttons) override
    {
        std::lock_guard<std::mutex> lock(m_);
        held_.push_back({text, caption, icon, buttons});
        return buttons == TMsgButtons::Ok ? TMsgAnswer::Ok : TMsgAnswer::Yes;
    }
    // Called only after the worker has joined, so no lock is taken here; messages come out in the
    // order they were held, and clearing the list makes a second replay show nothing.
    void Replay(IMessageService& to)
    {
        for (const auto& h : held_) to.Show(h.text, h.caption, h.icon, h.buttons);
        held_.clear();
    }

private:
    struct THeld {
        std::string text;
        std::string caption;
        TMsgIcon icon;
        TMsgButtons buttons;
    };
    std::mutex m_;
    std::vector<THeld> held_;
};

}  // namespace

// What Load hands to AddDocument. Only the background path fills snapshot and sets laidOut, so a
// small file arrives with a null snapshot and AddDocument draws it with RefreshView.
struct Tpertmainfm::TLoaded {
    std::unique_ptr<Tpertgra> net;
    std::shared_ptr<const THistoryStep> snapshot;
    bool laidOut = false;
};

// A missing timer factory is replaced by the Qt one, so NewTimer always has a factory to call.
Tpertmainfm::Tpertmainfm(const TProgramFolders& folders, TTimerFactory timers, QWidget* parent)
    : QMainWindow(parent), folders_(folders), backups_(folders.backupDir),
      timers_(timers ? std::move(timers) : TQtTimer::Factory())
{
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdiArea = new QMdiArea(centre);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdiArea);
    setCentralWidget(centre);
    // The order matters: BuildToolBars puts the tools_ actions from BuildActions on the panel, and
    // LoadRecentFiles needs fileMenuWidget and exitAction from BuildMenus.
    BuildActions();
    BuildMenus();
    BuildToolBars();
    BuildStatusBars();
    LoadRecentFiles();
    // Read once at startup; DialogFolder checks it again every time because the folder may have
    // been removed since.
    lastFolder_ = TIniFile(folders_.SettingsFile()).ReadString(kFolderSection, kLastFolderKey, "");
    // Connected after the widgets exist, because DocumentActivated reaches the combo box, the
    // frame switch and the zoom button.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &Tpertmainfm::DocumentActivated);
    // The select tool starts pressed, and ClickTool gives it a command while there is no document,
    // so its factory gets a null network.
    selectbut->setChecked(true);
    ClickTool(selectbut);
    // No document is open yet, so this disables every item in kDocumentItems and every tool
    // button.
    UpdateDocumentState();
    resize(1200, 800);
    // The images of the side panels follow the highlighted budget item.
    treeNode.changed = [this](const TBudgetTree* tree, size_t item) {
        // Each open document is told that the highlighted budget item changed, so that its side
        // panel images follow it.
        for (Tpertfm* d : Documents()) {
            d->BudgetHighlightChanged(tree, item);
            if (treeNode.Tree()) d->BudgetHighlightChanged(treeNode.Tree(), treeNode.ItemIndex());
        }
    };
}

// The handlers are cut first so that deleting the sub-windows below cannot call DocumentActivated,
// the destroyed handlers or treeNode.changed on a window being torn down.
Tpertmainfm::~Tpertmainfm()
{
    // The documents go while this window is still whole: their removal
    // would otherwise reach its handlers half destroyed.
    treeNode.changed = nullptr;
    disconnect(mdiArea, nullptr, this, nullptr);
    // These are the destroyed connections made in DocumentClosed; they are removed before closing_
    // is emptied.
    for (const Tpertfm* d : closing_) disconnect(d, nullptr, this, nullptr);
    closing_.clear();
    // Closed windows whose deletion is still pending go too: their side
    // panels let go of the highlighted item, which is this window's.
    for (QPointer<QMdiSubWindow> w : mdiArea->findChildren<QMdiSubWindow*>()) delete w.data();
    // The tool command goes last, after every network it might refer to.
    toolCommand.reset();
}

// ---- building the window ------------------------------------------------------

void Tpertmainfm::BuildActions()
{
    // Exclusive, so at most one tool is pressed at a time, and checkedAction names the tool whose
    // command is current.
    toolGroup_ = new QActionGroup(this);
    toolGroup_->setExclusive(true);
    // inGantt decides whether the tool stays visible in view kind 0 (SetViewMode hides the others
    // there).
    struct TDef {
        const char* caption;
        int32_t kind;
        bool inGantt;
    };
    // The tool panel from the top. Only the tools whose commands exist get a
    // button; the others come with their commands.
    const TDef defs[] = {{"", ckSelect, true},    {"添加", ckAddWork, true},
                         {"编辑", ckEdit, true}, {"删除", ckDelete, true},
                         {"时差", ckTimedic, true}, {"交换", ckJiaohuan, false},
                         {"替换", ckImport, false}, {"分段", ckFenduan, false},
                         {"流水", ckLiushui, false}, {"分组", ckFenLei, false},
                         {"资源", ckAddRes, false},
                         {"空行", ckKonghang, false}, {"标注", ckCreateBiaozhu, false}};
    // Every entry becomes a checkable action in toolGroup_ with a factory for its command; a
    // factory may return null, which leaves the tool with no command until the view suits it.
    for (const TDef& d : defs) {
        TToolButton t;
        t.kind = d.kind;
        t.inGantt = d.inGantt;
        t.action = new QAction(QString::fromUtf8(d.caption), this);
        t.action->setCheckable(true);
        toolGroup_->addAction(t.action);
        if (d.kind == ckSelect) {
            t.make = [](const Tpertgra* net) { return TSetpertCommand::NewSelectCommand(net); };
            // The select entry has no caption, so it gets a drawn icon: a 24x24 transparent pixmap
            // with a seven-point arrow polygon, plus a 选择 tooltip.
            QPixmap arrow(24, 24);
            arrow.fill(Qt::transparent);
            QPainter p(&arrow);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(Qt::black);
            p.setPen(Qt::black);
            const QPointF shape[] = {{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {19, 14}};
            p.drawPolygon(shape, 7);
            t.action->setIcon(QIcon(arrow));
            t.action->setToolTip(QStringLiteral("选择"));
            selectbut = t.action;
        } else if (d.kind == ckAddWork) {
            t.make = [](const Tpertgra* net) { return TSetpertCommand::NewAddCommand(net); };
            addbut = t.action;
        } else if (d.kind == ckEdit) {
            t.make = [](const Tpertgra* net) { return TSetpertCommand::NewEditCommand(net); };
            editbut = t.action;
        } else if (d.kind == ckDelete) {
            t.make = [](const Tpertgra* net) { return TSetpertCommand::NewDeleteCommand(net); };
            delbut = t.action;
        } else if (d.kind == ckTimedic) {
            t.make = [](const Tpertgra* net) { return TSetpertCommand::NewTimeDiffCommand(net); };
            timedicbut = t.action;
        } else if (d.kind == ckFenduan) {
            // No command without a network or in view kind 0, the view that 显示横道图 selects.
            t.make = [](const Tpertgra* net) -> std::unique_ptr<CPertCommand> {
                if (!net || ViewKind(*net) == 0) return nullptr;
                return std::make_unique<TFenduanCmd>();
            };
            fengebut = t.action;
        } else if (d.kind == ckLiushui) {
            t.make = [](const Tpertgra* net) -> std::unique_ptr<CPertCommand> {
                if (!net || ViewKind(*net) == 0) return nullptr;
                return std::make_unique<Cliushui>();
            };
            liushuibut = t.action;
        } else if (d.kind == ckAddRes) {
            // Only the time-scaled network turns a drag into dates.
            t.make = [](const Tpertgra* net) -> std::unique_ptr<CPertCommand> {
                // Only view kind 1 gives a command, so in any other view this tool has none.
                if (!net || ViewKind(*net) != 1) return nullptr;
                return std::make_unique<TAddResCmd>();
            };
            resbut = t.action;
        } else if (d.kind == ckImport) {
            // clipSource reads clipNetwork when the command asks, not when the tool is pressed, so
            // a 复制 made afterwards is still seen.
            t.make = [this](const Tpertgra*) -> std::unique_ptr<CPertCommand> {
                auto c = std::make_unique<TimportCmd>();
                c->clipSource = [this] { return static_cast<const Tpertgra*>(clipNetwork.get()); };
                return c;
            };
            inbut = t.action;
        } else if (d.kind == ckJiaohuan) {
            t.make = [](const Tpertgra*) { return std::make_unique<TJiaohuanCmd>(); };
            jhbut = t.action;
        } else if (d.kind == ckFenLei) {
            t.make = [](const Tpertgra* net) -> std::unique_ptr<CPertCommand> {
                if (!net || ViewKind(*net) == 0) return nullptr;
                return std::make_unique<TFenLeiCmd>();
            };
            fenzubut = t.action;
        } else if (d.kind == ckKonghang) {
            t.make = [](const Tpertgra*) { return std::make_unique<Ckonghang>(); };
            khbut = t.action;
        } else if (d.kind == ckCreateBiaozhu) {
            t.make = [](const Tpertgra* net) -> std::unique_ptr<CPertCommand> {
                if (!net || !InAnnotationView(*net)) return nullptr;
                return std::make_unique<CCreateBiaozhu>();
            };
            biaozhubut = t.action;
        }
        QAction* a = t.action;
        // The action is captured by value so each connection presses its own tool.
        connect(a, &QAction::triggered, this, [this, a] { ClickTool(a); });
        tools_.push_back(std::move(t));
    }
}

void Tpertmainfm::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
    // Kept as fileMenuWidget so LoadRecentFiles can put the recent files into this menu.
    fileMenuWidget = file;
    file->addAction(QStringLiteral("新建"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                    [this] { NewDocument(); });
    file->addAction(QStringLiteral("打开"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                    &Tpertmainfm::OpenFromDialog);
    file->addAction(QStringLiteral("打开示例文件"), this, &Tpertmainfm::OpenSample);
    file->addAction(QStringLiteral("保存"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                    &Tpertmainfm::SaveActive);
    file->addAction(QStringLiteral("另存为"), this, &Tpertmainfm::SaveActiveAs);
    file->addAction(QStringLiteral("存为其它图片格式"), this, &Tpertmainfm::ExportActive);
    QMenu* exportMenu = file->addMenu(QStringLiteral("导出"));
    exportMenu->addAction(QStringLiteral("工作表 (CSV)…"), this, &Tpertmainfm::ExportCsvActive);
    exportMenu->addAction(QStringLiteral("项目交换 XML…"), this, &Tpertmainfm::ExportXmlActive);
    file->addAction(QStringLiteral("导入项目交换 XML…"), this, &Tpertmainfm::ImportXml);
    file->addSeparator();
    file->addAction(QStringLiteral("打印设置"), this, &Tpertmainfm::PrinterSetupActive);
    file->addAction(QStringLiteral("打印预览"), this, &Tpertmainfm::PreviewActive);
    file->addAction(QStringLiteral("打印"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                    &Tpertmainfm::PrintActive);
    file->addSeparator();
    file->addAction(QStringLiteral("关闭"), this, &Tpertmainfm::CloseActive);
    // exitAction is the anchor: LoadRecentFiles puts the recent files and their separator just
    // above 退出.
    exitAction = file->addAction(QStringLiteral("退出"), this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑"));
    edit->addAction(QStringLiteral("撤消"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                    &Tpertmainfm::UndoActive);
    edit->addAction(QStringLiteral("恢复"), QKeySequence(Qt::CTRL | Qt::Key_Y), this,
                    &Tpertmainfm::RedoActive);
    edit->addAction(QStringLiteral("复制"), QKeySequence(Qt::CTRL | Qt::Key_C), this,
                    &Tpertmainfm::CopyActive);
    edit->addSeparator();
    // The indexes 0 to 3 are the same ones StretchActive switches on: horizontal stretch,
    // horizontal shrink, vertical stretch, vertical shrink.
    edit->addAction(QStringLiteral("横向伸长"), this, [this] { StretchActive(0); });
    edit->addAction(QStringLiteral("横向压缩"), this, [this] { StretchActive(1); });
    edit->addAction(QStringLiteral("纵向伸长"), this, [this] { StretchActive(2); });
    edit->addAction(QStringLiteral("纵向压缩"), this, [this] { StretchActive(3); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("显示设置"));
    view->addAction(QStringLiteral("属性设置"), this, [this] {
        if (Tpertfm* d = ActiveDocument()) OpenDisplaySettings(*d);
    });
    // Checkable, and starts checked; SwitchFrame, DocumentActivated and ShowRestoredState set it
    // again from the network's showFrame.
    frameSwitchAction = view->addAction(QStringLiteral("时标开关"));
    frameSwitchAction->setCheckable(true);
    frameSwitchAction->setChecked(true);
    connect(frameSwitchAction, &QAction::triggered, this, &Tpertmainfm::SwitchFrame);
    view->addAction(QStringLiteral("休息日设置"), this, &Tpertmainfm::RunRestDays);
    view->addAction(QStringLiteral("标尺比例设置"), this, &Tpertmainfm::RunRulerScale);
    view->addAction(QStringLiteral("前锋线设置"), this, &Tpertmainfm::RunProgressLine);
    view->addSeparator();
    // The view kinds given to ShowView: 1 for the network, 0 for the bar chart, 3 for the resource
    // chart.
    showNetworkAction_ = view->addAction(QStringLiteral("显示网络图"), this, [this] { ShowView(1); });
    showGanttAction_ = view->addAction(QStringLiteral("显示横道图"), this, [this] { ShowView(0); });
    showResourceAction_ = view->addAction(QStringLiteral("显示资源图"), this, [this] { ShowView(3); });
    view->addSeparator();
    view->addAction(QStringLiteral("设置默认值"), this, &Tpertmainfm::ResetDefaults);

    QMenu* resources = menuBar()->addMenu(QStringLiteral("资源"));
    resources->addAction(QStringLiteral("资源统计"), this, [this] {
        Tpertfm* d = ActiveDocument();
        if (!d || !d->Network()) return;
        Tresyongliangfm dialog(*d->Network(), this);
        dialog.exec();
    });

    QMenu* window = menuBar()->addMenu(QStringLiteral("窗口"));
    windowMenu = window;
    // The numbered window list is rebuilt every time the menu opens, so it never shows a closed or
    // renamed window.
    connect(window, &QMenu::aboutToShow, this, &Tpertmainfm::FillWindowMenu);
    window->addAction(QStringLiteral("层叠"), this, [this] { Arrange(0); });
    window->addAction(QStringLiteral("水平"), this, [this] { Arrange(1); });
    window->addAction(QStringLiteral("垂直"), this, [this] { Arrange(2); });
    window->addAction(QStringLiteral("全部最小化"), this, [this] { Arrange(3); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助"));
    help->addAction(QStringLiteral("帮助"), this, &Tpertmainfm::ShowHelp);
    help->addAction(QStringLiteral("关于"), this, &Tpertmainfm::ShowAbout);
}

void Tpertmainfm::BuildToolBars()
{
    ToolBar2 = addToolBar(QStringLiteral("常用"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    // The slot is generic, so lambdas and member pointers both work; the hint is used as both the
    // tooltip and the status tip.
    auto button = [this](QToolBar* bar, const char* caption, const char* hint, auto slot) {
        QAction* a = bar->addAction(QString::fromUtf8(caption));
        a->setToolTip(QString::fromUtf8(hint));
        a->setStatusTip(QString::fromUtf8(hint));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    button(ToolBar2, "新建", "新建", [this] { NewDocument(); });
    button(ToolBar2, "打开", "打开", [this] { OpenFromDialog(); });
    button(ToolBar2, "保存", "保存", [this] { SaveActive(); });
    ToolBar2->addSeparator();
    button(ToolBar2, "预览", "预览", [this] { PreviewActive(); });
    button(ToolBar2, "打印", "打印", [this] { PrintActive(); });
    ToolBar2->addSeparator();
    button(ToolBar2, "撤消", "撤消", [this] { UndoActive(); });
    button(ToolBar2, "恢复", "恢复", [this] { RedoActive(); });
    button(ToolBar2, "复制", "复制", [this] { CopyActive(); });
    ToolBar2->addSeparator();
    button(ToolBar2, "缩小", "缩小", [this] { ZoomActive(kZoomStep, false); });
    // Checkable so that it can show whether the zoom is 1:1; SetActualSizeDown and
    // DocumentActivated set its state.
    zoomtbut = button(ToolBar2, "1：1", "正常", [this] { ActualSize(); });
    zoomtbut->setCheckable(true);
    button(ToolBar2, "放大", "放大", [this] { ZoomActive(kZoomStep, true); });
    ToolBar2->addSeparator();
    button(ToolBar2, "垂直平铺", "垂直平铺", [this] { Arrange(2); });
    button(ToolBar2, "层叠", "层叠", [this] { Arrange(0); });
    button(ToolBar2, "水平平铺", "水平平铺", [this] { Arrange(1); });

    tlbEdit = addToolBar(QStringLiteral("编辑"));
    tlbEdit->setObjectName(QStringLiteral("tlbEdit"));
    // Index 1 (选中的边) makes StretchActive limit a stretch to the span of the selection.
    cbbaddxmode = new QComboBox(tlbEdit);
    cbbaddxmode->addItems({QStringLiteral("常规"), QStringLiteral("选中的边")});
    cbbaddxmode->setCurrentIndex(0);
    // Picking a mode moves focus back to the active document's canvas, so keyboard work goes on
    // there.
    connect(cbbaddxmode, &QComboBox::currentIndexChanged, this, [this] {
        if (Tpertfm* d = ActiveDocument()) d->scbox->setFocus();
    });
    tlbEdit->addWidget(cbbaddxmode);
    button(tlbEdit, "横向伸长", "横向伸长(按下Shift键时为粗调)", [this] { StretchActive(0); });
    button(tlbEdit, "横向压缩", "横向压缩(按下Shift键时为粗调)", [this] { StretchActive(1); });
    button(tlbEdit, "纵向伸长", "纵向伸长", [this] { StretchActive(2); });
    button(tlbEdit, "纵向压缩", "纵向压缩", [this] { StretchActive(3); });
    button(tlbEdit, "标尺", "标尺", [this] { SwitchFrame(); });
    button(tlbEdit, "设置", "设置", [this] {
        if (Tpertfm* d = ActiveDocument()) OpenDisplaySettings(*d);
    });
    ganttswbtn = button(tlbEdit, "横道图", "横道图", [this] { SwitchGantt(); });
    // Index 0 is the time-scaled network and index 1 the logical one; ChooseNetworkKind maps them
    // to view kinds 1 and 2. The combo stays disabled until SetViewMode sees a view other than
    // kind 0.
    Cobpert = new QComboBox(tlbEdit);
    Cobpert->setObjectName(QStringLiteral("Cobpert"));
    Cobpert->addItems({QStringLiteral("时标网络图"), QStringLiteral("逻辑网络图")});
    Cobpert->setEnabled(false);
    // activated fires only on a user choice, so the index SetViewMode sets under a QSignalBlocker
    // cannot call ChooseNetworkKind back.
    connect(Cobpert, &QComboBox::activated, this, [this](int i) { ChooseNetworkKind(i); });
    tlbEdit->addWidget(Cobpert);
    worktablebut = button(tlbEdit, "导入", "导入", [this] {
        if (Tpertfm* d = ActiveDocument()) d->ToggleBudgetPanel();
    });
    worktablebut->setObjectName(QStringLiteral("worktablebut"));

    pertPanel = new QToolBar(QStringLiteral("工具"), this);
    pertPanel->setObjectName(QStringLiteral("pertPanel"));
    pertPanel->setOrientation(Qt::Vertical);
    pertPanel->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The tools go on the panel in the order of the table in BuildActions.
    for (const TToolButton& t : tools_) pertPanel->addAction(t.action);
    ganttpanel = new QWidget(pertPanel);
    ganttpanel->setObjectName(QStringLiteral("ganttpanel"));
    auto* pages = new QVBoxLayout(ganttpanel);
    pages->setContentsMargins(0, 8, 0, 0);
    auto pageButton = [this, pages](const char* caption, auto slot) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        auto* b = new QToolButton(ganttpanel);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        pages->addWidget(b);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    lesspagebtn = pageButton("上页", [this] { TurnGanttPage(false); });
    addpagebtn = pageButton("下页", [this] { TurnGanttPage(true); });
    paixubut = pageButton("排序", [this] { SortGantt(); });
    // The paging and sorting buttons share the tool panel but are shown only in view kind 0,
    // through ganttpanelAction_.
    ganttpanelAction_ = pertPanel->addWidget(ganttpanel);
    ganttpanelAction_->setVisible(false);
    addToolBar(Qt::RightToolBarArea, pertPanel);
}

void Tpertmainfm::BuildStatusBars()
{
    // A second status bar inside the central widget, under the MDI area, separate from the main
    // window's statusBar.
    auto* pointerBar = new QStatusBar(centralWidget());
    pointerBar->setSizeGripEnabled(false);
    for (size_t i = 0; i < pointerPanels.size(); ++i) {
        QLabel* panel = new QLabel(pointerBar);
        pointerPanels[i] = panel;
        panel->setFrameShape(QFrame::StyledPanel);
        // Wide enough for its usual text in the font of this screen; a longer
        // text (a long work name) widens the panel as far as there is room.
        const int text = panel->fontMetrics().horizontalAdvance(QString::fromUtf8(kPointerPanelSamples[i]));
        // For example, a sample 200 pixels wide with a 1-pixel frame needs 200 + 2 + 12 = 214,
        // which beats 120, so the panel gets 214.
        panel->setMinimumWidth(std::max(kPointerPanelWidths[i], text + 2 * panel->frameWidth() + 12));
        pointerBar->addWidget(pointerPanels[i]);
    }
    centralWidget()->layout()->addWidget(pointerBar);
    statusBar()->showMessage(QString());
}

// ---- documents ------------------------------------------------------------------

std::unique_ptr<Tpertmainfm::TLoaded> Tpertmainfm::Load(const std::string& path)
{
    // Returns null when LoadProject does not return 1, whichever path is taken.
    auto loaded = std::make_unique<TLoaded>();
    loaded->net = std::make_unique<Tpertgra>();
    // Below the threshold the file loads here and nothing else is done; the document computes and
    // lays itself out through RefreshView.
    if (FileSize(path) < backgroundLoadBytes) {
        if (LoadProject(*loaded->net, path) != 1) return nullptr;
        return loaded;
    }
    // A large plan is read, computed and laid out on a worker thread while
    // the window keeps painting behind a progress window; the network is
    // handed to this thread only when the worker is done with it.
    QProgressDialog progress(QStringLiteral("正在读入：") + Q(FileNamePart(path)), QString(), 0, 0,
                             this);
    progress.setWindowTitle(QString::fromUtf8(kApplicationTitle));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);
    progress.show();
    // While the worker runs, every message goes into deferred instead of a dialog, so the worker
    // never opens a window; the real service comes back before the replay.
    TDeferredMessages deferred;
    IMessageService& shown = Messages();
    SetMessageService(&deferred);
    // The local event loop keeps the window painting, and the application-modal progress dialog
    // keeps the user from acting during the load.
    QEventLoop loop;
    int result = 0;
    // loading_ makes OpenDocument refuse a second load and closeEvent refuse to quit until the
    // worker is done.
    loading_ = true;
    std::thread worker([&] {
        result = LoadProject(*loaded->net, path);
        if (result == 1) {
            loaded->net->Recalculate();
            LayoutNetwork(*loaded->net);
            loaded->snapshot = THistoryStep::Record(*loaded->net);
            loaded->laidOut = true;
        }
        // A queued call, so quit runs on this thread; if the worker finishes before exec starts,
        // the call waits in the queue and ends the loop as soon as exec runs.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    // Joined before anything reads loaded or result, so the network passes to this thread only
    // after the worker has let go of it.
    worker.join();
    loading_ = false;
    SetMessageService(&shown);
    progress.close();
    // Replayed after the progress dialog has closed, so the held messages are not hidden behind
    // it.
    deferred.Replay(shown);
    if (result != 1) return nullptr;
    return loaded;
}

Tpertfm* Tpertmainfm::AddDocument(std::unique_ptr<Tpertgra> net, const std::string& caption,
                                  const std::string& filePath, std::shared_ptr<const THistoryStep> snapshot,
                                  bool laidOut)
{
    // The document widget is owned by its sub-window from here on; the caption and file path are
    // kept apart so a new document can have a caption but no file.
    auto* doc = new Tpertfm(*this, std::move(net), caption, filePath, std::move(snapshot));
    QMdiSubWindow* sub = mdiArea->addSubWindow(doc);
    // Closing the sub-window deletes it and the document; DocumentClosed marks the document as
    // closing until that deletion.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    sub->showMaximized();
    doc->ResizeCanvas();
    // A background load has already laid the network out, so only the picture is drawn; otherwise
    // RefreshView does the full layout.
    if (laidOut) doc->RebuildImage();
    else doc->RefreshView();
    doc->paintbox->update();
    doc->scbox->setFocus();
    // Runs last, once the window is maximized and drawn.
    doc->LoadBudgetAtCreation();
    return doc;
}

// The second parameter is not used, and the caption is the full path.
Tpertfm* Tpertmainfm::OpenDocument(const std::string& path, bool)
{
    // Refused during a background load, because Load runs an event loop that could otherwise start
    // a second one.
    if (path.empty() || loading_) return nullptr;
    std::unique_ptr<TLoaded> loaded = Load(path);
    if (!loaded) return nullptr;
    return AddDocument(std::move(loaded->net), path, path, std::move(loaded->snapshot),
                       loaded->laidOut);
}

Tpertfm* Tpertmainfm::NewDocument()
{
    // Numbered by how many documents are open: with two open the new one is 网络图3.
    const std::string caption = "网络图" + std::to_string(Documents().size() + 1);
    auto net = std::make_unique<Tpertgra>();
    TfmCreatePertInf info(*net, this);
    // If the project information dialog is cancelled, the empty network is dropped and no window
    // is made.
    if (info.Run() != 1) return nullptr;
    // The add tool is pressed first, so a new plan starts with adding works.
    SelectTool(ckAddWork);
    return AddDocument(std::move(net), caption, "", nullptr, false);
}

bool Tpertmainfm::Save(Tpertfm& doc)
{
    Tpertgra* net = doc.Network();
    if (!net) return false;
    // SaveAs runs instead when the network has no file, when the document shows a restored backup
    // (its path is the backup's), or when no path is known.
    if (!net->hasFile || doc.doc.ShowsRestoredBackup() || doc.doc.filePath.empty())
        return SaveAs(doc);
    // Returns SaveProject's result; the recent files and the remembered folder are not touched
    // here.
    return SaveProject(*net, doc.doc.filePath);
}

bool Tpertmainfm::SaveAs(Tpertfm& doc)
{
    Tpertgra* net = doc.Network();
    if (!net) return false;
    // A plan that has a file starts in its folder (a restored one in its
    // plan's), a new one in the folder last used.
    std::string folder = FolderPart(doc.doc.ShowsRestoredBackup() ? net->fileName : doc.doc.filePath);
    if (!IsFolder(folder)) folder = DialogFolder();
    const std::string path = FileDialogs().SaveFile(folder, kProjectFilter, "prt");
    // A cancelled dialog returns false with the document unchanged.
    if (path.empty()) return false;
    // On a failed save the caption, path and restored flag stay as they were.
    if (!SaveProject(*net, path)) return false;
    RememberFolder(path);
    AddRecentFile(path);
    // Once the plan has a file of its own, later Save calls write to it directly instead of asking
    // again.
    doc.doc.restored = false;
    doc.SetCaption(FileNamePart(path));
    doc.doc.filePath = path;
    // As with the registry, a registration that fails does not concern saving.
    FileTypes().RegisterFileType("prt", "prt文件", programPath,
                                 folders_.programDir + "/arrowplan.svg");
    return true;
}

void Tpertmainfm::AddRecentFile(const std::string& path)
{
    // The settings file is opened for each call; fileMenu.Add records the path in it.
    TIniFile ini(folders_.SettingsFile());
    fileMenu.Add(path, ini);
}

void Tpertmainfm::LoadRecentFiles()
{
    TIniFile ini(folders_.SettingsFile());
    fileMenu.Load(ini);
    // With no recent files there is no separator above 退出.
    if (fileMenu.files.empty()) return;
    QAction* before = exitAction;
    fileMenuWidget->insertSeparator(before);
    for (const std::string& f : fileMenu.files) {
        auto* a = new QAction(Q(f), fileMenuWidget);
        connect(a, &QAction::triggered, this, [this, f] {
            // Only a file that opens is recorded again.
            if (OpenDocument(f)) AddRecentFile(f);
        });
        fileMenuWidget->insertAction(before, a);
    }
}

void Tpertmainfm::StartUp(const std::vector<std::string>& files)
{
    // The cover stays on top of everything: it goes before any question, and
    // the questions come over this window.
    if (cover) cover->close();
    // Set here so that event() does not close the cover again on the first activation.
    activatedOnce_ = true;
    raise();
    activateWindow();
    // Each backup TStartup offers to restore opens as a document marked restored, with a recovered
    // caption, and the backup object takes the file over; returning false tells TStartup the open
    // failed.
    TStartup::Run(
        backups_, {},
        [this](const std::string& backup) {
            Tpertfm* d = OpenDocument(backup, false);
            if (!d) return false;
            d->doc.restored = true;
            d->SetCaption(TPertdoc::RecoveredCaption(d->Network()->fileName));
            d->doc.backup->AdoptFile(backup);
            return true;
        },
        [](const std::string&) {});
    // Files opened at startup are not added to the recent list.
    OpenStartFiles(files, true);
}

void Tpertmainfm::OpenStartFiles(const std::vector<std::string>& files, bool fromStart)
{
    // The hand-over separates a budget exchange table from the other files; the budget file is
    // stored in yusuan for the documents to load.
    const TStartup::TBudgetHandOver h =
        TStartup::HandOverBudgetTable(files, QDir::currentPath().toStdString());
    if (!h.budgetFile.empty()) yusuan.budgetFile = h.budgetFile;
    for (const std::string& f : h.files) {
        // Without the plan beside it the exchange table comes with a new
        // document, which loads it as every new window does.
        if (!h.plan.empty() && f == h.plan && !QFileInfo::exists(Q(f))) {
            NewDocument();
            continue;
        }
        if (fromStart) OpenDocument(f, false);
        else if (OpenDocument(f)) AddRecentFile(f);
    }
}

bool Tpertmainfm::AnyDocumentBusy() const
{
    // True when any open document has a side panel still loading.
    for (Tpertfm* d : Documents())
        if (d->doc.busy) return true;
    return false;
}

void Tpertmainfm::OpenHandedOver(const std::vector<std::string>& files)
{
    // Brings the window forward first, even when the files must wait.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // A side panel is loading: the files wait for it to end.
    if (AnyDocumentBusy()) {
        // Files are queued in arrival order; BudgetLoadEnded opens them once no document is busy.
        handedOver_.insert(handedOver_.end(), files.begin(), files.end());
        return;
    }
    OpenStartFiles(files, false);
}

void Tpertmainfm::BudgetLoadEnded()
{
    // Nothing waiting means nothing is scheduled.
    if (handedOver_.empty()) return;
    // After the load's own last steps, outside its call.
    QTimer::singleShot(0, this, [this] {
        // Checked again at run time, because another panel may have started loading or the queue
        // may have been emptied in the meantime.
        if (AnyDocumentBusy() || handedOver_.empty()) return;
        std::vector<std::string> files;
        // The queue is emptied before the opens, so files handed over while these open wait for
        // the next time.
        files.swap(handedOver_);
        OpenStartFiles(files, false);
    });
}

std::vector<Tpertfm*> Tpertmainfm::Documents() const
{
    std::vector<Tpertfm*> docs;
    // Creation order; documents already marked closing are left out, although the area still lists
    // them.
    for (QMdiSubWindow* w : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* d = qobject_cast<Tpertfm*>(w->widget()); d && !closing_.count(d)) docs.push_back(d);
    return docs;
}

Tpertfm* Tpertmainfm::ActiveDocument() const
{
    auto open = [this](QMdiSubWindow* w) -> Tpertfm* {
        auto* d = w ? qobject_cast<Tpertfm*>(w->widget()) : nullptr;
        return d && !closing_.count(d) ? d : nullptr;
    };
    // The active sub-window wins when it holds a document that is not closing.
    if (Tpertfm* d = open(mdiArea->activeSubWindow())) return d;
    const auto list = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Otherwise the most recently activated document that is still open, found by walking the
    // activation history from its end.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (Tpertfm* d = open(*it)) return d;
    return nullptr;
}

void Tpertmainfm::OpenFromDialog()
{
    // Several files may be picked; only the first one's folder is remembered, and each file that
    // opens joins the recent list.
    const std::vector<std::string> files = FileDialogs().OpenFiles(DialogFolder(), kProjectFilter, true);
    if (!files.empty()) RememberFolder(files.front());
    for (const std::string& f : files)
        if (OpenDocument(f)) AddRecentFile(f);
}

std::string Tpertmainfm::DialogFolder() const
{
    // Empty when nothing is remembered or the folder no longer exists, which leaves the choice of
    // folder to the dialog.
    return IsFolder(lastFolder_) ? lastFolder_ : std::string();
}

void Tpertmainfm::RememberFolder(const std::string& path)
{
    const std::string folder = FolderPart(path);
    // A path with no folder part, or the same folder, writes nothing to the settings file.
    if (folder.empty() || folder == lastFolder_) return;
    lastFolder_ = folder;
    TIniFile(folders_.SettingsFile()).WriteString(kFolderSection, kLastFolderKey, folder);
}

void Tpertmainfm::OpenSample()
{
    // Single selection from the samples folder; the samples folder is not remembered as the last
    // folder.
    const std::vector<std::string> files =
        FileDialogs().OpenFiles(folders_.SamplesDir(), kProjectFilter, false);
    if (files.empty()) return;
    // An exception from opening becomes a warning, so a bad sample does not end the program.
    try {
        if (OpenDocument(files.front())) AddRecentFile(files.front());
    } catch (const std::exception&) {
        ShowWarning("不能打开此文件!");
    }
}

void Tpertmainfm::SaveActive()
{
    if (Tpertfm* d = ActiveDocument()) Save(*d);
}

void Tpertmainfm::SaveActiveAs()
{
    if (Tpertfm* d = ActiveDocument()) SaveAs(*d);
}

IPrinter& Tpertmainfm::Printer()
{
    // A printer set from outside wins; otherwise one Qt printer is made the first time and kept
    // for the life of the window.
    if (printer) return *printer;
    if (!ownPrinter_) ownPrinter_ = std::make_unique<TQtPrinter>(this);
    return *ownPrinter_;
}

void Tpertmainfm::PrinterSetupActive()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    // Printer setup goes through ChangeSettings like every other settings change on the network.
    d->ChangeSettings([this, d] { PrinterSetup(*d->Network(), Printer()); });
}

void Tpertmainfm::PrintActive()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    // Printing uses the document's network directly, not a copy.
    PrintNetwork(*d->Network(), Printer());
    // Printing laid the network out in print colours; the screen picture comes back.
    d->RefreshView();
}

void Tpertmainfm::PreviewActive()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    Tpertgra& net = *d->Network();
    TPreviewActions actions;
    // The preview's buttons call back into this window, so printing, setup and stretching there
    // act on the active document.
    actions.print = [this] { PrintActive(); };
    actions.printerSetup = [this] { PrinterSetupActive(); };
    actions.stretch = [this](int which) { StretchActive(which); };
    actions.settings = [this, d] { OpenDisplaySettings(*d); };
    actions.printSettings = [this, d] {
        d->ChangeSettings([this, d] {
            Tpertsetfm dialog(*d->Network(), this);
            dialog.ShowPrintPage();
            dialog.exec();
        });
    };
    // net is held by reference into the document's network.
    actions.ratio = [d, &net](bool enlarge) {
        d->ChangeSettings([&net, enlarge] { enlarge ? EnlargePrint(net) : ShrinkPrint(net); });
    };
    Preview(net, Printer(), std::move(actions), this);
    // Redrawn after the preview, which may have changed print settings or stretched the plan.
    d->RefreshView();
}

void Tpertmainfm::ExportActive()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    // Starts in the document's folder, or the last dialog folder for a plan with no file.
    std::string folder = FolderPart(d->doc.filePath);
    if (!IsFolder(folder)) folder = DialogFolder();
    // The filter string holds five caption and pattern pairs, with png as the default extension.
    const std::string path = FileDialogs().SaveFile(
        folder, "png|*.png|jpg|*.jpg|bmp|*.bmp|svg|*.svg|pdf|*.pdf", "png");
    if (path.empty()) return;
    std::string problem;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Exported in the print palette at scale 1.0, with a wait cursor for the time it takes.
    const bool ok = ExportPicture(*d->Network(), path, TPicturePalette::Print, 1.0, &problem);
    QApplication::restoreOverrideCursor();
    // The export laid the network out in print colours; the screen picture comes back.
    d->RebuildImage();
    d->paintbox->update();
    if (!ok) ShowWarning("图片保存失败：" + path);
}

// The folder of the document's file, else the last folder of the dialogs.
std::string Tpertmainfm::ExportFolder(const Tpertfm& doc) const
{
    const std::string folder = FolderPart(doc.doc.filePath);
    return IsFolder(folder) ? folder : DialogFolder();
}

void Tpertmainfm::ExportCsvActive()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    const std::string path = FileDialogs().SaveFile(ExportFolder(*d), "csv|*.csv", "csv");
    if (path.empty()) return;
    // Yes saves UTF-8 with a byte order mark, No saves GBK, and Cancel saves nothing.
    const TMsgAnswer a = Messages().Show("按UTF-8编码保存吗？选“否”按GBK编码保存。",
                                         "工作表 (CSV)", TMsgIcon::Question,
                                         TMsgButtons::YesNoCancel);
    if (a == TMsgAnswer::Cancel) return;
    std::string problem;
    const bool ok = ExportWorkTableCsv(
        *d->Network(), path, a == TMsgAnswer::No ? TCsvEncoding::Gbk : TCsvEncoding::Utf8Bom,
        problem);
    // A failed save shows the path; a save that worked but left a problem text shows that text
    // instead.
    if (!ok) ShowWarning("工作表保存失败：" + path);
    else if (!problem.empty()) ShowWarning(problem);
}

void Tpertmainfm::ExportXmlActive()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    const std::string path = FileDialogs().SaveFile(ExportFolder(*d), "xml|*.xml", "xml");
    if (path.empty()) return;
    std::string problem;
    // Only a failure is reported; the problem text is not shown.
    if (!ExportProjectXml(*d->Network(), path, problem)) ShowWarning("XML文件保存失败：" + path);
}

// A new document that has no file: saving it asks for a project file.
Tpertfm* Tpertmainfm::ImportXml()
{
    const std::vector<std::string> files =
        FileDialogs().OpenFiles(DialogFolder(), "xml|*.xml", false);
    if (files.empty()) return nullptr;
    RememberFolder(files.front());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TXmlImport r = ImportProjectXmlFile(files.front());
    QApplication::restoreOverrideCursor();
    // A result with no network counts as a failure, and r.problem explains why.
    if (!r.net) {
        ShowWarning("不能导入此文件：" + r.problem);
        return nullptr;
    }
    std::string caption = FileNamePart(files.front());
    // The caption drops the extension: "plan.xml" becomes "plan", while ".xml", whose only dot is
    // at index 0, stays whole.
    if (const size_t dot = caption.find_last_of('.'); dot != std::string::npos && dot > 0)
        caption.erase(dot);
    // Empty file path, so the first Save of this document goes through SaveAs.
    Tpertfm* doc = AddDocument(std::move(r.net), caption, "", nullptr, false);
    const std::string text = ImportReportText(r);
    // A report callback set from outside replaces the report window.
    if (importReport) importReport(text);
    else ShowImportReportWindow(this, text);
    return doc;
}

void Tpertmainfm::CloseActive()
{
    // Closing the sub-window runs the document's own close handling, which may refuse.
    if (Tpertfm* d = ActiveDocument())
        if (auto* w = qobject_cast<QMdiSubWindow*>(d->parentWidget())) w->close();
}

void Tpertmainfm::DocumentClosed(Tpertfm& doc)
{
    // From here on the closing window no longer counts as open, although
    // the area lists it until it is gone.
    closing_.insert(&doc);
    // The mark goes when the document is destroyed, so the set holds no dangling pointer.
    connect(&doc, &QObject::destroyed, this, [this, p = &doc] { closing_.erase(p); });
    // The tool command may point into the closing network: a fresh one.
    toolCommand.reset();
    // The tool that stays pressed gets a command for the document that is now active, or a null
    // network when none is left.
    if (QAction* down = toolGroup_->checkedAction()) ClickTool(down);
    ClearPointerStatus();
    UpdateDocumentState();
}

// ---- tools and views ------------------------------------------------------------

void Tpertmainfm::ClickTool(QAction* button)
{
    // Reset first, so a tool whose factory is missing or returns null leaves no command behind.
    toolCommand.reset();
    Tpertfm* d = ActiveDocument();
    // Every tool matching the button makes its command, from the active document's network or from
    // null.
    for (const TToolButton& t : tools_)
        if (t.action == button && t.make) toolCommand = t.make(d ? d->Network() : nullptr);
}

void Tpertmainfm::SelectTool(int32_t kind)
{
    // Only these four tools can be pressed from code; any other kind is ignored.
    if (kind != ckAddWork && kind != ckEdit && kind != ckDelete && kind != ckImport) return;
    for (const TToolButton& t : tools_) {
        if (t.kind != kind) continue;
        t.action->setChecked(true);
        ClickTool(t.action);
    }
}

void Tpertmainfm::SetViewMode(Tpertgra& net, int32_t mode)
{
    // The resource chart, kind 3, changes only the view, leaving tool visibility, the switch
    // caption and the paging panel as they were.
    if (mode == 3) {
        SetViewKind(net, 3);
    } else {
        SetViewKind(net, mode);
        // Every tool shows in the network views; in kind 0 only the tools marked inGantt remain.
        for (const TToolButton& t : tools_) t.action->setVisible(mode != 0 || t.inGantt);
        ganttswbtn->setText(mode == 0 ? QStringLiteral("网络图") : QStringLiteral("横道图"));
        ganttpanelAction_->setVisible(mode == 0);
    }
    // The blocker keeps the index change from reaching any handler of Cobpert while it is set
    // here.
    const QSignalBlocker quiet(Cobpert);
    // networkKind 1 selects index 1, the logical network; any other value selects the time-scaled
    // one.
    Cobpert->setCurrentIndex(net.networkKind == 1 ? 1 : 0);
    Cobpert->setEnabled(mode != 0);
    QAction* down = toolGroup_->checkedAction();
    // If the pressed tool is now hidden, or none is pressed, the select tool takes over.
    if (!down || !down->isVisible()) {
        selectbut->setChecked(true);
        down = selectbut;
    }
    // A command is made again even when the tool stays the same, because the network or the view
    // has changed.
    ClickTool(down);
}

void Tpertmainfm::ShowView(int32_t mode)
{
    Tpertfm* d = ActiveDocument();
    // A document with no nodes keeps its view.
    if (!d || !d->Network() || d->Network()->nodes.empty()) return;
    d->ChangeSettings([this, d, mode] { SetViewMode(*d->Network(), mode); });
}

void Tpertmainfm::SwitchGantt()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    Tpertgra& net = *d->Network();
    // From any network view the switch goes to the bar chart, kind 0; from the bar chart it goes
    // to kind 2 when networkKind is 1, otherwise to kind 1.
    const int32_t mode = ViewKind(net) != 0 ? 0 : net.networkKind == 1 ? 2 : 1;
    d->ChangeSettings([&] {
        SetViewMode(net, mode);
        d->ScrollHome();
    });
}

void Tpertmainfm::ChooseNetworkKind(int32_t index)
{
    Tpertfm* d = ActiveDocument();
    // The combo means nothing in the bar chart, so it does nothing there.
    if (!d || !d->Network() || ViewKind(*d->Network()) == 0) return;
    Tpertgra& net = *d->Network();
    // Index 1 gives view kind 2 and any other index gives kind 1; a choice that is already in
    // effect makes no change.
    const int32_t mode = index == 1 ? 2 : 1;
    if (ViewKind(net) != mode) {
        d->ChangeSettings([&] {
            SetViewMode(net, mode);
            d->ScrollHome();
        });
    }
    // Called with the kind the network actually has, so the combo, the tools and the command agree
    // with it whether or not the change took.
    SetViewMode(net, ViewKind(net));
    d->scbox->setFocus();
}

void Tpertmainfm::TurnGanttPage(bool next)
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network() || ViewKind(*d->Network()) != 0) return;
    Tpertgra& net = *d->Network();
    // A page turn that does not happen, for example going back from the first page, does nothing
    // further.
    const bool turned = next ? net.liveGantt.NextPage(net) : net.liveGantt.PreviousPage();
    if (!turned) return;
    d->ScrollHome();
    // Each page is laid out again and its picture rebuilt, starting from the top-left corner.
    LayoutNetwork(net);
    d->RebuildImage();
    d->paintbox->update();
}

void Tpertmainfm::SortGantt()
{
    Tpertfm* d = ActiveDocument();
    // Sorting exists only in the bar chart view.
    if (!d || !d->Network() || ViewKind(*d->Network()) != 0) return;
    OpenSortDialog(d->doc);
    d->scbox->setFocus();
    d->RefreshView();
}

void Tpertmainfm::DocumentActivated(QMdiSubWindow* w)
{
    // Runs even for a null window, so the document items are disabled once the last window goes.
    UpdateDocumentState();
    auto* d = w ? qobject_cast<Tpertfm*>(w->widget()) : nullptr;
    // A closing or empty document does not drive the view controls.
    if (!d || !d->Network() || closing_.count(d)) return;
    // The tool panel, the frame switch and the 1:1 button take the newly active document's state.
    SetViewMode(*d->Network(), d->doc.ViewMode());
    frameSwitchAction->setChecked(d->Network()->showFrame);
    SetActualSizeDown(IsActualSize(d->doc.zoom));
}

void Tpertmainfm::ShowPointerStatus(const std::array<std::string, 5>& panels)
{
    // All five panels are set from the pointer's texts.
    for (size_t i = 0; i < panels.size(); ++i) pointerPanels[i]->setText(Q(panels[i]));
}

void Tpertmainfm::ClearPointerStatus()
{
    // Only the first four panels are cleared; the fifth keeps its text.
    for (size_t i = 0; i < 4; ++i) pointerPanels[i]->clear();
}

void Tpertmainfm::ShowProjectStatus(Tpertfm& doc)
{
    // Updates from documents that are not active are ignored, so the panels always describe the
    // active one.
    if (&doc != ActiveDocument()) return;
    const std::array<std::string, 3> s = doc.doc.ProjectStatus();
    // The three project texts go to panels 2, 3 and 4.
    for (size_t i = 0; i < s.size(); ++i) pointerPanels[i + 2]->setText(Q(s[i]));
}

void Tpertmainfm::UpdateDocumentState()
{
    Tpertfm* active = ActiveDocument();
    const bool any = active != nullptr;
    std::vector<QAction*> items;
    // Menus and both toolbars are collected, so one item appearing in both places changes in both.
    CollectItems(menuBar()->actions(), items);
    for (QToolBar* bar : {ToolBar2, tlbEdit})
        if (bar) CollectItems(bar->actions(), items);
    for (QAction* a : items) {
        const QString text = a->text();
        // Items are matched by caption, so renaming a menu item or button means renaming it in
        // kDocumentItems too; items not on the list, such as 新建, 打开 and 退出, stay enabled.
        for (const char* item : kDocumentItems)
            if (text == QString::fromUtf8(item)) a->setEnabled(any);
    }
    for (const TToolButton& t : tools_) t.action->setEnabled(any);
    if (cbbaddxmode) cbbaddxmode->setEnabled(any);
    // Only disabled here; SetViewMode decides when it is enabled.
    if (Cobpert && !any) Cobpert->setEnabled(false);
    if (active && active->Network()) {
        ShowProjectStatus(*active);
    } else {
        // The last document closed: nothing of it stays on the status bar.
        for (QLabel* panel : pointerPanels) panel->clear();
    }
}

void Tpertmainfm::FillWindowMenu()
{
    // The separator and the entries from the last time the menu opened are deleted first, so the
    // list does not pile up.
    for (QAction* a : windowItems_) delete a;
    windowItems_.clear();
    const std::vector<Tpertfm*> docs = Documents();
    // With no document open, the menu keeps only its fixed arrangement items.
    if (docs.empty()) return;
    windowItems_.push_back(windowMenu->addSeparator());
    const Tpertfm* active = ActiveDocument();
    int n = 0;
    for (Tpertfm* d : docs) {
        auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
        if (!sub) continue;
        ++n;
        // The first nine get their number as the keyboard accelerator.
        const QString number = n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("%1 ").arg(n);
        QAction* a = windowMenu->addAction(number + Q(d->Caption()));
        a->setCheckable(true);
        a->setChecked(d == active);
        connect(a, &QAction::triggered, this, [this, sub] {
            // A minimized window is restored before it is made active.
            if (sub->isMinimized()) sub->showNormal();
            mdiArea->setActiveSubWindow(sub);
        });
        windowItems_.push_back(a);
    }
}

void Tpertmainfm::SetActualSizeDown(bool down)
{
    if (zoomtbut) zoomtbut->setChecked(down);
}

std::unique_ptr<ITimer> Tpertmainfm::NewTimer()
{
    // Each call makes a new timer from the factory set in the constructor.
    return timers_();
}

void Tpertmainfm::CopySelection(Tpertfm& doc)
{
    // Cleared first, so copying with nothing selected empties the clipboard network.
    clipNetwork.reset();
    Tpertgra* net = doc.Network();
    if (net && !net->selection.empty()) clipNetwork = net->BuildFromWorks(net->selection);
}

void Tpertmainfm::CopyActive()
{
    if (Tpertfm* d = ActiveDocument()) CopySelection(*d);
}

void Tpertmainfm::UndoActive()
{
    Tpertfm* d = ActiveDocument();
    // The view state is brought back only when an undo step was applied.
    if (d && d->Undo()) ShowRestoredState(*d);
}

void Tpertmainfm::RedoActive()
{
    Tpertfm* d = ActiveDocument();
    if (d && d->Redo()) ShowRestoredState(*d);
}

void Tpertmainfm::ShowRestoredState(Tpertfm& d)
{
    // A step may switch the view or the time scale frame back: the tool
    // panel and the switch follow, and the pressed tool gets a command for
    // the restored network.
    SetViewMode(*d.Network(), d.doc.ViewMode());
    frameSwitchAction->setChecked(d.Network()->showFrame);
}

void Tpertmainfm::ZoomActive(double factor, bool zoomIn)
{
    if (Tpertfm* d = ActiveDocument()) d->ZoomCentred(factor, zoomIn);
}

void Tpertmainfm::ActualSize()
{
    Tpertfm* d = ActiveDocument();
    // 100 / zoom is the factor that brings the zoom back to 100: at zoom 50 it zooms in by 2, at
    // zoom 200 by 0.5.
    if (d) d->ZoomCentred(100 / d->doc.zoom, true);
    // The button is shown down even when there is no document.
    SetActualSizeDown(true);
}

void Tpertmainfm::StretchActive(int which)
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network() || d->Network()->nodes.empty()) return;
    Tpertgra& net = *d->Network();
    // Holding Shift gives the coarse step, 200, instead of 50.
    const bool coarse = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const double amount = coarse ? 200 : 50;
    const std::optional<TDaySpan> span =
        cbbaddxmode->currentIndex() == 1 ? SelectedSpan(net) : std::nullopt;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    d->ChangeSettings([&] {
        switch (which) {
        case 0: StretchX(net, amount, span ? &*span : nullptr); break;
        // Horizontal shrinking uses the span only in view kind 1; in other views it shrinks the
        // whole plan.
        case 1: ShrinkX(net, amount, span && ViewKind(net) == 1 ? &*span : nullptr); break;
        case 2: StretchY(net); break;
        default: ShrinkY(net); break;
        }
    });
    QApplication::restoreOverrideCursor();
}

void Tpertmainfm::SwitchFrame()
{
    Tpertfm* d = ActiveDocument();
    // The time-scale frame exists only in view kind 1; elsewhere the check mark, which the action
    // has already toggled, is put back to the network's value.
    if (!d || !d->Network() || ViewKind(*d->Network()) != 1) {
        frameSwitchAction->setChecked(d && d->Network() && d->Network()->showFrame);
        return;
    }
    Tpertgra& net = *d->Network();
    d->ChangeSettings([&] {
        net.showFrame = !net.showFrame;
        d->ScrollHome();
    });
    // Set after ChangeSettings, so the check mark follows the frame state the network ended up
    // with.
    frameSwitchAction->setChecked(net.showFrame);
}

void Tpertmainfm::ResetDefaults()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    // Reset through ChangeSettings, like any other settings change.
    d->ChangeSettings([d] { ResetDisplaySettings(*d->Network()); });
}

void Tpertmainfm::OpenDisplaySettings(Tpertfm& doc)
{
    if (!doc.Network()) return;
    // Display settings change only through the dialog inside ChangeSettings.
    doc.ChangeSettings([this, &doc] {
        Tpertsetfm dialog(*doc.Network(), this);
        dialog.exec();
    });
}

void Tpertmainfm::RunRestDays()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    d->ChangeSettings([this, d] {
        Tfmtimeset dialog(*d->Network(), this);
        dialog.exec();
    });
}

void Tpertmainfm::RunRulerScale()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    // 伸长 and 压缩 show their effect at once; 取消 puts the scale back.
    d->ChangeSettings([this, d] {
        // The callback redraws the document each time the dialog changes the scale.
        Tfmscalebiliset dialog(*d->Network(), [d] { d->RefreshView(); }, this);
        dialog.exec();
    });
}

void Tpertmainfm::RunProgressLine()
{
    Tpertfm* d = ActiveDocument();
    if (!d || !d->Network()) return;
    d->ChangeSettings([this, d] {
        Tvanguardlinesetfm dialog(*d->Network(), this);
        dialog.exec();
    });
}

void Tpertmainfm::ShowHelp()
{
    // A help file that cannot be shown gives a warning that names its path.
    if (!HelpViewer().ShowContents(folders_.HelpFile()))
        ShowWarning("找不到帮助文件：" + folders_.HelpFile());
}

void Tpertmainfm::ShowAbout()
{
    ShowInformation(std::string(kApplicationTitle) +
                    "\n\n时标网络计划的编制、计算与绘图。\n双代号网络图、时间参数与关键线路、休息日与工程日历。");
}

void Tpertmainfm::Arrange(int how)
{
    const QList<QMdiSubWindow*> windows = mdiArea->subWindowList();
    // Cascade looks only at windows that are neither minimized nor closing, and it makes the top
    // one active.
    if (how == 0) {
        Cascade();
        return;
    }
    // Minimizes every sub-window, including one that is closing.
    if (how == 3) {
        for (QMdiSubWindow* w : windows) w->showMinimized();
        return;
    }
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* w : windows)
        if (!w->isMinimized()) shown << w;
    // Tiling uses only windows that are not minimized; with none, nothing moves.
    if (shown.isEmpty()) return;
    const QRect area = mdiArea->viewport()->rect();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = shown[i];
        w->showNormal();
        if (how == 1) {
            // 水平: the windows one above the other, each as wide as the area.
            const int h = area.height() / n;
            w->setGeometry(0, i * h, area.width(), h);
        } else {
            // 垂直: the windows side by side, each as high as the area.
            const int wd = area.width() / n;
            w->setGeometry(i * wd, 0, wd, area.height());
        }
    }
}

void Tpertmainfm::Cascade()
{
    QList<QMdiSubWindow*> shown;
    // Stacking order runs from the bottom, so raising in this order leaves the last window on top.
    for (QMdiSubWindow* w : mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        auto* d = qobject_cast<Tpertfm*>(w->widget());
        if (!w->isMinimized() && !(d && closing_.count(d))) shown << w;
    }
    if (shown.isEmpty()) return;
    const QRect area = mdiArea->viewport()->rect();
    // Each window is offset by one title bar from the one under it and is as
    // large as the area leaves, but never less than two thirds of it; when
    // the offsets would run out of the area they start again at the corner.
    const int step = std::max(
        16, shown.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, shown.front()) + 4);
    const int n = int(shown.size());
    // For example, a 900x600 area with step 30 and 4 windows gives 810x510 windows and 1 +
    // min(90/30, 90/30) = 4 places, so each window gets its own offset.
    const int width = std::max(area.width() * 2 / 3, area.width() - (n - 1) * step);
    const int height = std::max(area.height() * 2 / 3, area.height() - (n - 1) * step);
    // With 20 windows in that area the sizes stop at 600x400, the places become 1 + min(10, 6) =
    // 7, and window 7 starts again at the corner.
    const int places = 1 + std::max(0, std::min((area.width() - width) / step, (area.height() - height) / step));
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = shown[i];
        w->showNormal();
        const int k = i % places;
        w->setGeometry(k * step, k * step, std::min(width, area.width()), std::min(height, area.height()));
        w->raise();
    }
    // The window on top becomes the active one.
    mdiArea->setActiveSubWindow(shown.back());
}

// ---- events ---------------------------------------------------------------------

bool Tpertmainfm::event(QEvent* e)
{
    // The first activation closes the cover, unless StartUp has closed it already.
    if (e->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        if (cover) cover->close();
    }
    return QMainWindow::event(e);
}

void Tpertmainfm::closeEvent(QCloseEvent* e)
{
    // Quitting is refused while a background load runs, because the worker is still using the
    // network and the local event loop.
    if (loading_) {
        e->ignore();
        return;
    }
    // Every document window runs its close query; one that stays open keeps the program.
    for (QMdiSubWindow* w : mdiArea->subWindowList()) {
        // A window whose document refuses to close stops the exit; windows closed before it stay
        // closed.
        if (!w->close()) {
            e->ignore();
            return;
        }
    }
    clipNetwork.reset();
    // Backups are removed only once every window has closed without refusing.
    backups_.RemoveAll();
    toolCommand.reset();
    e->accept();
}

void Tpertmainfm::dragEnterEvent(QDragEnterEvent* e)
{
    // Only drags that carry URLs are accepted.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void Tpertmainfm::dropEvent(QDropEvent* e)
{
    e->acceptProposedAction();
    // The drop is accepted before the files open.
    OpenDropped(*e->mimeData());
}

void Tpertmainfm::OpenDropped(const QMimeData& data)
{
    std::vector<std::string> files;
    for (const QUrl& u : data.urls())
        if (u.isLocalFile()) files.push_back(u.toLocalFile().toStdString());
    for (const std::string& f : files)
        if (OpenDocument(f)) AddRecentFile(f);
}
