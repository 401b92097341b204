/*
 * Holds one process-wide state object behind Runtime::instance(), which the free functions at the
 * end read on each call. A changed field therefore takes effect at once, and reset() puts
 * everything back to the defaults.
 */
#include "runtime.h"

#include <QDir>

#include "../src/host/command.h"
#include "../src/host/feature_state.h"
#include "../src/host/layer_units.h"
#include "../src/host/pointer_window.h"
#include "../src/host/range_queries.h"

namespace hostsim {

Runtime& Runtime::instance() {
    static Runtime rt;
    return rt;
}

// Assigns over the same object, so references obtained from instance() stay valid.
void Runtime::reset() { *this = Runtime(); }

QString Runtime::mediaPath(const QString& name) const {
    // Absolute and empty names pass through; with the folder /media, a.png becomes /media/a.png.
    if (mediaFolder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name)) return name;
    return QDir(mediaFolder).filePath(name);
}

static QString trTableKey(const QString& context, const QString& key) {
    // The separator keeps pairs apart that would otherwise join alike, such as "ab" + "c" and "a"
    // + "bc".
    return context + QChar(0x1f) + key;
}

void Runtime::setTranslation(const QString& context, const QString& key, const QString& text) {
    translations.insert(trTableKey(context, key), text);
}

QString Runtime::translation(const QString& context, const QString& key, const QString& fallback) const {
    auto it = translations.constFind(trTableKey(context, key));
    // A translation stored as empty text is returned as such, not replaced by the fallback.
    return it == translations.constEnd() ? fallback : it.value();
}

}  // namespace hostsim

extern "C" bool _vux_QueryFeatureState(uint32_t feature) {
    return hostsim::Runtime::instance().featureStates.contains(feature);
}

extern "C" bool _vux_PointerOverWindow() { return hostsim::Runtime::instance().pointerOverWindow; }

bool ZXQUtils::IsXQVersion() { return hostsim::Runtime::instance().xqEdition; }
