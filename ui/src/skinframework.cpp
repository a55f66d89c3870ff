#include "zerkavo/ui/skinframework.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

namespace zerkavo::ui {

namespace {

// A real style file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxSkinFileBytes = 256 * 1024;

class SkinFile {
public:
    explicit SkinFile(QSettings& ini) : m_ini(ini) {}

    // "rgba(...)" built from a parsed colour, so no text from the file reaches the style sheet.
    QString color(const QString& key) const {
        const QVariant v = m_ini.value(key);
        if (v.typeId() != QMetaType::QString) {
            return {};
        }
        const QColor c = QColor::fromString(v.toString().trimmed());
        if (!c.isValid()) {
            return {};
        }
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(c.alpha());
    }

    QString gradient(const QString& topKey, const QString& bottomKey) const {
        const QString top = color(topKey);
        const QString bottom = color(bottomKey);
        if (top.isEmpty() || bottom.isEmpty()) {
            return top.isEmpty() ? bottom : top;
        }
        return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
            .arg(top, bottom);
    }

private:
    QSettings& m_ini;
};

// One rule with the properties whose values parsed; nothing when none did.
QString Rule(const QString& selector, const QList<std::pair<QString, QString>>& properties,
             const QString& fixed = {}) {
    QString body;
    for (const auto& [name, value] : properties) {
        if (!value.isEmpty()) {
            body += QStringLiteral(" %1: %2;").arg(name, value);
        }
    }
    if (body.isEmpty()) {
        return {};
    }
    return QStringLiteral("%1 {%2%3 }\n").arg(selector, fixed, body);
}

QString ButtonRules(const SkinFile& f, const QString& scope) {
    const QString border = f.color(QStringLiteral("Button/Border"));
    const QString fixed =
        border.isEmpty() ? QString()
                         : QStringLiteral(" border: 1px solid %1; border-radius: 3px;").arg(border);
    QString out;
    out +=
        Rule(scope + QStringLiteral("QPushButton"),
             {{QStringLiteral("background"), f.gradient(QStringLiteral("Button/GradientTop"),
                                                        QStringLiteral("Button/GradientBottom"))},
              {QStringLiteral("color"), f.color(QStringLiteral("Button/Text"))}},
             fixed);
    out += Rule(scope + QStringLiteral("QPushButton:hover"),
                {{QStringLiteral("background"), f.gradient(QStringLiteral("Button/HoverTop"),
                                                           QStringLiteral("Button/HoverBottom"))}});
    out +=
        Rule(scope + QStringLiteral("QPushButton:pressed"),
             {{QStringLiteral("background"), f.gradient(QStringLiteral("Button/PressedTop"),
                                                        QStringLiteral("Button/PressedBottom"))}});
    out += Rule(scope + QStringLiteral("QPushButton:focus"),
                {{QStringLiteral("border-color"), f.color(QStringLiteral("Edit/FocusBorder"))}});
    return out;
}

} // namespace

SkinSheets BuildSkinSheets(const QString& iniPath) {
    const QFileInfo info(iniPath);
    if (!info.isFile() || !info.isReadable() || info.size() > kMaxSkinFileBytes) {
        return {};
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        return {};
    }
    const SkinFile f(ini);
    const auto c = [&f](const char* key) { return f.color(QString::fromLatin1(key)); };

    SkinSheets s;
    s.window =
        Rule(QStringLiteral("QWidget#FrmMain"),
             {{QStringLiteral("background"), f.gradient(QStringLiteral("Window/GradientTop"),
                                                        QStringLiteral("Window/GradientBottom"))}});

    s.controls += Rule(QStringLiteral("QLabel, QRadioButton, QGroupBox"),
                       {{QStringLiteral("color"), c("Window/Text")}});
    const QString frameBorder = c("Frame/Border");
    if (!frameBorder.isEmpty()) {
        // The border sits below the caption band; the contents keep their places. The caption
        // keeps two pixels above its letters for the madda of alef.
        s.controls += QStringLiteral(
                          "QGroupBox { border: 1px solid %1; border-radius: 4px; "
                          "margin-top: 8px; }\n"
                          "QGroupBox::title { subcontrol-origin: margin; "
                          "subcontrol-position: top right; right: 8px; padding: 2px 2px 0 2px; }\n")
                          .arg(frameBorder);
    }
    s.controls +=
        Rule(QStringLiteral("QGroupBox::title"), {{QStringLiteral("color"), c("Frame/Title")}});
    s.controls += Rule(
        QStringLiteral("QLineEdit, QPlainTextEdit"),
        {{QStringLiteral("background"), c("Edit/Background")},
         {QStringLiteral("color"), c("Edit/Text")},
         {QStringLiteral("border"),
          c("Edit/Border").isEmpty() ? QString() : QStringLiteral("1px solid ") + c("Edit/Border")},
         {QStringLiteral("selection-background-color"), c("Edit/Selection")},
         {QStringLiteral("selection-color"), c("Edit/SelectionText")}});
    s.controls += Rule(QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus"),
                       {{QStringLiteral("border-color"), c("Edit/FocusBorder")}});
    s.controls += Rule(QStringLiteral("QLabel:disabled, QRadioButton:disabled, QGroupBox:disabled, "
                                      "QGroupBox::title:disabled, QLineEdit:disabled"),
                       {{QStringLiteral("color"), c("Disabled/Text")}});
    s.controls += Rule(QStringLiteral("QLineEdit:disabled"),
                       {{QStringLiteral("background"), c("Disabled/Background")}});
    s.controls += ButtonRules(f, QString());

    s.dialogs += Rule(QStringLiteral("QMessageBox"),
                      {{QStringLiteral("background"), c("Dialog/Background")}});
    s.dialogs +=
        Rule(QStringLiteral("QMessageBox QLabel"), {{QStringLiteral("color"), c("Dialog/Text")}});
    s.dialogs += ButtonRules(f, QStringLiteral("QMessageBox "));
    return s;
}

SkinFramework::SkinFramework(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("SkinFramework"));
}

