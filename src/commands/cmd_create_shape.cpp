/*
 * Turns a pick in a shape gallery into a call of _DgCmdCreatePopupShape and feeds the galleries to
 * the command items that show them. Exec reads one packed number from the pump and splits it into
 * group and item, and for the resource library also a library index. The built-in gallery and the
 * resource library first offer the command to the layer's own handlers and create only if none
 * takes it. In compatibility mode the built-in handler passes both calls to the shared
 * resource-library handler. The two file-based libraries are opened by Get, not Exec, so Get has
 * to succeed once before their Exec can create anything.
 */
#include "commands/cmd_create_shape.h"

#include "create/create_document.h"
#include "create/callout_create_share_info.h"
#include "create/common_create_share_info.h"
#include "create/connector_create_share_info.h"
#include "create/curve_create_share_info.h"
#include "create/free_curve_create_share_info.h"
#include "create/line_create_share_info.h"
#include "create/polygon_create_share_info.h"
#include "create/popup_shape_start.h"
#include "gallery/create_ol_shape_impl.h"
#include "gallery/create_shape_impl.h"
#include "gallery/popup_shapes.h"
#include "gallery/reslib/dg_res_lib.h"
#include "host/command.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/legacy_shape.h"
#include "host/resource_path.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/zrt.h"

namespace {

// These two values share the number range of packed picks, so they must be tested before the
// parameter is split: 0xFFFFFFFE would otherwise decode as group 0xFFFF, item 0xFFFE.
constexpr uint32_t kNoItem = 0xFFFFFFFFu;
constexpr uint32_t kOnlineItem = 0xFFFFFFFEu;
constexpr OLECMDEXECOPT kLockBit = 0x400000;

// One rule for both handlers: only the handler's own object is local.
int _isLocalResource(const IZPopupShape* own, const IZPopupShape* item) { return item && item == own; }

// The gallery parameter of the command; value goes in as the pump's input.
uint32_t _galleryParam(const GUID* group, IDataPump* pump, const QVariant& input = QVariant(int(kNoItem))) {
    // The variant starts out as the input, so without a pump the caller gets its own seed back, by
    // default kNoItem.
    QVariant value = input;
    if (pump) pump->GetData(group, pumpkey::value(cmdid::kDynamicShape), 0, &value);
    bool ok = false;
    const uint32_t v = value.toUInt(&ok);
    // Text such as "-1" fails toUInt and is read as signed instead, which gives 0xFFFFFFFF and so
    // still equals kNoItem.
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
    // A current value of -1 becomes 0xFFFFFFFF in the comparison below, so with nothing armed an
    // ordinary pick never matches and the keep-armed bit is dropped. With 0x00020005 armed,
    // picking 0x00020005 again keeps the bit, while 0x00020006 clears it.
    const int32_t current = _currentValue(layer, group, id);
    if (!(opt & kLockBit)) {
        // The layer must not be null here; both callers check m_context first. A layer without an
        // interaction control counts as not having handled the command, so creation goes on.
        LayerUilControl* uil = layer->getUilControl();
        const HRESULT hr = uil ? uil->OnCommand(group ? *group : GUID{}, id, opt, pump) : status::kNotHandled;
        if (hr != status::kNotHandled) {
            *answer = hr;
            return false;
        }
    } else if (param != uint32_t(current)) {
        // opt is a reference, so the cleared bit also reaches the creation call that the caller
        // makes next.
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
    // An empty range must be refused here, because the loop below only looks for a counterexample
    // and would otherwise answer true for no shapes at all.
    if (FAILED(range->get_Count(count)) || count < 1) return false;
    // Item counts from 1, so the last valid index is count itself.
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

// Everything is built in locals and moved to the members only after all three factories succeeded.
// A failure therefore leaves the handler as it was, and the next call tries again. The order of
// the Add calls fixes the order in the collection: built-in gallery first, online item second.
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
        // The library handler is one shared object with a context of its own. It must be given
        // this layer first, since its Exec fails without a context.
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
        // If the pump has no answer this time, the seed 1 stands and decodes as group 0, item 1.
        param = _galleryParam(group, pump, QVariant(1));
    }
    // The high half is the group and the low half the item: 0x00020005 is group 2, item 5.
    const int32_t item = int32_t(param & 0xFFFF);
    const int32_t grp = int32_t(param >> 16);
    if (online) {
        // The bag ends with this call: the item keeps what it needs of it.
        auto* onlineItem = static_cast<ZCreateOLShapeImpl*>(source);
        // The static_cast is unchecked and relies on source being the object that
        // createOLPopupShapeImpl made. The bag is set before keepItemAndDetach so that the item
        // still has it to read from.
        onlineItem->setParamBag(pump);
        onlineItem->keepItemAndDetach(grp, item);
    }
    if (!m_context) return status::kFail;

    HRESULT answer = status::S_OK_;
    // For an online pick, param is by now the second value read, so that one, not kOnlineItem, is
    // compared with the armed item.
    if (!_offerToLayer(m_context, group, id, opt, pump, param, &answer)) return answer;
    return _DgCmdCreatePopupShape(grp, item, source, id, opt, pump, app, m_context);
}

HRESULT ZCmdCreateShape::Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) {
    // reserved, when given, points to a one-byte flag. Only with the flag set is the selection
    // examined, and an all-legacy selection then gets the resource library's gallery even outside
    // compatibility mode.
    const bool flag = reserved && *static_cast<const uint8_t*>(reserved) != 0;
    if (m_context && (create_document::isCompatibilityMode(m_context) || (flag && _selectionIsLegacy(app)))) {
        ZCmdResourceLib& lib = getCmdResourceLib();
        lib.SetContext(m_context);
        return lib.Get(id, reserved, app, item);
    }
    if (!item) return status::S_OK_;
    _createGalleryObjects();
    // The source is set before the enabled state is decided, so a disabled item also has its
    // gallery.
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
    // Unlike the built-in gallery, the top byte here names the library and only eight bits are
    // left for the group: 0x01020003 is library 1, group 2, item 3.
    const int32_t item = int32_t(param & 0xFFFF);
    const int32_t grp = int32_t((param >> 16) & 0xFF);
    const int32_t libIndex = int32_t(param >> 24);
    if (app) app->beforeLibraryInsert();
    if (!m_context) return status::kFail;

    HRESULT answer = status::S_OK_;
    if (!_offerToLayer(m_context, group, id, opt, pump, param, &answer)) return answer;
    // m_libs is filled by Get, so until a Get has opened the library this answers kNotHandled.
    if (!m_libs) return status::kNotHandled;
    zv_comptr<IZPopupShape> lib;
    if (m_libs->GetItem(libIndex, lib.put()) != status::S_OK_ || !lib) return status::kNotHandled;
    return _DgCmdCreatePopupShape(grp, item, lib.get(), id, opt, pump, app, m_context);
}

