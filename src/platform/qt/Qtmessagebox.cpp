/*
 * Shows the logic's messages as a modal QMessageBox under the current parent widget. The logic's
 * icon and button set map onto Qt's, and the pressed button maps back to an answer.
 */
#include "platform/qt/Qtmessagebox.h"

#include <QMessageBox>
#include <QString>

QString MessageBoxText(const std::string& text)
{
    // The logic breaks its lines with a carriage return, which Qt's box
    // would show as nothing.
    QString t = QString::fromStdString(text);
    // The CR LF pairs are replaced first, so each becomes one new line and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

TMsgAnswer TQtMessageService::Show(const std::string& text, const std::string& caption,
                                   TMsgIcon icon, TMsgButtons buttons)
{
    QMessageBox box(parent_);
    box.setText(MessageBoxText(text));
    box.setWindowTitle(QString::fromStdString(caption));
    switch (icon) {
    case TMsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case TMsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case TMsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case TMsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case TMsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case TMsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case TMsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec() blocks until the box closes. Any result other than Yes, No or Cancel, Ok included, is
    // answered as Ok.
    switch (box.exec()) {
    case QMessageBox::Yes: return TMsgAnswer::Yes;
    case QMessageBox::No: return TMsgAnswer::No;
    case QMessageBox::Cancel: return TMsgAnswer::Cancel;
    default: return TMsgAnswer::Ok;
    }
}
