#include "zerkavo/ui/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace zerkavo::ui {

namespace {

void EnsureTahoma() {
    static const bool done = [] {
        if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
            const QString wineTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
            if (QFile::exists(wineTahoma)) {
                QFontDatabase::addApplicationFont(wineTahoma);
            }
        }
        return true;
    }();
    (void)done;
}

} // namespace

QFont WindowFont(qreal pointSize) {
    EnsureTahoma();
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

QFont MonoFont(qreal pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace zerkavo::ui
