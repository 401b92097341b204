/*
 * Runs and reports the node edits of the selected graphic: a node's relation, its direction and
 * its organisation-chart layout. Exec and Get both look the command up in the row table; the row's
 * action picks the call on the graphic and its argument is the value handed over. Exec edits
 * inside one undo step on the target that prologue fills in, while Get asks the graphic the
 * matching "can" question.
 */
#include "smartart/cmd_smart_art_change_layout.h"

#include "smartart/smart_art_command_base.h"

using drawing::smartart::SmartArt;
using drawing::smartart::SmartArtEditNodeRelation;

namespace {

// Only the low 16 bits of the id count. Callers must handle a null row.
const cmdtable::Row* rowOf(uint32_t id) { return cmdtable::table(kSmartArtChangeLayoutRows).find(id & 0xFFFFu); }

}  // namespace

HRESULT ZCmdSmartArtChangeLayout::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    smartartcmd::Target target;
    if (FAILED(smartartcmd::prologue(app, target))) return status::kFail;
    const cmdtable::Row* row = rowOf(id);
    if (!row || row->action == smartartlayout::kNone) return status::kFail;
    SmartArt* smartArt = target.smartArt;
    // The final true asks for a layout after a successful edit. The default case serves kRelation
    // rows, since kNone was turned away above.
    const HRESULT hr = smartartcmd::runStep(
        smartArt, smartartcmd::captionOf(*row),
        [&] {
            switch (row->action) {
            case smartartlayout::kRightToLeft:
                return smartArt->setRightToLeft();
            case smartartlayout::kOrgLayout:
                return smartArt->changeNodeLayout(target.key, row->arg);
            default:
                return smartArt->changeNodeRelation(target.key, SmartArtEditNodeRelation(row->arg));
            }
        },
        true);
    return SUCCEEDED(hr) ? status::S_OK_ : status::kFail;
}

HRESULT ZCmdSmartArtChangeLayout::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    if (!app || !item) return status::kFail;
    const cmdtable::Row* row = rowOf(id);
    SmartArt* smartArt = findSelectedSmartArt(app);
    const uint8_t action = row ? row->action : uint8_t(smartartlayout::kNone);
    if (action == smartartlayout::kRightToLeft) {
        const bool can = smartArt && smartArt->canSetRightToLeft();
        if (can) item->setChecked(smartArt->isRightToLeft());
        item->setEnabled(can);
        return status::S_OK_;
    }
    // A null row has become kNone, and a missing graphic counts as -1, so neither is dereferenced
    // below. The count also brings the graphic's selection up to date before the queries by key.
    if (action == smartartlayout::kNone || countSelectedSmartArtChildren(smartArt) < 1) {
        item->setEnabled(false);
        return status::S_OK_;
    }
    const int32_t key = smartartcmd::selectionKey(app, smartArt);
    item->setEnabled(action == smartartlayout::kOrgLayout
                         ? smartArt->canChangeNodeLayout(key)
                         : smartArt->canChangeNodeRelation(key, SmartArtEditNodeRelation(row->arg)));
    return status::S_OK_;
}

ICommandHandle* getCmdSmartArtChangeLayout() {
    static ZCmdSmartArtChangeLayout s_handler;
    return &s_handler;
}
