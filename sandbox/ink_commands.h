// The sandbox's ink lines: `ink on|off`, the `set ink-...` settings and `dump ink [NAME]`.
#pragma once
#include <QStringList>

namespace hostsim { class Host; }
struct IZMsgHandler;

namespace dgsandbox {

// A `set ink-...` line (name and arguments): false when the name is not an ink setting.
// Throws ScriptError for a bad value.
bool applyInkSetting(hostsim::Host& host, const QString& name, const QStringList& args);

// The view's ink settings, or the brushes and traces of the shape named.
QStringList dumpInkSettings(hostsim::Host& host);
QStringList dumpInkShape(const hostsim::Host& host, const QString& name);

}  // namespace dgsandbox
