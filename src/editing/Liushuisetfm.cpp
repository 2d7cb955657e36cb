/*
 * Builds a modal Qt dialog that edits a caller-owned TLiushuiset: two text fields, a check box and
 * an up/down radio pair are filled from the state on construction. OK writes them back through
 * Collect, runs the state's Check, and only if that passes runs Confirm under a wait cursor,
 * closing with accept only when Confirm reports success. Cancel rejects without calling Collect,
 * so the state keeps its earlier values. MakeLiushuiDialog wraps this dialog and TLiushuiset in
 * TQtModalDialog behind the ILiushuiDialog interface.
 */
#include "editing/Liushuisetfm.h"
#include "platform/qt/Qtmodaldialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// state_ is a reference, so the dialog reads and writes the caller's object directly, and that
// object must outlive the dialog.
Tliushuisetfm::Tliushuisetfm(TLiushuiset& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setWindowTitle(QString::fromUtf8(TLiushuiset::kCaption));
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("流水层数："), this), 0, 0);
    liushuicengnumedit = new QLineEdit(QString::fromStdString(state_.liushuicengnumedit), this);
    // Only the length is limited here, to two characters such as "99"; no validator is set, so any
    // two characters can be typed.
    liushuicengnumedit->setMaxLength(2);
    g->addWidget(liushuicengnumedit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("流水段数："), this), 1, 0);
    liushuiduannumedit = new QLineEdit(QString::fromStdString(state_.liushuiduannumedit), this);
    liushuiduannumedit->setMaxLength(2);
    g->addWidget(liushuiduannumedit, 1, 1);
    layout->addLayout(g);
    chkcengduanname = new QCheckBox(QStringLiteral("加入层段名"), this);
    chkcengduanname->setChecked(state_.chkcengduanname);
    layout->addWidget(chkcengduanname);
    liushuifxrgp = new QGroupBox(QStringLiteral("流水方向"), this);
    auto* dir = new QHBoxLayout(liushuifxrgp);
    uprbtn = new QRadioButton(QStringLiteral("向上"), liushuifxrgp);
    downrbtn = new QRadioButton(QStringLiteral("向下"), liushuifxrgp);
    dir->addWidget(uprbtn);
    dir->addWidget(downrbtn);
    (state_.liushuifxrgp == 0 ? uprbtn : downrbtn)->setChecked(true);
    layout->addWidget(liushuifxrgp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okbut = new QPushButton(QStringLiteral("确定"), this);
    okbut->setDefault(true);
    cancelbut = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(okbut);
    buttons->addWidget(cancelbut);
    layout->addLayout(buttons);

    connect(okbut, &QPushButton::clicked, this, [this] {
        // Collect runs before Check so the check sees the values just typed; a refused Check
        // leaves those values in state_ and keeps the dialog open.
        Collect();
        // A refusal's message box comes under the ordinary pointer; only the
        // generation itself, which may take long, shows the hourglass.
        if (!state_.Check()) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool done = state_.Confirm();
        // The cursor is restored whatever Confirm returns, so a false result leaves the dialog
        // open under the normal pointer.
        QApplication::restoreOverrideCursor();
        if (done) accept();
    });
    connect(cancelbut, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}

void Tliushuisetfm::Collect()
{
    state_.liushuicengnumedit = liushuicengnumedit->text().toStdString();
    state_.liushuiduannumedit = liushuiduannumedit->text().toStdString();
    state_.chkcengduanname = chkcengduanname->isChecked();
    // Direction is stored as 0 for up and 1 otherwise; the constructor's test on 0 reads the same
    // encoding back.
    state_.liushuifxrgp = uprbtn->isChecked() ? 0 : 1;
}

std::unique_ptr<ILiushuiDialog> MakeLiushuiDialog(QWidget* parent)
{
    return std::make_unique<TQtModalDialog<ILiushuiDialog, Tliushuisetfm, TLiushuiset>>(parent);
}