void SkinFramework::invoke(int dispid, const QVariantList& args) {
    m_calls.append(dispid);
    switch (dispid) {
    case LoadSkin:
        if (args.size() == 2) {
            m_sheets =
                BuildSkinSheets(args.at(0).toString() + QLatin1Char('/') + args.at(1).toString());
        }
        break;
    case ApplyWindow:
        if (args.size() == 1) {
            m_window = QWidget::find(static_cast<WId>(static_cast<quint32>(args.at(0).toInt())));
        }
        break;
    case ApplyOptions:
        if (args.size() == 1) {
            m_options = args.at(0).toInt();
        }
        break;
    case AutoApplyControls:
        if (args.size() == 1) {
            m_controls = args.at(0).toBool();
        }
        break;
    case AutoApplyNewWindows:
        if (args.size() == 1) {
            m_newWindows = args.at(0).toBool();
        }
        break;
    default:
        return;
    }
    apply();
}

void SkinFramework::apply() {
    if (m_window && m_controls) {
        QString sheet;
        if (m_options & ApplyFrame) {
            sheet += m_sheets.window;
        }
        if (m_options & ApplyColors) {
            sheet += m_sheets.controls;
        }
        if (!sheet.isEmpty()) {
            m_window->setStyleSheet(sheet);
        }
    }
    // Windows opened later are skinned as they are shown; an application-wide style sheet
    // would repolish every widget of the program at start for the sake of a message box.
    if (m_newWindows && (m_options & ApplyColors) && !m_sheets.dialogs.isEmpty() &&
        !m_watchingNewWindows) {
        qApp->installEventFilter(this);
        m_watchingNewWindows = true;
    }
}

bool SkinFramework::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w != m_window && w->styleSheet().isEmpty()) {
            w->setStyleSheet(m_sheets.dialogs);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zerkavo::ui
