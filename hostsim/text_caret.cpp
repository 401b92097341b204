#include "text_caret.h"

#include "../src/host/layer_units.h"
#include "host.h"

namespace hostsim {

// A caret thinner than a device pixel would not show at all: it is drawn one pixel wide.
void TextCaret::setRect(int32_t left, int32_t top, int32_t width, int32_t height) {
    rect = QRect(left, top, std::max(width, 1), height);
}

void TextCaret::setVisible(bool on) {
    if (visible == on) return;
    visible = on;
    _log();
}

// Activating shows the caret at its rectangle; deactivating hides it.
void TextCaret::activate(int32_t on) {
    active = on != 0;
    visible = active;
    _log();
}

void TextCaret::_log() {
    m_host->log.add(QStringLiteral("caret %1,%2,%3,%4 %5")
                        .arg(rect.x())
                        .arg(rect.y())
                        .arg(rect.width())
                        .arg(rect.height())
                        .arg(visible ? QStringLiteral("on") : QStringLiteral("off")));
}

}  // namespace hostsim
