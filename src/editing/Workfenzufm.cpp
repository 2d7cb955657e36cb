/*
 * Builds the Qt window for the group dialog over a TWorkFenzu. It shows the selected works' codes
 * and names, two editable combo boxes whose lists are fetched from the state each time they open,
 * and 确定 and 取消. Every edit of the number goes through NumberEdited, and the box then shows
 * whatever text that returns. When the focus enters the number's line edit, the state remembers
 * its text. 确定 closes the window only when Confirm agrees. MakeWorkFenzuDialog wraps the window in
 * TQtModalDialog to serve as the program's IWorkFenzuDialog.
 */
#include "editing/Workfenzufm.h"

#include <QComboBox>
#include <functional>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/Qtdialogkit.h"
#include "platform/qt/Qtmodaldialog.h"

namespace {

// A combo box whose drop-down list is filled anew each time it opens.
class TRefillingCombo : public QComboBox {
public:
    TRefillingCombo(std::function<std::vector<std::string>()> items, QWidget* parent)
        : QComboBox(parent), items_(std::move(items))
    {
        setEditable(true);
        // Pressing Enter does not add the typed text to the list, so the list only ever holds the
        // state's choices.
        setInsertPolicy(QComboBox::NoInsert);
    }
    void showPopup() override
    {
        // The typed text is saved and signals are blocked because clear() empties the edit text.
        // Without the blocker, currentTextChanged would run NumberEdited on "" and show the
        // not-a-number message on every opening.
        const QString text = currentText();
        const QSignalBlocker quiet(this);
        clear();
        for (const std::string& s : items_()) addItem(Q(s));
        setEditText(text);
        QComboBox::showPopup();
    }

private:
    std::function<std::vector<std::string>()> items_;
};

}  // namespace

Tworkfenzufm::Tworkfenzufm(TWorkFenzu& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setWindowTitle(QString::fromUtf8(TWorkFenzu::kCaption));
    auto* layout = new QVBoxLayout(this);
    workfenzulist = new QTreeWidget(this);
    workfenzulist->setColumnCount(2);
    workfenzulist->setHeaderLabels({QString(), QStringLiteral("工作名称")});
    workfenzulist->setRootIsDecorated(false);
    workfenzulist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    workfenzulist->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    for (const TWorkFenzu::TRow& r : state_.rows)
        new QTreeWidgetItem(workfenzulist, {Q(r.code), Q(r.name)});
    // The code column is as narrow as the list allows; the names fill the rest.
    workfenzulist->header()->setMinimumSectionSize(1);
    // With the minimum section size lowered to 1, the code column can shrink to one pixel, leaving
    // the width to the names.
    workfenzulist->setColumnWidth(0, 1);
    workfenzulist->setMinimumSize(320, 200);
    layout->addWidget(workfenzulist);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("分组序号："), this), 0, 0);
    // The lambda reads `state_` through `this`; the combo is a child of the dialog, so it never
    // outlives it.
    workfenzucob = new TRefillingCombo([this] { return state_.NumberChoices(); }, this);
    workfenzucob->setEditText(Q(state_.workfenzucob));
    g->addWidget(workfenzucob, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("分组名称："), this), 1, 0);
    workfenzunamecob = new TRefillingCombo([this] { return state_.NameChoices(); }, this);
    workfenzunamecob->setEditText(Q(state_.workfenzunamecob));
    g->addWidget(workfenzunamecob, 1, 1);
    layout->addLayout(g);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okbut = new QPushButton(QStringLiteral("确定"), this);
    okbut->setDefault(true);
    cancelbut = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(okbut);
    buttons->addWidget(cancelbut);
    layout->addLayout(buttons);

    // The filter sits on the line edit, not the combo, because the line edit is what receives the
    // keyboard focus.
    workfenzucob->lineEdit()->installEventFilter(this);
    connect(workfenzucob, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Texts the state already holds, such as a restored or refilled text, are not checked
        // again, so the message is not shown twice.
        if (S(text) == state_.workfenzucob) return;
        const QString shown = Q(state_.NumberEdited(S(text)));
        // A refused text comes back as the remembered one. It is set with signals blocked so the
        // restore does not re-enter this handler.
        if (shown != text) {
            const QSignalBlocker quiet(workfenzucob);
            workfenzucob->setEditText(shown);
        }
    });
    connect(workfenzunamecob, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { state_.workfenzunamecob = S(text); });
    connect(okbut, &QPushButton::clicked, this, [this] {
        // When Confirm refuses, it has already shown its message, and the dialog stays open for
        // another try.
        if (state_.Confirm()) accept();
    });
    connect(cancelbut, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}

bool Tworkfenzufm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == workfenzucob->lineEdit() && event->type() == QEvent::FocusIn)
        state_.NumberFocused();
    // The base answer is passed on so the focus event still reaches the line edit.
    return QDialog::eventFilter(watched, event);
}

std::unique_ptr<IWorkFenzuDialog> MakeWorkFenzuDialog(QWidget* parent)
{
    return std::make_unique<TQtModalDialog<IWorkFenzuDialog, Tworkfenzufm, TWorkFenzu>>(parent);
}
