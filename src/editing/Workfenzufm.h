#pragma once
#include <QDialog>
#include <memory>

#include "editing/Workfenzu.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

// "工作分组": the selected works (code and "工作名称") and the group number
// and name they get; 确定 stays open while the number is refused.
class Tworkfenzufm : public QDialog {
    Q_OBJECT
public:
    explicit Tworkfenzufm(TWorkFenzu& state, QWidget* parent = nullptr);

    QTreeWidget* workfenzulist = nullptr;
    QComboBox* workfenzucob = nullptr;       // 分组序号：
    QComboBox* workfenzunamecob = nullptr;   // 分组名称：
    QPushButton* okbut = nullptr;
    QPushButton* cancelbut = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TWorkFenzu& state_;
};

std::unique_ptr<IWorkFenzuDialog> MakeWorkFenzuDialog(QWidget* parent);
