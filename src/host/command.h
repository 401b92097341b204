// Commands: handlers, the dispatcher they register with, parameter bags and
// the user-interface items whose state Get reports.
#pragma once
#include <QString>
#include <QVariant>

#include "com.h"
#include "command_ids.h"
#include "fwd.h"
#include "pump_value.h"

struct IROStrings;

namespace cmdkind {
// Item text: the caption and the second text the item shows.
constexpr uint32_t kCaption = 0x101;
constexpr uint32_t kSecondCaption = 0x102;
constexpr uint32_t kText = 0x104;  // a typed text: a font name, a custom depth or spacing
// A further property of the diagram's node buttons.
constexpr uint32_t kButtonProperty = 0x201;
constexpr uint32_t kState = 0x202;
constexpr uint32_t kExec = 0x203;  // every registered command has this kind
constexpr uint32_t kToggle = 0x204;
constexpr uint32_t kListIndex = 0x205;  // the entry chosen from a string list; a dialog's start value
constexpr uint32_t kValue = 0x206;
constexpr uint32_t kPaletteGroup = 0x208;  // the line-style kind or shadow group a palette shows
constexpr uint32_t kStringList = 0x401;    // the entries of a list: verbs, controls
constexpr uint32_t kGallery = 0x501;       // the popup-shape collection a gallery shows
inline constexpr uint32_t packed(uint32_t kind, uint32_t id) { return (kind << 16) | (id & 0xFFFF); }
}  // namespace cmdkind

namespace cmdopt {
constexpr OLECMDEXECOPT kDefault = 0;
constexpr OLECMDEXECOPT kKeepArmed = 0x400000;
}  // namespace cmdopt

// Parameter ids of a command's data pump.
namespace pumpkey {
inline constexpr uint32_t value(uint32_t id) { return 0x2060000u + id; }
inline constexpr uint32_t text(uint32_t id) { return 0x1040000u + id; }
}  // namespace pumpkey

struct IDataPump {
    virtual ~IDataPump() = default;
    // Reads a parameter; the value keeps its initial content when missing (status 1).
    virtual HRESULT GetData(const GUID* group, uint32_t paramId, uint32_t flags, QVariant* value) = 0;
    virtual HRESULT SetData(const GUID* group, uint32_t paramId, const QVariant& value) = 0;
    // Reads a named value: value goes in holding the caller's argument (an
    // item code, say) and comes back holding the value; 1 when there is none.
    virtual HRESULT GetNamedData(const QString& name, QVariant* value) {
        (void)name;
        (void)value;
        return status::S_FALSE_;
    }
    // A parameter as a typed value; a null name reads the unnamed value.
    // 0x80020004 (kPumpParamNotFound) when there is none.
    virtual HRESULT getParam(const char16_t* name, PumpValue* out) {
        (void)name;
        if (out) *out = PumpValue();
        return kPumpParamNotFound;
    }
};

struct ICommandItem {
    virtual ~ICommandItem() = default;
    virtual void setVisible(bool on) = 0;
    virtual void setEnabled(bool on) = 0;
    virtual void setChecked(bool on) = 0;
    virtual void setValue(int32_t v) = 0;
    // A second integer state, beside the value (a layout's own type, say).
    virtual void setValue2(int32_t v) { (void)v; }
    virtual void setText(const QString& s) = 0;
    // The item's string value (a font name), apart from its caption.
    virtual void setString(const QString& s) = 0;
    // The popup-shape sources a gallery item shows (popup_shape.h).
    virtual void setGallerySource(IZPopupShapes* sources) { (void)sources; }
    virtual void setGallerySource(IZPopupShape* source) { (void)source; }
    // A further property of the item by key (cmdkind::kPaletteGroup).
    virtual void setProperty(uint32_t key, int32_t v) { (void)key, (void)v; }
    // The entries of a string list (ro_strings.h), read while the call lasts.
    virtual void setStrings(IROStrings* strings) { (void)strings; }
};

struct ICommandHandle {
    virtual ~ICommandHandle() = default;
    virtual HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) = 0;
    virtual HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) = 0;
    virtual HRESULT GetStrings(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) = 0;
    virtual void SetContext(AbstractLayerControl* ctx) = 0;
    virtual AbstractLayerControl* GetContext() const = 0;
};

// The registry of command handlers by (command ID, flags).
struct ICommandDispatcher {
    virtual ~ICommandDispatcher() = default;
    virtual HRESULT Register(uint32_t id, uint32_t flags, ICommandHandle* handler, int32_t extra) = 0;
};

struct ICommandDispatcherEx : ICommandDispatcher {
    // Offers an execution to the registered handlers in registration order.
    virtual HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) = 0;
    // packed = kind << 16 | command ID.
    virtual HRESULT Get(uint32_t packed, void* reserved, IZApplication* app, ICommandItem* item) = 0;
};

