#pragma once

#include <QString>

class QWidget;

namespace zerkavo::ui {

// Every message the window shows goes through this, so tests can record instead of blocking.
class MessageBoxes {
public:
    enum class Icon { Warning, Information };

    virtual ~MessageBoxes() = default;
    // Modal: returns once the user has closed the box. Lines in text are joined with CR LF.
    virtual void show(QWidget* parent, Icon icon, const QString& title, const QString& text) = 0;
};

// Right-to-left QMessageBox with one OK button and right-aligned text.
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, Icon icon, const QString& title, const QString& text) override;
};

} // namespace zerkavo::ui
