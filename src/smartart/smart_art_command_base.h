// How the SmartArt commands reach the selected graphic, the step each edit
// runs in, and the state that reset and conversion share.
#pragma once
#include <QString>
#include <functional>

#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "frame/dg_trans_caption.h"
#include "host/smartart_layers.h"

// Item 1 of the selected shapes (the selection's child range when it has
// one), with a reference; 0x80004005 when there is none or the range is not
// of shapes.
HRESULT findSelectedSmartArtShape(IZApplication* app, IUnknown** out);
// The graphic of the selected shape; null when it carries none.
drawing::smartart::SmartArt* findSelectedSmartArt(IZApplication* app);
drawing::smartart::SmartArt* getSmartArtOfShape(IUnknown* shape);
// The layer control of the view that shows the graphic: its steps run there.
AbstractLayerControl* getSmartArtLayerControl(drawing::smartart::SmartArt* smartArt);
// The selected nodes, once the graphic is laid out or its selection taken
// from the node layer; -1 without a graphic or a selection.
long countSelectedSmartArtChildren(drawing::smartart::SmartArt* smartArt);

namespace smartartcmd {

// The graphic an edit works on and its view's selection key.
struct Target {
    drawing::smartart::SmartArt* smartArt = nullptr;
    int32_t key = 0;
};

// What every node edit checks first: the selected shape's graphic, its
// selection taken from the node layer. 0x80004005 without one.
HRESULT prologue(IZApplication* app, Target& out);
// The selection key of the active view; 0 without a graphic.
int32_t selectionKey(IZApplication* app, drawing::smartart::SmartArt* smartArt);

// The row's caption in the SmartArt commands' context.
ZDgTransCaption captionOf(const cmdtable::Row& row);

// One undo step around an edit of the graphic: committed when the edit
// succeeds, rolled back otherwise; the graphic is laid out after a success
// (always, with layoutAlways). The edit's answer, or the host's refusal of
// the step.
HRESULT runStep(drawing::smartart::SmartArt* smartArt, const ZDgTransCaption& caption,
                const std::function<HRESULT()>& edit, bool layoutAfter, bool layoutAlways = false);

// A usage event of the SmartArt commands.
void sendUsage(IZApplication* app, const QString& name, const QList<QPair<QString, QString>>& values);

}  // namespace smartartcmd

// Reset and conversion: enabled while a selected shape carries a graphic and
// the application has a document; otherwise disabled, answering 0x80004005.
class ZCommandSmartArtBase : public ZCmdHandleBase {
public:
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};