struct IZApplication {
    virtual ~IZApplication() = default;
    virtual IZView* getActiveView() = 0;
    virtual GlobalFilterMgr* getGlobalFilterMgr() = 0;
    // The document of the active view; null when there is none.
    virtual IZDocument* getActiveDocument() { return nullptr; }
    // Non-zero: the host wants no pen-tab click events now.
    virtual int32_t suppressesUsageEvents() { return 0; }
    // The application service's flag that a touch is about to drag a
    // selected SmartArt node.
    virtual void setTouchNodeDrag(bool on) { (void)on; }
    // The operations below answer "none" here; the host's application overrides them.
    // Request 1: the name of the popup menu to show instead of the one asked for;
    // empty when there is no override.
    virtual HRESULT getPopupNameOverride(int32_t request, QString* out) {
        (void)request;
        if (out) out->clear();
        return status::kNotImpl;
    }
    // Each with a reference; null when the application has none.
    virtual HRESULT getCommandBars(IZCommandBars** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT getMiniToolBarService(IZMiniToolBarService** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The active window (omath_document.h).
    virtual HRESULT getActiveWindow(IZAppWindow** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT getEventSink(IZAppEventSink** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT getAutoTestRecorder(IZAutoTestRecorder** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The observer of resizes done with the mouse (resize.h); null when none.
    virtual IZResizeObserver* getResizeObserver() { return nullptr; }
    // The recorder of the repeat command (picture.h); not owned, null when none.
    virtual IZRepeatRecorder* getRepeatRecorder() { return nullptr; }
    // Selection-handler services: each with a reference, null when the application has none.
    virtual HRESULT getMessageService(IZMessageService** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT getUsageCollector(IZUsageCollector** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The handlers of shapes with an application extension, in the order they
    // are asked; not referenced, null outside 0..count-1.
    virtual int32_t getShapeEventHandlerCount() { return 0; }
    virtual IZShapeEventHandler* getShapeEventHandler(int32_t index) {
        (void)index;
        return nullptr;
    }
    // The application's identity string (its automation name); empty when it has none.
    virtual QString applicationId() { return QString(); }
    // The application's current selection, with a reference; null when it has none.
    virtual HRESULT getSelection(IZAppSelection** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The command-parameter store (command_params.h); not owned, null when none.
    virtual IZCommandParamStore* getCommandParamStore() { return nullptr; }
    // A preview the application shows over the document (of a picture, say).
    virtual bool isPreviewOpen() { return false; }
    virtual HRESULT closePreview() { return status::kNotImpl; }
    // A state of the application that must be settled before shapes are put
    // down by a move; the move then settles it and moves nothing.
    virtual bool hasPendingState() { return false; }
    virtual HRESULT resolvePendingState() { return status::kNotImpl; }
    // Where the library posts the application's notifications (notifier.h); null when none.
    virtual IZNotifier* getNotifier() { return nullptr; }
    // Format dialogs and panes (dialog_host.h): the shell service, the
    // application's kind code, its objects by identifier and its main window.
    // Null (or 0) when the application has none.
    virtual IZShellService* getShellService() { return nullptr; }
    virtual uint32_t getAppKindCode() { return 0; }
    virtual HRESULT getAppObject(const GUID& id, IUnknown** out) {
        (void)id;
        if (out) *out = nullptr;
        return status::kNoInterface;
    }
    virtual IZMainWindow* getMainWindow() { return nullptr; }
    // Told before a shape from a resource library is armed for insertion.
    virtual void beforeLibraryInsert() {}
    // The document is locked against editing (a review or a co-author's lock).
    virtual bool isEditLocked() { return false; }
    // The co-operative editing object; not owned, null when there is none.
    virtual IZCoopEditing* getCoopEditing() { return nullptr; }
    // The name of the application's context menu number index; empty when it has none.
    virtual HRESULT getHostMenuName(int32_t index, QString* out) {
        (void)index;
        if (out) out->clear();
        return status::kNotImpl;
    }
    // A band selects the shapes wholly inside it (true) or every shape it touches.
    virtual bool isBandSelectContain() { return true; }
    // Controls: the property sheet (1: of the selection), leaving the
    // application's current mode (three zero arguments), the macro editor
    // and the script editor (1: shown).
    virtual HRESULT showPropertySheet(int32_t what) { return (void)what, status::kNotImpl; }
    virtual HRESULT leaveCurrentMode(int32_t a, int32_t b, int32_t c) { return (void)a, (void)b, (void)c, status::kNotImpl; }
    virtual HRESULT openMacroEditor() { return status::kNotImpl; }
    virtual HRESULT showScriptEditor(int32_t show) { return (void)show, status::kNotImpl; }
};

// Command groups: {0004000N-0000-4583-A6CE-16D4FC87A9A8} for N = 1 (shape
// and drawing commands), 2 (menu lists and the format painter), 3; and one
// further group of the host's.
namespace cmdgroup {
inline constexpr GUID make(uint32_t n) {
    GUID g = GUID::parse("{00040000-0000-4583-A6CE-16D4FC87A9A8}");
    g.Data1 += n;
    return g;
}
constexpr GUID kShape = make(1);
constexpr GUID kMenuList = make(2);
constexpr GUID kGroup3 = make(3);
constexpr GUID kHost5 = GUID::parse("{00050000-0000-4583-A6CE-16D4FC87A9A8}");
}  // namespace cmdgroup
