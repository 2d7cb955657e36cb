#pragma once
#include <QDialog>
#include <memory>

#include "editing/Fenzushuoming.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "增加工作说明" / "修改工作说明": the text of a cell of the group column, its
// height, font, print colour and separator line. 确定 stores the cell and
// stays open while the height is refused.
class Tfenzushuomingfm : public QDialog {
    Q_OBJECT
public:
    explicit Tfenzushuomingfm(TFenzuShuoming& state, QWidget* parent = nullptr);

    QPlainTextEdit* textmemo = nullptr;
    QLineEdit* heightedit = nullptr;
    QCheckBox* blfenzulinechk = nullptr;
    QPushButton* BitBtn1 = nullptr;      // 字体
    QPushButton* clprintbut = nullptr;   // 打印色, shown in its colour
    QPushButton* okbut = nullptr;
    QPushButton* cancelbut = nullptr;

private:
    void Collect();
    TFenzuShuoming& state_;
};

std::unique_ptr<IFenzuShuomingDialog> MakeFenzuShuomingDialog(QWidget* parent);
