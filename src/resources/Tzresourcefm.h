#pragma once
#include <QDialog>
#include <memory>

#include "resources/Zresource.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// "自定义资源输入" of the resource tool: the period, the resource's number,
// name and unit, and its amount per day; 确定 stores it.
class Tzresourcefm : public QDialog {
    Q_OBJECT
public:
    explicit Tzresourcefm(Tzresource& state, QWidget* parent = nullptr);

    QDateEdit* startedit = nullptr;     // 输入从
    QDateEdit* endedit = nullptr;       // 到
    QComboBox* bhcombobox = nullptr;    // 编号
    QLineEdit* nameedit = nullptr;      // 资源名称
    QLineEdit* amountedit = nullptr;    // 每天需要量
    QComboBox* unitcombobox = nullptr;  // 单位
    QPushButton* okbtn = nullptr;
    QPushButton* cancelbtn = nullptr;

private:
    void NumberEdited(const QString& text);
    void Collect();
    Tzresource& state_;
};

std::unique_ptr<IZresourceDialog> MakeZresourceDialog(QWidget* parent);
