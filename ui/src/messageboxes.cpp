#include "zerkavo/ui/messageboxes.h"

#include <QLabel>
#include <QMessageBox>

namespace zerkavo::ui {

void QtMessageBoxes::show(QWidget* parent, Icon icon, const QString& title, const QString& text) {
    // A label would draw the CR of CR LF as a stray glyph; a plain LF is its line break.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information, title,
                    lines, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setLayoutDirection(Qt::RightToLeft);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    box.exec();
}

} // namespace zerkavo::ui
