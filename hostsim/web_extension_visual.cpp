/*
 * Holds the edit flag that WebExtensionServices reads to find the extension being edited, and the
 * rect it sets before each event.
 */
#include "web_extension_visual.h"

#include "host.h"

namespace hostsim {

WebExtensionVisual::WebExtensionVisual(Host* host, const QString& name_) : name(name_), m_host(host) {}

void WebExtensionVisual::_log(const QString& what) {
    if (m_host) m_host->log.add(QStringLiteral("webext ") + name + QLatin1Char(' ') + what);
}

bool WebExtensionVisual::isEditState() { return editing; }

void WebExtensionVisual::enterEditState() {
    // Only a change is logged, so entering twice gives a single "edit on" line.
    if (!editing) _log(QStringLiteral("edit on"));
    editing = true;
}

void WebExtensionVisual::leaveEditState() {
    if (editing) _log(QStringLiteral("edit off"));
    editing = false;
}

QRect WebExtensionVisual::viewRect() { return rect; }

void WebExtensionVisual::preparePress(int32_t option) {
    ++prepared;
    lastOption = option;
}

}  // namespace hostsim