namespace {

// The seven creation records a gallery item can arm, in the order they are asked.
template <class Record>
void _armedItem(GlobalFilterMgr* mgr, int32_t* group, int32_t* item) {
    Record* record = nullptr;
    // An inactive record leaves group and item untouched, which is what lets the calls in
    // _armedValue be chained over one pair.
    if (FAILED(queryShareInfo(mgr, &record)) || !record || !record->isActive()) return;
    *group = record->getGrpIdx();
    *item = record->getItemIdx();
}

// The value of the armed item: group and item packed unsigned, so that no
// item armed (-1, -1) gives 0xFFFFFFFF.
int32_t _armedValue(GlobalFilterMgr* mgr) {
    int32_t group = -1, item = -1;
    // If more than one record is active, the last one asked wins, because each active record
    // overwrites the pair.
    _armedItem<CommonCreateShareInfo>(mgr, &group, &item);
    _armedItem<ConnectorCreateShareInfo>(mgr, &group, &item);
    _armedItem<LineCreateShareInfo>(mgr, &group, &item);
    _armedItem<CurveCreateShareInfo>(mgr, &group, &item);
    _armedItem<FreeCurveCreateShareInfo>(mgr, &group, &item);
    _armedItem<PolygonCreateShareInfo>(mgr, &group, &item);
    _armedItem<CalloutCreateShareInfo>(mgr, &group, &item);
    // Group 2, item 5 gives 0x00020005. The mask keeps the sign bits of a negative item out of the
    // group half, and the cast before the shift avoids shifting a negative int.
    return int32_t((uint32_t(group) << 16) | (uint32_t(item) & 0xFFFFu));
}

// A library opened from a terminated path.
zv_comptr<IZPopupShape> _openLibrary(const QString& path) {
    // utf16() points into path's own buffer, so the pointer is good only while path lives. On
    // failure the result is null, which is what callers test.
    zv_comptr<IZPopupShape> lib;
    if (FAILED(_Dg_CreateResLib(reinterpret_cast<const char16_t*>(path.utf16()), lib.put()))) lib.reset();
    return lib;
}

constexpr uint32_t kPathCapacity = 260;

}  // namespace

