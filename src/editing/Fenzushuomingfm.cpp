/*
 * Builds the Qt window for TFenzuShuoming, starting every widget from the state's fields. The font
 * and colour buttons write straight into the state through the platform dialogs. 确定 copies the
 * text widgets back with Collect and then calls Confirm, closing only when it accepts. A font or
 * colour picked before 取消 stays only in the state, since just Confirm touches the network.
 * MakeFenzuShuomingDialog wraps the window so it can be bound as the IFenzuShuomingDialog.
 */
#include "editing/Fenzushuomingfm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/Qtcanvas.h"
#include "platform/qt/Qtdialogkit.h"
#include "platform/qt/Qtmodaldialog.h"

Tfenzushuomingfm::Tfenzushuomingfm(TFenzuShuoming& state, QWidget* parent)
    : QDialog(parent), state_(state)
{
    setWindowTitle(QString::fromUtf8(state_.Caption()));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("文字内容："), this));
    textmemo = new QPlainTextEdit(Q(state_.textmemo), this);
    textmemo->setMinimumSize(300, 120);
    // The memo previews the text in the cell's font and is refreshed whenever a new font is
    // chosen.
    textmemo->setFont(QFontOf(state_.font));
    layout->addWidget(textmemo);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("高度："), this), 0, 0);
    heightedit = new QLineEdit(Q(state_.heightedit), this);
    heightedit->setMaximumWidth(90);
    g->addWidget(heightedit, 0, 1);
    blfenzulinechk = new QCheckBox(QStringLiteral("是否显示分割线"), this);
    blfenzulinechk->setChecked(state_.blfenzulinechk);
    g->addWidget(blfenzulinechk, 0, 2);
    BitBtn1 = new QPushButton(QStringLiteral("字体"), this);
    clprintbut = new QPushButton(QStringLiteral("打印色"), this);
    // The button shows the current print colour and is redrawn after each pick.
    ShowColorAsText(clprintbut, state_.printColor);
    g->addWidget(BitBtn1, 1, 1);
    g->addWidget(clprintbut, 1, 2);
    layout->addLayout(g);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okbut = new QPushButton(QStringLiteral("确定"), this);
    okbut->setDefault(true);
    cancelbut = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(okbut);
    buttons->addWidget(cancelbut);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, QFontOf(state_.font), this);
        // A cancelled font dialog leaves the stored font as it was.
        if (!ok) return;
        state_.font = VqFontOf(chosen, state_.font);
        textmemo->setFont(QFontOf(state_.font));
    });
    connect(clprintbut, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(QColorOf(state_.printColor), this);
        // QColorDialog returns an invalid colour on cancel, so the stored colour is kept.
        if (!c.isValid()) return;
        state_.printColor = StoredColor(c);
        ShowColorAsText(clprintbut, state_.printColor);
    });
    connect(okbut, &QPushButton::clicked, this, [this] {
        // Collect must run before Confirm so the check sees the edited text. A refused height
        // leaves the window open with the entries intact.
        Collect();
        if (state_.Confirm()) accept();
    });
    connect(cancelbut, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}

void Tfenzushuomingfm::Collect()
{
    state_.textmemo = S(textmemo->toPlainText());
    // Only the height is trimmed, so " 12 " passes the digit check, while the memo text is stored
    // exactly as typed.
    state_.heightedit = S(heightedit->text().trimmed());
    state_.blfenzulinechk = blfenzulinechk->isChecked();
}

std::unique_ptr<IFenzuShuomingDialog> MakeFenzuShuomingDialog(QWidget* parent)
{
    return std::make_unique<
        TQtModalDialog<IFenzuShuomingDialog, Tfenzushuomingfm, TFenzuShuoming>>(parent);
}
