// The baselines for the window's start-up figures: an empty Qt widget window built like the real
// one, shown and left at once; with --label it also shows one Persian label, so that the font
// system starts as it must in any window that shows text.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QWidget window(nullptr, Qt::Tool);
    window.setFixedSize(522, 477);
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        auto* label = new QLabel(QString::fromUtf8("چسبندگي خاك"), &window);
        label->setLayoutDirection(Qt::RightToLeft);
        label->move(400, 20);
    }
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
