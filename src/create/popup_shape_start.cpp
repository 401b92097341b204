/*
 * Turns a gallery item into an armed creation tool. The command first ends the tools on the
 * application's filter manager, then asks the source for the item's kind and, for a plain shape,
 * its type. The answer picks a record class; arm() finds that record through the layer's filter
 * manager, clears it and fills it with the caller's lambda. A failure comes back as the status,
 * and the earlier tool may already have been ended by then.
 */
#include "create/popup_shape_start.h"

#include <algorithm>
#include <iterator>

#include "create/callout_create_share_info.h"
#include "create/common_create_share_info.h"
#include "create/connector_create_share_info.h"
#include "create/create_document.h"
#include "create/curve_create_share_info.h"
#include "create/free_curve_create_share_info.h"
#include "create/line_create_share_info.h"
#include "create/polygon_create_share_info.h"
#include "create/text_box_create_share_info.h"
#include "host/command.h"
#include "host/filter_mgr.h"
#include "host/layer.h"
#include "host/popup_shape.h"

namespace {

// The classes handed to deActive. shape_creation_start.cpp defines the same pair, so a change here
// belongs there too.
constexpr uint32_t kFormatPainterClass = 2;
constexpr uint32_t kCreationClass = 4;

// Connectors: the preset line and the three preset connectors, and the
// legacy straight, elbow and curved connectors.
constexpr int32_t kConnectorTypes[] = {0, 95, 97, 101, 0x1020, 0x1022, 0x1026};
// Kept out of kConnectorTypes because it arms the line record, not the connector record.
constexpr int32_t kLegacyLine = 0x1014;
constexpr int32_t kCalloutTypes[] = {0x10B4, 0x102F, 0x1030, 0x1031, 0x10B3, 0x102C, 0x102D, 0x102E,
                                     0x10B2, 0x1029, 0x102A, 0x102B, 0x10B5, 0x1032, 0x1033, 0x1034};

template <size_t N>
bool contains(const int32_t (&table)[N], int32_t v) {
    return std::find(std::begin(table), std::end(table), v) != std::end(table);
}

// What every branch does on the layer's own filter manager: ends the armed
// creation tool, finds the record, clears it and hands it to init with the
// document's mode. The status is the record's interface query.
template <class Record, class Init>
HRESULT arm(AbstractLayerControl* layer, Init&& init) {
    GlobalFilterMgr* mgr = layer ? layer->getGlobalFilterMgr() : nullptr;
    if (!mgr) return status::kFail;
    const bool compatible = create_document::isCompatibilityMode(layer);
    // Comes before the lookup and the refill, so ending the old tool cannot touch the new
    // settings. It also happens when the query below fails.
    mgr->deActive(kCreationClass);
    Record* record = nullptr;
    const HRESULT hr = queryShareInfo(mgr, &record);
    if (FAILED(hr)) return hr;
    record->clear();
    init(*record, compatible);
    return hr;
}

}  // namespace

HRESULT _DgSetupPathShareInfo(AbstractLayerControl* layer, uint32_t cmdId, bool lock, int32_t group, int32_t item,
                              IZPopupShape* source, int32_t kind) {
    // Capturing by reference is enough, as arm() calls the lambda before it returns. The command
    // ID is not passed on here; only the text box kinds use it.
    auto gallery = [&](auto& r, bool compatible) { r.init(lock, group, item, compatible, source); };
    switch (kind) {
    case popupkind::kCurve:
        return arm<CurveCreateShareInfo>(layer, gallery);
    case popupkind::kPolygon:
        return arm<PolygonCreateShareInfo>(layer, gallery);
    case popupkind::kScribble:
        return arm<FreeCurveCreateShareInfo>(layer, gallery);
    case popupkind::kTextBox:
        return _DgSetupTextBoxShareInfo(layer, cmdId, group, item, lock, textorientation::kHorizontal, source);
    case popupkind::kVerticalTextBox:
        return _DgSetupTextBoxShareInfo(layer, cmdId, group, item, lock, textorientation::kVertical, source);
    default:
        // An unknown kind never gets to arm(), so the layer's creation tool is not ended here.
        return status::kFail;
    }
}

