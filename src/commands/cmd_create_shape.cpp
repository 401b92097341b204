#include "commands/cmd_create_shape.h"

#include "create/create_document.h"
#include "create/popup_shape_start.h"
#include "gallery/create_ol_shape_impl.h"
#include "gallery/create_shape_impl.h"
#include "gallery/popup_shapes.h"
#include "host/command.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/legacy_shape.h"
#include "host/selection.h"
#include "host/shape.h"

namespace {

constexpr uint32_t kNoItem = 0xFFFFFFFFu;
constexpr uint32_t kOnlineItem = 0xFFFFFFFEu;
constexpr OLECMDEXECOPT kLockBit = 0x400000;

// One rule for both handlers: only the handler's own object is local.
int _isLocalResource(const IZPopupShape* own, const IZPopupShape* item) { return item && item == own; }

// The gallery parameter of the command; value goes in as the pump's input.
uint32_t _galleryParam(const GUID* group, IDataPump* pump, const QVariant& input = QVariant(int(kNoItem))) {
    QVariant value = input;
    if (pump) pump->GetData(group, pumpkey::value(cmdid::kDynamicShape), 0, &value);
    bool ok = false;
    const uint32_t v = value.toUInt(&ok);
    return ok ? v : uint32_t(value.toInt());
}

// The armed tool's current value for the command; -1 when no handler of the
// layer reports one.
int32_t _currentValue(AbstractLayerControl* layer, const GUID* group, uint32_t id) {
    int32_t current = -1;
    LayerUilControl* uil = layer ? layer->getUilControl() : nullptr;
    if (uil) uil->Get(group ? *group : GUID{}, id, nullptr, &current);
    return current;
}

// Offers the command to the layer's handlers unless the keep-armed bit is
// set; with the bit set and another item chosen, the bit is dropped. False
// when a handler took the command (its answer in *answer).
bool _offerToLayer(AbstractLayerControl* layer, const GUID* group, uint32_t id, OLECMDEXECOPT& opt,
                   IDataPump* pump, uint32_t param, HRESULT* answer) {
    const int32_t current = _currentValue(layer, group, id);
    if (!(opt & kLockBit)) {
        LayerUilControl* uil = layer->getUilControl();
        const HRESULT hr = uil ? uil->OnCommand(group ? *group : GUID{}, id, opt, pump) : status::kNotHandled;
        if (hr != status::kNotHandled) {
            *answer = hr;
            return false;
        }
    } else if (param != uint32_t(current)) {
        opt &= ~kLockBit;
    }
    return true;
}

// True when the selection holds shapes and every one of them is a legacy shape.
bool _selectionIsLegacy(IZApplication* app) {
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    zv_comptr<IZSelection> selection;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!doc || FAILED(doc->GetSelection(selection.put())) || !selection ||
        FAILED(selection->get_ShapeRange(range.put())) || !range)
        return false;
    int32_t count = 0;
    if (FAILED(range->get_Count(count)) || count < 1) return false;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        zv_comptr<IZLegacyShape> legacy;
        if (FAILED(range->Item(i, shape.put())) || !shape ||
            FAILED(shape->QueryInterface(iids::IZLegacyShape, legacy.putVoid())) || !legacy || !legacy->isLegacyShape())
            return false;
    }
    return true;
}

}  // namespace

// ---- the built-in gallery ----------------------------------------------------------

ZCmdCreateShape::~ZCmdCreateShape() {
    m_gallery.reset();
    m_onlineItem.reset();
    m_items.reset();
}

HRESULT ZCmdCreateShape::_createGalleryObjects() {
    if (m_gallery && m_items && m_onlineItem) return status::S_OK_;
    zv_comptr<IZPopupShape> gallery, online;
    zv_comptr<IZPopupShapes> items;
    HRESULT hr = createPopupShapeImpl(gallery.put());
    if (SUCCEEDED(hr)) hr = createPopupShapesImpl(items.put());
    if (SUCCEEDED(hr)) hr = createOLPopupShapeImpl(online.put());
    if (FAILED(hr)) return hr;
    items->Add(gallery.get());
    items->Add(online.get());
    m_gallery = std::move(gallery);
    m_items = std::move(items);
    m_onlineItem = std::move(online);
    return status::S_OK_;
}

