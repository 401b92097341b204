// The sandbox's ink lines: `ink on|off`, the `set ink-...` settings and `dump ink [NAME]`.
#pragma once
#include <QStringList>

namespace hostsim { class Host; }
struct IZMsgHandler;

namespace dgsandbox {

// A `set ink-...` line (name and arguments): false when the name is not an ink setting.
// Throws ScriptError for a bad value.
bool applyInkSetting(hostsim::Host& host, const QString& name, const QStringList& args);

// `inktrace NAME BRUSH TIP "X,Y X,Y ..." [forces=F,...]`: a trace of the
// points (with the forces) and a 10 x 10 brush of the tip under BRUSH, added
// to the ink of the shape named. Throws ScriptError for a bad value.
void addInkTrace(hostsim::Host& host, const QString& name, const QString& brush, const QString& tip,
                 const QString& points, const QString& forces);

// The view's ink settings, or the brushes and traces of the shape named.
QStringList dumpInkSettings(hostsim::Host& host);
QStringList dumpInkShape(const hostsim::Host& host, const QString& name);

}  // namespace dgsandbox
