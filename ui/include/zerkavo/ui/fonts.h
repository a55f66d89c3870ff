#pragma once

#include <QFont>

namespace zerkavo::ui {

// Tahoma when the system has it, else the copy Debian's fonts-wine installs, else fonts that
// cover Persian. A missing font never stops the program.
QFont WindowFont(qreal pointSize);
// Courier New, else its metric twin Liberation Mono.
QFont MonoFont(qreal pointSize);

} // namespace zerkavo::ui
