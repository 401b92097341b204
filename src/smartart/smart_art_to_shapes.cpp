/*
 * Replaces the selected SmartArt graphic with the plain shape that an assistant builds from it,
 * all in one transaction. The selection is resolved to both the SmartArt model and its host shape
 * before the transaction opens, so a failure up to there returns kFail with nothing to roll back.
 */
#include "smartart/smart_art_to_shapes.h"

#include <memory>

#include "frame/dg_trans_guard.h"
#include "host/shape.h"

using drawing::smartart::SmartArt;
using drawing::smartart::SmartArtTransformAssistant;

HRESULT ZCommand_SmartArtToShapes::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    if (!pump || !app) return status::kFail;
    zv_comptr<IUnknown> selected;
    if (FAILED(findSelectedSmartArtShape(app, selected.put()))) return status::kFail;
    SmartArt* smartArt = getSmartArtOfShape(selected.get());
    zv_comptr<oldapi::VuxShape> shape;
    if (!smartArt || FAILED(selected->QueryInterface(iids::VuxShape, shape.putVoid())) || !shape)
        return status::kFail;
    std::unique_ptr<SmartArtTransformAssistant> assistant(drawing::smartart::createSmartArtTransformAssistant(app));
    if (!assistant) return status::kFail;
    ZDgTransGuard guard(getSmartArtLayerControl(smartArt), smartartcmd::captionOf(kSmartArtToShapesRows[0]),
                        VuxCommitTrans_Normal, 0);
    if (!guard.isOpen()) return guard.notOpenStatus();
    zv_comptr<oldapi::VuxShape> result;
    // The && chain stops at the first failure, so the graphic is deleted only once its replacement
    // exists, and the replacement is selected last. Any failed step leaves done false and
    // setCommit is skipped.
    const bool done = SUCCEEDED(assistant->transform(smartArt, result.put())) && result &&
                      SUCCEEDED(shape->Delete()) && SUCCEEDED(result->Select(oldapi::kVuxTrue));
    if (done) guard.setCommit();
    const HRESULT ended = guard.end();
    return done && SUCCEEDED(ended) ? status::S_OK_ : status::S_FALSE_;
}

ICommandHandle* getCmdSmartArtToShapes() {
    static ZCommand_SmartArtToShapes s_handler;
    return &s_handler;
}
