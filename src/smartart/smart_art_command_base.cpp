/*
 * Finds the graphic behind the selection and wraps edits of it in undo steps. The search runs from
 * the active view's document through the selection and its shape range to the first shape, and
 * from there to the graphic its core shape carries. A node edit calls prologue first, which fills
 * the Target and syncs the selection under its key, and then gives its change to runStep. Graphics
 * are passed as plain pointers that are not released here, while shapes are held by counted ones.
 */
#include "smartart/smart_art_command_base.h"

#include "frame/dg_trans_guard.h"
#include "host/command.h"
#include "host/layer.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/usage_collector.h"
#include "host/visual.h"

using drawing::smartart::SmartArt;

namespace {

constexpr int32_t kShapesRange = oldapi::shapetype::kAutoShape;

}  // namespace

// The result is nulled before the search, so a failure after that leaves null; on success the
// caller takes over the reference that detach gives up.
HRESULT findSelectedSmartArtShape(IZApplication* app, IUnknown** out) {
    if (!app || !out) return status::kFail;
    *out = nullptr;
    IZDocument* doc = app->getActiveView() ? app->getActiveDocument() : nullptr;
    zv_comptr<IZSelection> selection;
    if (!doc || FAILED(doc->GetSelection(selection.put())) || !selection) return status::kFail;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    selection->get_HasChildShapeRange(hasChildren);
    zv_comptr<oldapi::VuxShapeRange> range;
    // Only kVuxTrue selects the child range; any other state takes the ordinary range.
    if (hasChildren == oldapi::kVuxTrue)
        selection->get_ChildShapeRange(range.put());
    else
        selection->get_ShapeRange(range.put());
    int32_t type = 0;
    if (!range || FAILED(range->get_Type(type)) || type != kShapesRange) return status::kFail;
    zv_comptr<oldapi::VuxShape> first;
    // Items count from 1, so with several shapes selected only the first one matters.
    if (FAILED(range->Item(1, first.put())) || !first) return status::kFail;
    *out = first.detach();
    return status::S_OK_;
}

SmartArt* getSmartArtOfShape(IUnknown* shape) {
    drawing::AbstractShape* core = getCoreShape(shape);
    return core && core->hasSmartArt() ? core->getSmartArt() : nullptr;
}

SmartArt* findSelectedSmartArt(IZApplication* app) {
    zv_comptr<IUnknown> shape;
    if (FAILED(findSelectedSmartArtShape(app, shape.put()))) return nullptr;
    return getSmartArtOfShape(shape.get());
}

AbstractLayerControl* getSmartArtLayerControl(SmartArt* smartArt) {
    return smartArt ? smartArt->getHostLayerControl() : nullptr;
}

// More than a query: it may lay the graphic out or rewrite its selection data. Callers should test
// for less than 1, which covers both an empty selection and -1.
long countSelectedSmartArtChildren(SmartArt* smartArt) {
    if (!smartArt) return -1;
    AbstractLayerControl* layer = getSmartArtLayerControl(smartArt);
    IZView* view = layer ? layer->getView() : nullptr;
    // This key belongs to the view that shows the graphic, whereas smartartcmd::selectionKey uses
    // the active view.
    const int32_t key = smartArt->selectionKey(view);
    if (smartArt->needRelayout()) {
        drawing::smartart::SmartArtShapeTree* tree = smartArt->getShapeTree();
        drawing::smartart::HostShapeTree* host = tree ? tree->getHostShapeTree() : nullptr;
        drawing::ShapeVisual* visual = host ? host->getVisual(layer ? layer->getContext() : nullptr) : nullptr;
        // The size on screen is handed over before the layout runs; without a visual the anchor
        // size stays as it was.
        if (visual) smartArt->setAnchorSize(visual->boundingRect().size());
        smartArt->layout();
    } else {
        smartArt->synSelectionDataFromShapeTree(key);
    }
    drawing::smartart::SmartArtSelection* selection = smartArt->getSelection(key);
    return selection ? long(selection->getSelectedChildrenCount()) : -1;
}

namespace smartartcmd {

int32_t selectionKey(IZApplication* app, SmartArt* smartArt) {
    return smartArt && app ? smartArt->selectionKey(app->getActiveView()) : 0;
}

HRESULT prologue(IZApplication* app, Target& out) {
    out = Target();
    if (!app) return status::kFail;
    zv_comptr<IUnknown> shape;
    if (FAILED(findSelectedSmartArtShape(app, shape.put())) || !shape) return status::kFail;
    SmartArt* smartArt = getSmartArtOfShape(shape.get());
    if (!smartArt) return status::kFail;
    out.smartArt = smartArt;
    out.key = selectionKey(app, smartArt);
    // The selection data must be synced under this key before an edit uses the same key.
    smartArt->synSelectionDataFromShapeTree(out.key);
    return status::S_OK_;
}

ZDgTransCaption captionOf(const cmdtable::Row& row) {
    return ZDgTransCaption::tr("vux_smartart", row.undo.key, row.undo.english);
}

HRESULT runStep(SmartArt* smartArt, const ZDgTransCaption& caption, const std::function<HRESULT()>& edit,
                bool layoutAfter, bool layoutAlways) {
    HRESULT hr = status::kFail;
    {
        // The guard lives in an inner block, so the step has ended before layout() runs below.
        ZDgTransGuard guard(getSmartArtLayerControl(smartArt), caption, VuxCommitTrans_Normal, 0);
        // Leaves before the edit and before the layout, even with layoutAlways.
        if (!guard.isOpen()) return guard.notOpenStatus();
        hr = edit();
        if (SUCCEEDED(hr)) guard.setCommit();
        const HRESULT ended = guard.end();
        // The edit's own failure wins. If the edit succeeds but ending the step fails, the caller
        // gets the code from end(), and a plain layoutAfter no longer lays out.
        if (SUCCEEDED(hr) && FAILED(ended)) hr = ended;
    }
    if (layoutAlways || (layoutAfter && SUCCEEDED(hr))) smartArt->layout();
    return hr;
}

// Without a collector the event is dropped silently, so usage reporting does not change a
// command's result.
void sendUsage(IZApplication* app, const QString& name, const QList<QPair<QString, QString>>& values) {
    zv_comptr<IZUsageCollector> collector;
    if (!app || FAILED(app->getUsageCollector(collector.put())) || !collector) return;
    collector->Send(name, values);
}

}  // namespace smartartcmd

// The answer does not depend on item, so a null item can be passed to learn whether a graphic is
// selected.
HRESULT ZCommandSmartArtBase::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    zv_comptr<IUnknown> shape;
    const bool carries = app && SUCCEEDED(findSelectedSmartArtShape(app, shape.put())) && getSmartArtOfShape(shape.get());
    if (item) item->setEnabled(carries && app->getActiveDocument() != nullptr);
    return carries ? status::S_OK_ : status::kFail;
}
