/*
 * Carries out the commands that add a shape or node to the selected SmartArt graphic, and sets
 * their enabled state. Exec and Get turn the id into a table row, which may be null, and leave
 * that case to the shared functions.
 */
#include "smartart/cmd_insert_smart_art_shape.h"

#include "smartart/smart_art_command_base.h"

using drawing::smartart::SmartArt;
using drawing::smartart::SmartArtEditAddNodePos;

namespace smartartadd {

HRESULT addFromRow(const cmdtable::Row* row, IZApplication* app, bool layoutAfter) {
    smartartcmd::Target target;
    if (FAILED(smartartcmd::prologue(app, target))) return status::kFail;
    if (!row || row->action == kNone) return status::kFail;
    SmartArt* smartArt = target.smartArt;
    // The lambda captures by reference, so it relies on target and row staying alive during the
    // step.
    return smartartcmd::runStep(
        smartArt, smartartcmd::captionOf(*row),
        [&] {
            if (row->action == kAddShape) return smartArt->addShape();
            return smartArt->addNode(target.key, SmartArtEditAddNodePos(row->arg));
        },
        layoutAfter);
}

HRESULT stateFromRow(const cmdtable::Row* row, IZApplication* app, ICommandItem* item) {
    if (!app || !item) return status::kFail;
    SmartArt* smartArt = findSelectedSmartArt(app);
    bool enabled = smartArt && smartArt->isEnabled();
    // Only adding a node depends on the selection and the position; adding a shape needs just an
    // enabled graphic.
    if (enabled && row && row->action == kAddNode)
        enabled = smartArt->canAddNode(smartartcmd::selectionKey(app, smartArt), SmartArtEditAddNodePos(row->arg));
    item->setEnabled(enabled);
    return status::S_OK_;
}

}  // namespace smartartadd

namespace {

// Only the low 16 bits choose the row: 0x10005 is looked up as 5.
const cmdtable::Row* rowOf(uint32_t id) { return cmdtable::table(kInsertSmartArtShapeRows).find(id & 0xFFFFu); }

}  // namespace

HRESULT ZCmdInsertSmartArtShape::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    const HRESULT hr = smartartadd::addFromRow(rowOf(id), app, true);
    // Other success codes are flattened to S_OK_.
    return SUCCEEDED(hr) ? status::S_OK_ : status::kFail;
}

HRESULT ZCmdInsertSmartArtShape::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    return smartartadd::stateFromRow(rowOf(id), app, item);
}

ICommandHandle* getCmdInsertSmartArtShape() {
    static ZCmdInsertSmartArtShape s_handler;
    return &s_handler;
}