// These flags belong to the class, not to one handler, so another instance may find the flag at 0
// while it holds no library itself; that is why each Get also tests its own pointer. Setting a
// flag back to 1 makes the next Get open the file again.
int32_t ZCmdResourceLib::m_sbNeedCustomIntf = 1;
int32_t ZCmdEducationResLib::m_sbNeedEduResLib = 1;

HRESULT ZCmdResourceLib::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!app || !app->getActiveView()) return status::kFail;
    if (m_sbNeedCustomIntf || !m_libs) {
        zv_comptr<IZPopupShape> lib = _openLibrary(zrt::i18n::getFilePath(QStringLiteral("data/dgres.rpk"), QString()));
        zv_comptr<IZPopupShapes> libs;
        // The members are replaced only when both the library and its collection exist. If either
        // fails, an earlier library stays in place and the flag keeps its value.
        if (lib && SUCCEEDED(createResLibsImpl(libs.put())) && libs) {
            libs->Add(lib.get());
            m_resLib = std::move(lib);
            m_libs = std::move(libs);
            if (item) item->setGallerySource(m_libs.get());
            m_sbNeedCustomIntf = 0;
        }
    } else if (item) {
        item->setGallerySource(m_libs.get());
    }
    if (!item) return status::S_OK_;
    if (m_context && m_context->isCommandEnabled()) {
        item->setEnabled(true);
        // The value comes from the creation records, not from the layer's handlers as in the
        // built-in gallery.
        item->setValue(_armedValue(app->getGlobalFilterMgr()));
    } else {
        item->setEnabled(false);
    }
    return status::S_OK_;
}

int ZCmdResourceLib::IsLocalResource(IZPopupShape* item) const { return _isLocalResource(m_resLib.get(), item); }

HRESULT ZCmdEducationResLib::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                                  IZApplication* app) {
    QVariant value = QVariant(int(kNoItem));
    if (pump) pump->GetData(group, pumpkey::value(cmdid::kGalleryItem), 0, &value);
    bool ok = false;
    uint32_t param = value.toUInt(&ok);
    if (!ok) param = uint32_t(value.toInt());
    if (app) app->beforeLibraryInsert();
    // m_eduLib is opened by Get. From here the pick goes straight to creation, without being
    // offered to the layer's handlers.
    if (!m_eduLib || !m_context) return status::kFail;
    // There is a single library, so the top byte is ignored: 0x01020003 is group 2, item 3.
    const int32_t item = int32_t(param & 0xFFFF);
    const int32_t grp = int32_t((param >> 16) & 0xFF);
    return _DgCmdCreatePopupShape(grp, item, m_eduLib.get(), id, opt, pump, app, m_context);
}

HRESULT ZCmdEducationResLib::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (item) item->setEnabled(m_context && m_context->isCommandEnabled());
    if (app) app->beforeLibraryInsert();
    if (m_sbNeedEduResLib || !m_eduLib) {
        char16_t path[kPathCapacity] = {};
        // The buffer is zeroed and one element less than its size is passed, so the path stays
        // terminated even if the call fills all it was given.
        if (SUCCEEDED(_vux_GetFilePath(4, u"edures.rpk", path, kPathCapacity - 1))) {
            zv_comptr<IZPopupShape> lib = _openLibrary(QString::fromUtf16(path));
            if (lib) {
                m_eduLib = std::move(lib);
                if (item) item->setGallerySource(m_eduLib.get());
                m_sbNeedEduResLib = 0;
            }
        }
    } else if (item) {
        item->setGallerySource(m_eduLib.get());
    }
    return status::S_OK_;
}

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
