/*
 * Helpers for the settings dialogs. They convert stored time stamps to and from QDate, the stored
 * 0x00BBGGRR colour to QColor, and TVqFont to and from QFont. Two buttons open the Qt colour or
 * font dialog and keep what was picked. A filter rolls a line edit back to its last accepted text.
 * Each button's Pick stores its value through SetColor or SetFont, so the swatch or caption always
 * matches the held value.
 */
#include "platform/qt/Qtdialogkit.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <limits>

#include "model/Numbertext.h"
#include "platform/Messagebox.h"
#include "platform/qt/Qtcanvas.h"
#include "schedule/Vqtime.h"

QDate DateOfStamp(int32_t stamp)
{
    const TCivilTime t = CivilOfStamp(stamp);
    return QDate(t.year, t.month, t.day);
}

int32_t StampOfDate(const QDate& date)
{
    // Seconds are computed in 64 bits and clamped to the int32 ends, so a date beyond the stored
    // range gives the nearest end rather than a wrapped value.
    const int64_t s = SecondsOfCivil({date.year(), date.month(), date.day(), 0, 0, 0});
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(s);
}

int32_t StoredColor(const QColor& c)
{
    // Red goes in the low byte and blue in bits 16 to 23, and alpha is dropped; pure blue (0, 0,
    // 255) becomes 0xFF0000.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent)
{
    setFixedSize(44, 22);
    connect(this, &QPushButton::clicked, this, &TColorButton::Pick);
    // Sets the swatch icon once, so the button shows a colour before any SetColor from outside.
    SetColor(0);
}

void TColorButton::SetColor(int32_t color)
{
    color_ = color;
    QPixmap swatch(28, 12);
    swatch.fill(QColorOf(color));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

void TColorButton::Pick()
{
    const QColor c = QColorDialog::getColor(QColorOf(color_), this);
    // A cancelled dialog gives an invalid colour; the held colour stays and no signal is sent.
    if (!c.isValid()) return;
    SetColor(StoredColor(c));
    // Only a user pick emits ColorChanged; SetColor called from code does not.
    emit ColorChanged(color_);
}

QFont QFontOf(const TVqFont& f)
{
    QFont q(Q(f.name));
    // A size of zero or less leaves Qt's default point size.
    if (f.size > 0) q.setPointSize(f.size);
    q.setBold(f.style & TVqFont::Bold);
    q.setItalic(f.style & TVqFont::Italic);
    q.setUnderline(f.style & TVqFont::Underline);
    q.setStrikeOut(f.style & TVqFont::StrikeOut);
    return q;
}

TVqFont VqFontOf(const QFont& q, const TVqFont& before)
{
    TVqFont f = before;
    f.name = S(q.family());
    // pointSize() is -1 for a pixel-sized font; the size from before is then kept.
    if (q.pointSize() > 0) f.size = q.pointSize();
    // The style is rebuilt from these four flags alone, so any other bit of before.style is
    // dropped.
    f.style = (q.bold() ? TVqFont::Bold : 0) | (q.italic() ? TVqFont::Italic : 0) |
              (q.underline() ? TVqFont::Underline : 0) | (q.strikeOut() ? TVqFont::StrikeOut : 0);
    return f;
}

void ShowColorAsText(QPushButton* button, int32_t color)
{
    button->setStyleSheet(QStringLiteral("color: %1").arg(QColorOf(color).name()));
}

TFontButton::TFontButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &TFontButton::Pick);
}

void TFontButton::SetFont(const TVqFont& f)
{
    font_ = f;
    setText(QStringLiteral("%1 %2").arg(Q(f.name)).arg(f.size));
}

void TFontButton::Pick()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, QFontOf(font_), this);
    if (!ok) return;
    // The old font is the base, so fields a QFont does not carry keep their values.
    SetFont(VqFontOf(f, font_));
}

TIntegerEdit::TIntegerEdit(QLineEdit* edit) : QObject(edit), edit_(edit), last_(edit->text())
{
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        // An empty text and a lone minus are accepted as steps on the way to a number while
        // typing.
        if (t.isEmpty() || t == QLatin1String("-") || IsIntegerText(S(t))) {
            last_ = t;
            return;
        }
        ShowPlain("请输入一个整数");
        // setText does not emit textEdited, so restoring the old text does not run this check
        // again.
        edit_->setText(last_);
    });
}

QLineEdit* TIntegerEdit::Make(int32_t value, QWidget* parent)
{
    auto* e = new QLineEdit(QString::number(value), parent);
    e->setMaximumWidth(70);
    // The filter is a child of the edit and is deleted with it, so the pointer need not be kept.
    new TIntegerEdit(e);
    return e;
}

int32_t TIntegerEdit::Value(const QLineEdit* edit)
{
    bool ok = false;
    const int v = edit->text().toInt(&ok);
    // Text left empty or "-", and numbers outside the int range, read as 0.
    return ok ? v : 0;
}
