// The sandbox's printed views of the stand-in host. Checks read these lines,
// so their format is fixed.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class LayerUilControl;
struct IZMsgHandler;

namespace hostsim {
class Host;
class TextStory;
struct Shape;
class LocalUils;
}  // namespace hostsim

namespace dgsandbox {

// A layer-unit number with at most two decimals, trailing zeros trimmed.
QString formatNumber(double value);

// `shape NAME type=T frame=X,Y,W,H rot=R flip=F [sel]` in z-order, then
// `undo: KEY "Text" | ...` oldest first.
QStringList dumpModel(const hostsim::Host& host);
// A shape's story: its paragraphs, then its runs.
// With the id of the current equation (0: none) marked "current".
QStringList dumpText(const hostsim::TextStory& story, int32_t currentMath = 0);
// A shape's text edit: `edit NAME kind=K sel=INS,REF active=0|1 caret=L,T,W,H|- on|off`,
// or `edit NAME off` while its text is not edited.
QString dumpTextEdit(hostsim::Host& host, int shapeId);
// The text frame's orientation and anchors its shape sets, as "frame KEY=V ..."; nothing when it sets none.
QStringList dumpTextFrame(const hostsim::Shape& s);
// `selection CLASS`, `hook N CLASS`, `modal N CLASS`, `tool 0xHIT CLASS`,
// `cursor 0xHIT CODE`.
QStringList dumpLayer(const hostsim::Host& host);
// The same lines for a layer control the library's creators built; none for another.
QStringList dumpLayerControl(LayerUilControl* control);
QStringList dumpHandlers(IZMsgHandler* selection, const std::vector<IZMsgHandler*>& hooks,
                         const std::vector<IZMsgHandler*>& modals, const hostsim::LocalUils* registry);
// A SmartArt graphic's nodes in order: `node NAME point=ID level=L
// frame=X,Y,W,H rot=R [sel]` with the node's set cust* values as KEY=V, then
// `layout N`.
QStringList dumpSmartArt(hostsim::Host& host, int shapeId);
// The elements of chart shapeId (`NAME.PATH kind=K [deleted] frame=X,Y,W,H layout=auto|manual [cleared] [hidden]`),
// then `selection NAME.PATH point=I type=0x...` and `highlight shown|hidden WHAT`.
QStringList dumpChart(hostsim::Host& host, int shapeId);
// `ID 0xFLAGS CLASS EXTRA` in registration order.
QStringList dumpCommands(const hostsim::Host& host);
// The host's log lines since the previous call.
QStringList dumpLog(hostsim::Host& host);

}  // namespace dgsandbox
