/*
 * A Qt dialog over a Tzresource state. It fills its fields from the state and passes each edit
 * back, so the state decides corrections. On 确定 it copies the remaining fields and asks the state
 * to confirm; the dialog closes only when an entry is stored. MakeZresourceDialog wraps it as an
 * IZresourceDialog.
 */
#include "resources/Tzresourcefm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/qt/Qtdialogkit.h"
#include "platform/qt/Qtmodaldialog.h"

Tzresourcefm::Tzresourcefm(Tzresource& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setWindowTitle(QString::fromUtf8(Tzresource::kCaption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Both date edits open a calendar popup and show the year first.
    auto date = [this](int32_t stamp) {
        auto* e = new QDateEdit(DateOfStamp(stamp), this);
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return e;
    };
    startedit = date(state_.startDate);
    endedit = date(state_.endDate);
    bhcombobox = new QComboBox(this);
    bhcombobox->setEditable(true);
    // NoInsert keeps typed numbers and units out of the lists.
    bhcombobox->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& n : state_.numbers) bhcombobox->addItem(Q(n));
    bhcombobox->setCurrentText(Q(state_.number));
    nameedit = new QLineEdit(Q(state_.name), this);
    amountedit = new QLineEdit(Q(state_.dailyAmount), this);
    unitcombobox = new QComboBox(this);
    unitcombobox->setEditable(true);
    unitcombobox->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& u : state_.units) unitcombobox->addItem(Q(u));
    unitcombobox->setCurrentText(Q(state_.unit));
    form->addRow(QStringLiteral("输入从"), startedit);
    form->addRow(QStringLiteral("到"), endedit);
    form->addRow(QStringLiteral("编号"), bhcombobox);
    form->addRow(QStringLiteral("资源名称"), nameedit);
    form->addRow(QStringLiteral("每天需要量"), amountedit);
    form->addRow(QStringLiteral("单位"), unitcombobox);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okbtn = new QPushButton(QStringLiteral("确定"), this);
    okbtn->setDefault(true);
    cancelbtn = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    layout->addLayout(buttons);

    connect(bhcombobox, &QComboBox::editTextChanged, this, &Tzresourcefm::NumberEdited);
    // On leaving the field the state normalises the number. The blocker keeps writing it back from
    // reaching NumberEdited.
    connect(bhcombobox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        state_.number = S(bhcombobox->currentText());
        state_.NumberLeft();
        const QSignalBlocker quiet(bhcombobox);
        bhcombobox->setCurrentText(Q(state_.number));
    });
    connect(amountedit, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.DailyAmountChanged(S(text));
        // The state replaces a rejected amount with "0". The field is rewritten only then, so a
        // valid edit keeps its cursor.
        if (Q(state_.dailyAmount) != text) amountedit->setText(Q(state_.dailyAmount));
    });
    connect(okbtn, &QPushButton::clicked, this, [this] {
        Collect();
        const bool stored = state_.Confirm();
        // Confirm normalises the number even when it fails, so the field shows that form either
        // way.
        bhcombobox->setCurrentText(Q(state_.number));
        if (stored) accept();
    });
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}

void Tzresourcefm::NumberEdited(const QString& text)
{
    // The number is typed in upper case whatever the keyboard gives.
    const QString upper = text.toUpper();
    if (upper != text) {
        QLineEdit* e = bhcombobox->lineEdit();
        // The cursor is saved, because setText moves it to the end.
        const int cursor = e->cursorPosition();
        // Blocks editTextChanged, so the rewrite does not call this slot again.
        const QSignalBlocker quiet(bhcombobox);
        e->setText(upper);
        e->setCursorPosition(cursor);
    }
    // The typed name and unit go to the state first. NumberChanged replaces them only when stored
    // entries have the number; otherwise they are written back unchanged.
    state_.name = S(nameedit->text());
    state_.unit = S(unitcombobox->currentText());
    state_.NumberChanged(S(upper));
    nameedit->setText(Q(state_.name));
    unitcombobox->setCurrentText(Q(state_.unit));
}

void Tzresourcefm::Collect()
{
    // Dates are stored as 00:00 stamps, clamped to the stored range.
    state_.startDate = StampOfDate(startedit->date());
    state_.endDate = StampOfDate(endedit->date());
    // The amount is not collected here: the textEdited handler already keeps the state's amount up
    // to date.
    state_.number = S(bhcombobox->currentText());
    state_.name = S(nameedit->text());
    state_.unit = S(unitcombobox->currentText());
}

std::unique_ptr<IZresourceDialog> MakeZresourceDialog(QWidget* parent)
{
    // The wrapper is built from the interface, the dialog class and the state type.
    return std::make_unique<TQtModalDialog<IZresourceDialog, Tzresourcefm, Tzresource>>(parent);
}