HRESULT _DgSetupCommonShareInfo(AbstractLayerControl* layer, bool lock, uint32_t cmdId, int32_t shapeType,
                                int32_t group, int32_t item, IZPopupShape* source) {
    return arm<CommonCreateShareInfo>(layer, [&](CommonCreateShareInfo& r, bool compatible) {
        r.init(lock, cmdId, shapeType, group, item, compatible, source);
    });
}

// lock comes after item here but before cmdId in _DgSetupCommonShareInfo. bool and integers
// convert silently, so a call with the two mixed up still compiles.
HRESULT _DgSetupTextBoxShareInfo(AbstractLayerControl* layer, uint32_t cmdId, int32_t group, int32_t item, bool lock,
                                 VuxTextOrientation orientation, IZPopupShape* source) {
    return arm<TextBoxCreateShareInfo>(layer, [&](TextBoxCreateShareInfo& r, bool compatible) {
        r.init(lock, orientation, cmdId, group, item, compatible, source);
    });
}

HRESULT _DgSetupPopupShapeShareInfo(AbstractLayerControl* layer, uint32_t cmdId, OLECMDEXECOPT opt, int32_t group,
                                    int32_t item, IZPopupShape* source) {
    // Only this library's sources reach here; anything else cannot be asked.
    zv_comptr<IZPopupShapeImpEx> ext;
    // The test of ext also turns away a query that reports success but hands back no pointer.
    if (!source || FAILED(source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid())) || !ext)
        return status::kFail;
    // Exactly the keep-armed option: further bits lock nothing.
    const bool lock = opt == cmdopt::kKeepArmed;
    const int32_t kind = ext->GetItemKind(group, item);
    // Every kind but a plain shape leaves here, so the type tests below see shapes only.
    if (kind != popupkind::kShape) return _DgSetupPathShareInfo(layer, cmdId, lock, group, item, source, kind);

    const int32_t type = ext->GetShapeType(group, item, 0);
    // The two tables and kLegacyLine share no value, so the order of the tests does not change the
    // result. Type 95 arms the connector record, 0x1014 the line, 0x1030 the callout, and 4, found
    // in none of them, the common one.
    if (contains(kConnectorTypes, type)) {
        return arm<ConnectorCreateShareInfo>(layer, [&](ConnectorCreateShareInfo& r, bool compatible) {
            r.init(lock, cmdId, type, group, item, compatible, source);
        });
    }
    if (type == kLegacyLine) {
        return arm<LineCreateShareInfo>(layer, [&](LineCreateShareInfo& r, bool compatible) {
            r.init(lock, cmdId, group, item, compatible, source);
        });
    }
    if (contains(kCalloutTypes, type)) {
        return arm<CalloutCreateShareInfo>(layer, [&](CalloutCreateShareInfo& r, bool compatible) {
            // The callout record gets the type counted from kLegacyBase and no command ID, while
            // the connector and common records get the type as it came.
            r.init(lock, ZOPLShapeType(type - popuptype::kLegacyBase), group, item, compatible, source);
        });
    }
    return _DgSetupCommonShareInfo(layer, lock, cmdId, type, group, item, source);
}

HRESULT _DgCmdCreatePopupShape(int32_t group, int32_t item, IZPopupShape* source, uint32_t cmdId,
                               OLECMDEXECOPT opt, IDataPump*, IZApplication* app, AbstractLayerControl* layer) {
    // Without an application or its manager the setup still runs, since arm() works on the layer's
    // manager.
    if (GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr) {
        mgr->deActive(kFormatPainterClass);
        mgr->deActive(kCreationClass);
    }
    return _DgSetupPopupShapeShareInfo(layer, cmdId, opt, group, item, source);
}
