// The stand-in's caret of a web-extension layer.
#include "osr_caret.h"

#include "host.h"

namespace hostsim {

namespace {

// Stores and records in one step, so calls keeps the order of the setters. rect stays as it was
// until update.
void _set(int32_t* field, QStringList* calls, const char* name, int32_t value) {
    *field = value;
    *calls << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value);
}

}  // namespace

void OsrCaret::setX(int32_t x) { _set(&m_x, &calls, "x", x); }
void OsrCaret::setY(int32_t y) { _set(&m_y, &calls, "y", y); }
void OsrCaret::setHeight(int32_t height) { _set(&m_height, &calls, "height", height); }
void OsrCaret::setWidth(int32_t width) { _set(&m_width, &calls, "width", width); }

// The flags are recorded but do not affect the result. With x 10, y 20, height 16 and width 1, the
// log reads 10,20,1,16.
void OsrCaret::update(int32_t flags) {
    calls << QStringLiteral("update %1").arg(flags);
    rect = QRect(m_x, m_y, m_width, m_height);
    m_host->log.add(QStringLiteral("osr-caret %1,%2,%3,%4").arg(m_x).arg(m_y).arg(m_width).arg(m_height));
}

}  // namespace hostsim