HRESULT ZCmdCreateShape::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                              IZApplication* app) {
    if (m_context && create_document::isCompatibilityMode(m_context)) {
        ZCmdResourceLib& lib = getCmdResourceLib();
        lib.SetContext(m_context);
        return lib.Exec(group, id, opt, pump, app);
    }
    const HRESULT made = _createGalleryObjects();
    if (FAILED(made)) return made;

    uint32_t param = _galleryParam(group, pump);
    if (param == kNoItem) return status::S_OK_;
    IZPopupShape* source = m_gallery.get();
    const bool online = param == kOnlineItem;
    if (online) {
        // The picked online item is named by a second read of the parameter.
        source = m_onlineItem.get();
        param = _galleryParam(group, pump, QVariant(1));
    }
    const int32_t item = int32_t(param & 0xFFFF);
    const int32_t grp = int32_t(param >> 16);
    if (online) {
        // The bag ends with this call: the item keeps what it needs of it.
        auto* onlineItem = static_cast<ZCreateOLShapeImpl*>(source);
        onlineItem->setParamBag(pump);
        onlineItem->keepItemAndDetach(grp, item);
    }
    if (!m_context) return status::kFail;

    HRESULT answer = status::S_OK_;
    if (!_offerToLayer(m_context, group, id, opt, pump, param, &answer)) return answer;
    return _DgCmdCreatePopupShape(grp, item, source, id, opt, pump, app, m_context);
}

HRESULT ZCmdCreateShape::Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) {
    const bool flag = reserved && *static_cast<const uint8_t*>(reserved) != 0;
    if (m_context && (create_document::isCompatibilityMode(m_context) || (flag && _selectionIsLegacy(app)))) {
        ZCmdResourceLib& lib = getCmdResourceLib();
        lib.SetContext(m_context);
        return lib.Get(id, reserved, app, item);
    }
    if (!item) return status::S_OK_;
    _createGalleryObjects();
    item->setGallerySource(m_items.get());
    if (m_context && m_context->isCommandEnabled()) {
        item->setEnabled(true);
        item->setValue(_currentValue(m_context, nullptr, id & 0xFFFF));
    } else {
        item->setEnabled(false);
    }
    return status::S_OK_;
}

int ZCmdCreateShape::IsLocalResource(IZPopupShape* item) const { return _isLocalResource(m_gallery.get(), item); }

// ---- the resource library ----------------------------------------------------------

ZCmdResourceLib::~ZCmdResourceLib() {
    m_resLib.reset();
    m_libs.reset();
}

HRESULT ZCmdResourceLib::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                              IZApplication* app) {
    const uint32_t param = _galleryParam(group, pump);
    if (param == kNoItem) return status::S_OK_;
    const int32_t item = int32_t(param & 0xFFFF);
    const int32_t grp = int32_t((param >> 16) & 0xFF);
    const int32_t libIndex = int32_t(param >> 24);
    if (app) app->beforeLibraryInsert();
    if (!m_context) return status::kFail;

    HRESULT answer = status::S_OK_;
    if (!_offerToLayer(m_context, group, id, opt, pump, param, &answer)) return answer;
    if (!m_libs) return status::kNotHandled;
    zv_comptr<IZPopupShape> lib;
    if (m_libs->GetItem(libIndex, lib.put()) != status::S_OK_ || !lib) return status::kNotHandled;
    return _DgCmdCreatePopupShape(grp, item, lib.get(), id, opt, pump, app, m_context);
}

// The library file is opened by the resource-library reader, which this
// build does not have: the item is left to the host.
HRESULT ZCmdResourceLib::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

int ZCmdResourceLib::IsLocalResource(IZPopupShape* item) const { return _isLocalResource(m_resLib.get(), item); }

HRESULT ZCmdEducationResLib::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdEducationResLib::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdCreateShape& getCmdCreateShape() {
    static ZCmdCreateShape s_handler;
    return s_handler;
}

ZCmdResourceLib& getCmdResourceLib() {
    static ZCmdResourceLib s_handler;
    return s_handler;
}

ZCmdEducationResLib& getCmdEduResLib() {
    static ZCmdEducationResLib s_handler;
    return s_handler;
}
