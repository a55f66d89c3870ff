#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace zerkavo::ui {

// The two style sheets a skin file turns into: one for the window's controls, one for the
// message boxes opened later. Empty when the file is missing, unreadable or malformed.
struct SkinSheets {
    QString window;   // the window's own background (frame)
    QString controls; // colours of the controls
    QString dialogs;  // message boxes
};

// Reads an INI file of colours and gradients. Values that are not colours are skipped, so a
// damaged file skins partly or not at all; it never fails.
SkinSheets BuildSkinSheets(const QString& iniPath);

// The window's skinning component, driven by dispatch id through one entry so the start-up
// code reads as its five steps. It only recolours: no size or position changes.
class SkinFramework final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(SkinFramework)

public:
    enum DispId : int {
        ApplyOptions = 1,        // what to paint: ApplyFrame | ApplyColors | ApplyMetrics
        LoadSkin = 2,            // (folder, file name)
        ApplyWindow = 3,         // (native window handle as a 32-bit integer)
        AutoApplyControls = 5,   // (bool) skin all controls of the window
        AutoApplyNewWindows = 10 // (bool) skin windows opened later: the message boxes
    };
    enum ApplyOption : int { ApplyFrame = 1, ApplyColors = 2, ApplyMetrics = 4 };

    explicit SkinFramework(QObject* parent = nullptr);

    // Unknown ids and wrong arguments are ignored. Nothing is returned.
    void invoke(int dispid, const QVariantList& args);

    // The ids received, in order.
    const QList<int>& calls() const { return m_calls; }
    const SkinSheets& sheets() const { return m_sheets; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QList<int> m_calls;
    SkinSheets m_sheets;
    QPointer<QWidget> m_window;
    int m_options = 0;
    bool m_controls = false;
    bool m_newWindows = false;
    bool m_watchingNewWindows = false;
};

} // namespace zerkavo::ui
