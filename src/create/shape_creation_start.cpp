/*
 * Starts the creation tool of a fixed button from a table. The command ends the format painter and
 * creation tool on the application's filter manager, reads the document's mode, and looks the
 * command ID up in kButtons. _arm then picks the record class by that mode and fills the record
 * from the row. Failures are not reported: a missing manager, an unknown ID or a record not found
 * all end in status 0.
 */
#include "create/shape_creation_start.h"

#include "create/common_create_share_info.h"
#include "create/connector_create_share_info.h"
#include "create/create_document.h"
#include "create/line_create_share_info.h"
#include "create/signature_add_share_info.h"
#include "create/text_box_create_share_info.h"
#include "host/command.h"
#include "host/filter_mgr.h"

namespace {

constexpr uint32_t kFormatPainterClass = 2;
constexpr uint32_t kCreationClass = 4;

enum class Arms : uint8_t { Line, Connector, Common, TextBox, Signature };

// One button: which record it arms in each document mode, and the values handed to that record's
// init. A field its record does not take is left at 0.
struct ButtonRow {
    uint32_t cmdId;
    Arms normal;      // in a document that is not in compatibility mode
    Arms compatible;  // in a compatibility-mode document
    int32_t shapeType;
    int32_t grpIdx;
    int32_t itemIdx;
    VuxTextOrientation orientation;
};

// Line and arrow share shape type 0 and differ in command ID and item index. They are the two rows
// whose record depends on the mode.
constexpr ButtonRow kButtons[] = {
    {cmdid::kInsertLine, Arms::Connector, Arms::Line, 0, 0, 0, 0},
    {cmdid::kInsertArrow, Arms::Connector, Arms::Line, 0, 0, 1, 0},
    {cmdid::kInsertRectangle, Arms::Common, Arms::Common, 4, 1, 0, 0},
    {cmdid::kInsertOval, Arms::Common, Arms::Common, 34, 2, 2, 0},
    {cmdid::kInsertTextboxHorizontal, Arms::TextBox, Arms::TextBox, 0, 0, 0, textorientation::kHorizontal},
    {cmdid::kInsertTextboxVertical, Arms::TextBox, Arms::TextBox, 0, 0, 0, textorientation::kVertical},
    {cmdid::kAddSignature, Arms::Signature, Arms::Signature, 0, 0, 0, 0},
};

template <class Record>
Record* _record(GlobalFilterMgr* mgr) {
    // Starts as null because the query's status is dropped: callers tell a missing record by the
    // pointer alone.
    Record* record = nullptr;
    queryShareInfo(mgr, &record);
    return record;
}

void _arm(GlobalFilterMgr* mgr, const ButtonRow& row, bool compatible, bool lock) {
    // In a compatibility-mode document kInsertArrow arms the line record with item 1, otherwise
    // the connector record with type 0 and item 1.
    switch (compatible ? row.compatible : row.normal) {
    case Arms::Line:
        if (auto* r = _record<LineCreateShareInfo>(mgr))
            r->init(lock, row.cmdId, row.grpIdx, row.itemIdx, compatible, nullptr);
        break;
    case Arms::Connector:
        // Armed only in a document that is not in compatibility mode.
        if (auto* r = _record<ConnectorCreateShareInfo>(mgr))
            r->init(lock, row.cmdId, row.shapeType, row.grpIdx, row.itemIdx, false, nullptr);
        break;
    case Arms::Common:
        if (auto* r = _record<CommonCreateShareInfo>(mgr))
            r->init(lock, row.cmdId, row.shapeType, row.grpIdx, row.itemIdx, compatible, nullptr);
        break;
    case Arms::TextBox:
        if (auto* r = _record<TextBoxCreateShareInfo>(mgr))
            r->init(lock, row.orientation, row.cmdId, row.grpIdx, row.itemIdx, compatible, nullptr);
        break;
    case Arms::Signature:
        if (auto* r = _record<SignatureAddShareInfo>(mgr)) r->init(lock, row.cmdId, compatible);
        break;
    }
}

}  // namespace

HRESULT _DgCmdShapeCreation(uint32_t cmdId, OLECMDEXECOPT opt, IDataPump*, IZApplication* app,
                            AbstractLayerControl* context) {
    GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr;
    if (!mgr) return status::S_OK_;
    mgr->deActive(kFormatPainterClass);
    mgr->deActive(kCreationClass);
    const bool compatible = create_document::isCompatibilityMode(context);
    // Tested after the tools are ended, so an ID outside the range still ends them. A new button
    // needs a row in kButtons and an ID within these bounds.
    if (cmdId < cmdid::kInsertLine || cmdId > cmdid::kAddSignature) return status::S_OK_;
    // Exactly the keep-armed option: further bits lock nothing.
    const bool lock = opt == cmdopt::kKeepArmed;
    for (const ButtonRow& row : kButtons) {
        // An ID within the bounds but without a row runs through the loop and arms nothing.
        if (row.cmdId != cmdId) continue;
        _arm(mgr, row, compatible, lock);
        break;
    }
    return status::S_OK_;
}
