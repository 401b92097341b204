/*
 * Opens the host's object-property, fill-effects and compress-pictures dialogs and the format task
 * pane, and implements the helper objects that the dialogs call back into. A dialog function
 * resolves the selection to a shape range, gathers host objects into interface packages, runs a
 * shell command with them and turns the result state into a status. The fill helper acts on the
 * target last given to SetTargetFill, so its apply methods do nothing before that call. The tip
 * helper loads its flag from the user configuration when constructed and writes it back on final
 * release.
 */
#include "bridges/obj_property_dlg.h"

#include <cstdlib>

#include "bridges/fill_format_proxy.h"
#include "bridges/textures.h"
#include "host/fill_format.h"
#include "host/layer.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/shape_factory.h"
#include "text/interface_package.h"

namespace {

using FillFormatObject = zbase::ZComObject<ZWFillFormat, zbase::ZMultiThreadModel>;
using PageControlObject = zbase::ZComObject<ZWFillFormatEx, zbase::ZMultiThreadModel>;
using TipObject = zbase::ZComObject<ZShowCompressPicturesTip, zbase::ZMultiThreadModel>;
using ProxyObject = zbase::ZComObject<ZFillFormatProxy, zbase::ZMultiThreadModel>;

// A range whose fill type is this has no fill of its own for the dialog.
constexpr int32_t kGroupFillType = 19;
// As the kind argument of ShowFillEffectsDlg this selects the range's line format instead of a
// fill proxy and restricts the dialog to the pattern page flag.
constexpr uint16_t kPatternedLines = 0xFFFF;
// Page state of the dialogs: the active page and the page flags.
constexpr int32_t kFillPage = 2, kGroupFillPage = 3;
// The flags are bits: 15 sets the four lowest, and 4 is one of those.
constexpr int32_t kAllPages = 15, kPatternPagesOnly = 4;
// Task pane and main-window notifications.
constexpr int32_t kPaneStateShown = 2;
constexpr int32_t kFormatContentSelect = 1804;
constexpr int32_t kImagePreview = 2054;
constexpr int32_t kFormatPaneShown = 2074;

struct DialogCommands {
    uint32_t appKind;
    uint32_t property;        // the format dialog
    // Differs from property only in the row for kAppKindB, so the format-comment page changes the
    // command for that kind alone.
    uint32_t secondProperty;  // the format dialog asked for by the format-comment page
    uint32_t fillEffects;
};
constexpr DialogCommands kDialogCommands[] = {
    {dlgcmd::kAppKindA, cmdid::kFormatObjectDialogA, cmdid::kFormatObjectDialogA, cmdid::kFillEffectsDialogA},
    {dlgcmd::kAppKindB, cmdid::kFormatObjectDialogB, cmdid::kFormatCommentDialogB, cmdid::kFillEffectsDialogB},
    {dlgcmd::kAppKindC, cmdid::kFormatObjectDialogC, cmdid::kFormatObjectDialogC, cmdid::kFillEffectsDialogC},
};

// Null for an application kind without a row; the dialog functions then return kFail before
// running a command.
const DialogCommands* _commandsOf(uint32_t appKind) {
    for (const DialogCommands& c : kDialogCommands)
        if (c.appKind == appKind) return &c;
    return nullptr;
}

// Null both for a null layer and for a layer of another type, so callers need just one test.
drawing::ShapeTreeControl* _tree(AbstractLayerControl* layer) {
    return dynamic_cast<drawing::ShapeTreeControl*>(layer);
}

// The selection's child shape range when it has one, else its shape range,
// and the range's count. False when the layer gives no selection; range
// stays null when the selection gives none.
bool _selectedRange(AbstractLayerControl* layer, zv_comptr<oldapi::VuxShapeRange>& range, int32_t& count) {
    count = 0;
    range.reset();
    drawing::ShapeTreeControl* tree = _tree(layer);
    zv_comptr<IZSelection> selection;
    if (!tree || FAILED(tree->getSelection(selection.put())) || !selection) return false;
    // Starts as false because the call's status is ignored: if it fails without writing, the whole
    // shape range is used.
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    selection->get_HasChildShapeRange(hasChildren);
    const HRESULT hr = hasChildren != oldapi::kVuxFalse ? selection->get_ChildShapeRange(range.put())
                                                        : selection->get_ShapeRange(range.put());
    // Range and count are cleared together, so a caller sees a range with its count or neither.
    // The function still returns true, which lets ShowFillEffectsDlg tell an unusable range
    // (S_FALSE) from a missing selection (kFail).
    if (FAILED(hr) || !range || FAILED(range->get_Count(count))) {
        range.reset();
        count = 0;
    }
    return true;
}

// The layer's texture source (its source fill object) through the service
// lookup of its shapes collection. False when the layer has no shapes
// collection; source may stay null.
bool _textureSource(AbstractLayerControl* layer, zv_comptr<IUnknown>& source) {
    drawing::ShapeTreeControl* tree = _tree(layer);
    zv_comptr<IUnknown> shapes;
    if (!tree || FAILED(tree->getLayerShape(shapes.put())) || !shapes) return false;
    zv_comptr<IZShapeFactory> factory;
    if (FAILED(shapes->QueryInterface(iids::IZShapeFactory, factory.putVoid())) || !factory) return false;
    // The status is ignored on purpose of the contract above: a missing service leaves source
    // null, and callers pass that null on to setSource and fillFrom.
    factory->lookupService(iids::IVuxTextureSource, source.put());
    return true;
}

zv_comptr<IUnknown> _appObject(IZApplication* app) {
    zv_comptr<IUnknown> object;
    if (app) app->getAppObject(iids::IZAppObject, object.put());
    return object;
}

zv_comptr<IInterfacePackage> _newPackage() {
    // The status of create is dropped; callers recognise failure by the null pointer and return
    // kOutOfMemory.
    zv_comptr<IInterfacePackage> package;
    ZInterfacePackage::create(package.put());
    return package;
}

// Adds the interface that object returns for iid, not the object pointer itself, so the package
// entry matches its key. A null object or a refused query adds nothing and reports nothing.
template <class Object>
void _add(IInterfacePackage* package, const GUID& iid, Object* object) {
    if (!object) return;
    void* itf = nullptr;
    if (FAILED(object->QueryInterface(iid, &itf)) || !itf) return;
    package->AddInterface(iid, static_cast<IUnknown*>(itf));
    // Balances the reference that QueryInterface handed out. The cast from void* holds because a
    // COM interface pointer can always be used as an IUnknown pointer.
    static_cast<IUnknown*>(itf)->Release();
}

// Hands the result the value of a command stored in the pump (0 when the pump has none).
void _handCommandValue(IZShellResult* result, IDataPump* pump, uint32_t command) {
    if (!result || !pump) return;
    // Preset to 0 because the status of GetData is not examined; a stored value that cannot be
    // converted also becomes 0 through toInt.
    QVariant value(0);
    pump->GetData(nullptr, cmdkind::packed(cmdkind::kListIndex, command), 0, &value);
    zv_comptr<IZShellResultValue> part;
    if (FAILED(result->QueryInterface(iids::IZShellResultValue, part.putVoid())) || !part) return;
    zv_comptr<IZShellValueTarget> target;
    if (SUCCEEDED(part->getValueTarget(target.put())) && target) target->setValue(value.toInt());
}

// The fill, its extension and the texture info behind the dialog's arguments.
zv_comptr<oldapi::VuxFillFormat> _fillOf(IUnknown* object) {
    // Null in gives null out, here and in the two lookups below, so callers may pass m_target or a
    // dialog argument without testing it first.
    zv_comptr<oldapi::VuxFillFormat> fill;
    if (object) object->QueryInterface(iids::VuxFillFormat, fill.putVoid());
    return fill;
}
zv_comptr<IVuxFillFormatEx> _fillExOf(IUnknown* object) {
    zv_comptr<IVuxFillFormatEx> ext;
    if (object) object->QueryInterface(iids::IVuxFillFormatEx, ext.putVoid());
    return ext;
}
zv_comptr<IUserTextureInfo> _infoOf(IUnknown* object) {
    zv_comptr<IUserTextureInfo> info;
    if (object) object->QueryInterface(iids::IUserTextureInfo, info.putVoid());
    return info;
}

// The user configuration file's root key; null when the host gives no file.
zv_comptr<IXRegKey> _userConfigRoot() {
    constexpr uint32_t kPathChars = 260;
    char16_t path[kPathChars] = {};
    if (FAILED(_vux_GetUserCfgInfo(0, 0, 1, path, kPathChars))) return {};
    // Guarantees a terminator even if the host filled the whole buffer; the path is at most 259
    // characters long.
    path[kPathChars - 1] = u'\0';
    zv_comptr<IXRegFile> file;
    if (FAILED(_XCreateRegFileEx(path, file.put(), 1, 0)) || !file) return {};
    zv_comptr<IXRegKey> root;
    file->rootKey(root.put());
    return root;
}

// FinalConstruct and FinalRelease must use the same key and value name, or the stored choice would
// not be found again.
constexpr const char16_t* kTipKey = u"ShowCompressPicturesTipDialog";
constexpr const char16_t* kTipValue = u"value";

}  // namespace

// ---- ZWFillFormat ------------------------------------------------------------------------

ZWFillFormat::~ZWFillFormat() {
    // Both pointers hold references taken in SetTargetFill and setSource.
    if (m_target) m_target->Release();
    if (m_source) m_source->Release();
}

// Clears out before comparing the id, so a refused query leaves null and not a stale pointer.
HRESULT ZWFillFormat::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IFillFormat2) return status::kNoInterface;
    *out = static_cast<IFillFormat2*>(this);
    return status::S_OK_;
}

void ZWFillFormat::setSource(IUnknown* source) {
    // The new object is referenced before the old one is released; setting the same object again
    // could otherwise destroy it in between.
    if (source) source->AddRef();
    if (m_source) m_source->Release();
    m_source = source;
}

// The status separates the cases: S_FALSE when there is no target or the info holds no texture
// object, kInvalidArg when the argument is not a texture info, and kFail when the fill lacks the
// extension or rejects the texture.
HRESULT ZWFillFormat::ApplyTextureObject(IUnknown* textureInfo) {
    if (!m_target) return status::S_FALSE_;
    zv_comptr<IUserTextureInfo> info = _infoOf(textureInfo);
    if (!info) return status::kInvalidArg;
    zv_comptr<IVuxTextureObject> texture;
    if (FAILED(info->GetTextureObject(texture.put())) || !texture) return status::S_FALSE_;
    zv_comptr<IVuxFillFormatEx> ext = _fillExOf(m_target);
    if (!ext || FAILED(ext->setTextureObject(texture.get()))) return status::kFail;
    return status::S_OK_;
}

HRESULT ZWFillFormat::ApplyTextureFile(IUnknown* textureInfo) {
    if (!m_target) return status::S_FALSE_;
    zv_comptr<IUserTextureInfo> info = _infoOf(textureInfo);
    if (!info) return status::kInvalidArg;
    BSTR file = nullptr;
    if (FAILED(info->GetFileName(&file)) || !file) {
        // Also reached with a null string, which SysFreeString accepts.
        SysFreeString(file);
        return status::S_FALSE_;
    }
    zv_comptr<oldapi::VuxFillFormat> fill = _fillOf(m_target);
    // A target without the fill interface counts as a failure. The result is kept in hr so that
    // the string is freed before returning.
    const HRESULT hr = fill ? fill->userTextured(file) : status::kFail;
    SysFreeString(file);
    return FAILED(hr) ? status::kFail : status::S_OK_;
}

// The lenient variant: once a target exists it returns S_OK whatever happens, even for an argument
// that is no texture info. A preset goes to setPresetTexture only; another texture is tried as an
// object first and then by file name.
HRESULT ZWFillFormat::ApplyTexture(IUnknown* textureInfo) {
    if (!m_target) return status::S_FALSE_;
    zv_comptr<IUserTextureInfo> info = _infoOf(textureInfo);
    if (!info) return status::S_OK_;
    zv_comptr<IVuxFillFormatEx> ext = _fillExOf(m_target);
    // Starts at 0, so an info that fails to answer without writing is handled as a non-preset
    // texture.
    int16_t preset = 0;
    info->IsPreset(&preset);
    zv_comptr<IVuxTextureObject> texture;
    info->GetTextureObject(texture.put());
    if (preset) {
        if (ext && texture) ext->setPresetTexture(texture.get());
        return status::S_OK_;
    }
    // Only success ends here. A missing extension, a missing texture object or a rejected one
    // falls through to the file.
    if (ext && texture && SUCCEEDED(ext->setTextureObject(texture.get()))) return status::S_OK_;
    BSTR file = nullptr;
    if (SUCCEEDED(info->GetFileName(&file)) && file)
        if (zv_comptr<oldapi::VuxFillFormat> fill = _fillOf(m_target)) fill->userTextured(file);
    SysFreeString(file);
    return status::S_OK_;
}

// Turns the fill's texture name into its display name and looks that up in names. With names
// "Canvas", "Denim" and the display name "Denim" the result is 1; a failed read, an unknown key or
// a name not in the list gives -1.
int32_t ZWFillFormat::GetCurrentTextureIndex(const QStringList& names, int32_t arg) {
    // Without a target no texture is current (1 would name the second entry).
    zv_comptr<oldapi::VuxFillFormat> fill = _fillOf(m_target);
    if (!fill) return -1;
    BSTR key = nullptr;
    const HRESULT hr = fill->get_TextureName(arg, &key);
    // The display name is used after key is freed, so this relies on presetTextureDisplayName
    // returning a pointer that does not lie inside key.
    const char16_t* display = SUCCEEDED(hr) ? presetTextureDisplayName(key) : nullptr;
    SysFreeString(key);
    if (!display) return -1;
    return int32_t(names.indexOf(qstringFromBstr(display)));
}

// Wraps the target's texture object in a new ZWVuxTexture that the caller must release. No target
// gives S_FALSE with a null out; a fill of any type but kTextureFillType gives kFail.
HRESULT ZWFillFormat::GetCurrentTexture(IVuxTexture** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_target) return status::S_FALSE_;
    zv_comptr<oldapi::VuxFillFormat> fill = _fillOf(m_target);
    int32_t type = 0;
    if (!fill || FAILED(fill->get_Type(&type)) || type != kTextureFillType) return status::kFail;
    zv_comptr<IVuxFillFormatEx> ext = _fillExOf(m_target);
    zv_comptr<IUnknown> object;
    if (!ext || FAILED(ext->getTextureObject(object.put())) || !object) return status::kFail;
    zv_comptr<IVuxTextureObject> texture;
    if (FAILED(object->QueryInterface(iids::IVuxTextureObject, texture.putVoid())) || !texture) return status::kFail;
    ZWVuxTexture::Identifier id{};
    // The identifier is optional: on failure a null pointer is passed on, so the zeroed id is not
    // taken for a real one.
    const bool hasId = SUCCEEDED(texture->getIdentifier(id.data()));
    ZWVuxTexture* entry = nullptr;
    const HRESULT hr = ZWVuxTexture::create(0, QString(), texture.get(), hasId ? &id : nullptr, &entry);
    if (FAILED(hr)) return hr;
    *out = entry;  // the creation reference
    return status::S_OK_;
}

// Sets the tile flag of the target. S_OK says only that a target was set, as a missing extension
// or a failed setter is not reported; SetValueB works the same way for rotation with the shape.
HRESULT ZWFillFormat::SetValueA(int16_t value) {
    if (!m_target) return status::S_FALSE_;
    if (zv_comptr<IVuxFillFormatEx> ext = _fillExOf(m_target)) ext->setTileFlag(value);
    return status::S_OK_;
}

HRESULT ZWFillFormat::SetValueB(int16_t value) {
    if (!m_target) return status::S_FALSE_;
    if (zv_comptr<IVuxFillFormatEx> ext = _fillExOf(m_target)) ext->setRotateWithShape(value);
    return status::S_OK_;
}

// Null is accepted and detaches the fill, after which the apply methods return S_FALSE again. The
// reference order matters as in setSource.
HRESULT ZWFillFormat::SetTargetFill(IUnknown* fill) {
    if (fill) fill->AddRef();
    if (m_target) m_target->Release();
    m_target = fill;
    return status::S_OK_;
}

// ---- ZWFillFormatEx ----------------------------------------------------------------------

HRESULT ZWFillFormatEx::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IDlgPageControl) return status::kNoInterface;
    *out = static_cast<IDlgPageControl*>(this);
    return status::S_OK_;
}

HRESULT ZWFillFormatEx::SetPageFlags(int32_t flags) {
    m_pageFlags = flags;
    return status::S_OK_;
}

HRESULT ZWFillFormatEx::SetActivePage(int32_t page) {
    m_activePage = page;
    return status::S_OK_;
}

// ---- ZShowCompressPicturesTip ------------------------------------------------------------

HRESULT ZShowCompressPicturesTip::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IShowCompressPicturesTip) return status::kNoInterface;
    *out = static_cast<IShowCompressPicturesTip*>(this);
    return status::S_OK_;
}

HRESULT ZShowCompressPicturesTip::FinalConstruct() {
    // A missing file, key or value leaves the tip shown.
    zv_comptr<IXRegKey> root = _userConfigRoot();
    zv_comptr<IXRegKey> key;
    if (!root || FAILED(root->openKey(kTipKey, key.put())) || !key) return status::S_OK_;
    BSTR text = nullptr;
    // Any nonzero number shows the tip and 0 hides it: "1" gives true, "0" gives false. Text that
    // does not start with a number parses as 0 and hides it too.
    if (SUCCEEDED(key->readString(kTipValue, &text)) && text)
        m_show = std::strtol(qstringFromBstr(text).toUtf8().constData(), nullptr, 10) != 0;
    SysFreeString(text);
    return status::S_OK_;
}

// Writes the flag whether or not it changed, creating the key when it does not exist yet. The
// strings "1" and "0" are what FinalConstruct parses back.
void ZShowCompressPicturesTip::FinalRelease() {
    zv_comptr<IXRegKey> root = _userConfigRoot();
    zv_comptr<IXRegKey> key;
    if (!root || FAILED(root->createKey(kTipKey, key.put())) || !key) return;
    key->writeString(kTipValue, m_show ? u"1" : u"0");
}

HRESULT ZShowCompressPicturesTip::SetShowTip(bool show) {
    m_show = show;
    return status::S_OK_;
}

// ---- the dialogs -------------------------------------------------------------------------

HRESULT _ObjPropertyDlg(IZApplication* app, AbstractLayerControl* layer, unsigned int page, IDataPump* pump,
                        int flag) {
    // The checks and objects below must all succeed before the command runs, so an early return
    // means that no dialog was shown by this function.
    if (!app) return status::kInvalidArg;
    zv_comptr<IInterfacePackage> package = _newPackage();
    if (!package) return status::kOutOfMemory;

    int32_t count = 0;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!_selectedRange(layer, range, count) || !range || count < 1) return status::kFail;

    // The host may deal with the range's dialog itself.
    zv_comptr<oldapi::IVuxShapeRangeEx> rangeEx;
    if (FAILED(range->QueryInterface(iids::IVuxShapeRangeEx, rangeEx.putVoid())) || !rangeEx) return status::kFail;
    const HRESULT state = rangeEx->queryDialogState();
    // S_FALSE is itself a success code, so it must be tested before SUCCEEDED; in the other order
    // it would be reported as handled. A failure code here is the normal case and goes on to open
    // the dialog.
    if (state == status::S_FALSE_) return status::kFail;
    if (SUCCEEDED(state)) return status::S_OK_;

    package->AddInterface(iids::PackedShapeRange, range.get());

    zv_comptr<IUnknown> source;
    // Only a missing shapes collection or factory stops the dialog; source can be null after
    // success.
    if (!_textureSource(layer, source)) return status::kFail;

    zv_comptr<FillFormatObject> fillFormat;
    if (FAILED(FillFormatObject::CreateInstance(fillFormat.put()))) return status::kOutOfMemory;
    // The same source feeds the fill helper here and the texture list below, so both refer to one
    // source fill object.
    fillFormat->setSource(source.get());
    _add(package.get(), iids::IFillFormat2, fillFormat.get());

    zv_comptr<PageControlObject> pages;
    // The two extra arguments are the starting page and the page flags, which the dialog can
    // change later through SetActivePage and SetPageFlags.
    if (FAILED(PageControlObject::CreateInstance(pages.put(), kFillPage, kAllPages))) return status::kOutOfMemory;
    _add(package.get(), iids::IDlgPageControl, pages.get());

    zv_comptr<ZWTextureMgr> textures;
    if (FAILED(ZWTextureMgr::create(textures.put()))) return status::kOutOfMemory;
    textures->fillFrom(source.get());
    _add(package.get(), iids::IVuxTextureMgr, textures.get());

    drawing::ShapeTreeControl* tree = _tree(layer);
    // The application object is taken from the tree's own application here, while the other
    // dialogs use the app argument.
    zv_comptr<IUnknown> appObject = _appObject(tree ? tree->getApplication() : nullptr);
    if (!appObject) return status::kFail;

    // Creating the tip reads the stored flag. The package entry lets the dialog change it through
    // SetShowTip, and the new value is stored when the object is finally released.
    zv_comptr<TipObject> tip;
    if (FAILED(TipObject::CreateInstance(tip.put()))) return status::kOutOfMemory;
    zv_comptr<IInterfacePackage> package2 = _newPackage();
    if (!package2) return status::kOutOfMemory;
    package2->AddInterface(iids::IZAppObject, appObject.get());
    _add(package2.get(), iids::IShowCompressPicturesTip, tip.get());

    IZShellService* shell = app->getShellService();
    if (!shell) return status::kFail;

    const DialogCommands* commands = _commandsOf(app->getAppKindCode());
    if (!commands) return status::kFail;
    // A nonzero flag wins over everything else. Without it, kAppKindB with page kFormatComment
    // gives kFormatCommentDialogB and with any other page kFormatObjectDialogB; kinds A and C get
    // the same command either way.
    const uint32_t command = flag ? cmdid::kLayoutObjectDialog
                           : page == cmdid::kFormatComment ? commands->secondProperty
                                                         : commands->property;

    zv_comptr<IZShellResult> result;
    const HRESULT run = shell->executeCommand(command, package.get(), package2.get(), 0, 0, result.put());
    if (!result) return FAILED(run) ? run : status::S_OK_;  // a dialog that did not run is no success
    // Done before the state is examined, so the value is handed over even when the dialog ended
    // with a state other than 1.
    _handCommandValue(result.get(), pump, flag ? cmdid::kLayoutObject : cmdid::kFormatObject);
    // State 1 is the only one reported as success; any other becomes kFail, whereas
    // ShowFillEffectsDlg returns S_FALSE for it.
    return result->getState() == 1 ? status::S_OK_ : status::kFail;
}

HRESULT ShowFillEffectsDlg(uint16_t kind, uint32_t, OLECMDEXECOPT, IDataPump* pump, IZApplication* app,
                           AbstractLayerControl* layer) {
    if (!app) return status::kInvalidArg;
    IZShellService* shell = app->getShellService();
    if (!shell) return status::kFail;
    int32_t count = 0;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!_selectedRange(layer, range, count)) return status::kFail;
    // An empty selection is not an error here, unlike in _ObjPropertyDlg, which returns kFail for
    // it.
    if (!range || count < 1) return status::S_FALSE_;

    zv_comptr<IInterfacePackage> package = _newPackage();
    if (!package) return status::kOutOfMemory;
    package->AddInterface(iids::PackedShapeRange, range.get());

    int32_t fillType = 0;
    // Discards whatever a failed call may have written. 0 is not kGroupFillType, so the range is
    // then treated as having a fill of its own.
    if (FAILED(range->get_FillType(fillType))) fillType = 0;

    // Lines need no proxy: the range's line format goes into the package by itself, and a range
    // without one ends the call.
    if (kind == kPatternedLines) {
        zv_comptr<IUnknown> line;
        if (FAILED(range->get_Line(line.put())) || !line) return status::kFail;
        package->AddInterface(iids::PackedLineFormat, line.get());
    } else {
        zv_comptr<ProxyObject> proxy;
        if (FAILED(ProxyObject::CreateInstance(proxy.put()))) return status::kOutOfMemory;
        // The range's fill goes in first, so the dialog starts from its values. For the group type
        // it is left out, and the first shape that yields a fill takes that place.
        if (fillType != kGroupFillType) {
            zv_comptr<oldapi::VuxFillFormat> rangeFill;
            if (SUCCEEDED(range->get_Fill(rangeFill.put())) && rangeFill) proxy->AddTarget(rangeFill.get());
        }
        // Items are numbered from 1, so a count of 3 visits 1, 2 and 3; with the range's own fill
        // that makes up to four targets. A shape that cannot be read is skipped, so one of them
        // does not keep the others from being edited.
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> shape;
            if (FAILED(range->Item(i, shape.put())) || !shape) continue;
            zv_comptr<IVuxShapeEx> ex;
            if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) continue;
            zv_comptr<oldapi::VuxFillFormat> fill;
            if (SUCCEEDED(ex->getFill(fill.put())) && fill) proxy->AddTarget(fill.get());
        }
        package->AddInterface(iids::VuxFillFormat, static_cast<oldapi::VuxFillFormat*>(proxy.get()));
    }

    zv_comptr<FillFormatObject> fillFormat;
    if (FAILED(FillFormatObject::CreateInstance(fillFormat.put()))) return status::kOutOfMemory;
    _add(package.get(), iids::IFillFormat2, fillFormat.get());
    zv_comptr<PageControlObject> pages;
    // Fill type 19 opens on page 3 and any other type on page 2. The flags depend on kind alone: 4
    // for patterned lines, otherwise 15.
    if (FAILED(PageControlObject::CreateInstance(pages.put(), fillType == kGroupFillType ? kGroupFillPage : kFillPage,
                                                 kind == kPatternedLines ? kPatternPagesOnly : kAllPages)))
        return status::kOutOfMemory;
    _add(package.get(), iids::IDlgPageControl, pages.get());

    zv_comptr<IUnknown> source;
    if (!_textureSource(layer, source)) return status::kFail;
    // The package already holds this helper; setting the source now still reaches the dialog,
    // since it is the same object and the command has not run yet.
    fillFormat->setSource(source.get());
    zv_comptr<ZWTextureMgr> textures;
    if (FAILED(ZWTextureMgr::create(textures.put()))) return status::kOutOfMemory;
    textures->fillFrom(source.get());
    _add(package.get(), iids::IVuxTextureMgr, textures.get());

    zv_comptr<IUnknown> appObject = _appObject(app);
    if (!appObject) return status::kFail;
    zv_comptr<IInterfacePackage> package2 = _newPackage();
    if (!package2) return status::kOutOfMemory;
    package2->AddInterface(iids::IZAppObject, appObject.get());

    const DialogCommands* commands = _commandsOf(app->getAppKindCode());
    if (!commands) return status::kFail;
    zv_comptr<IZShellResult> result;
    const HRESULT run = shell->executeCommand(commands->fillEffects, package.get(), package2.get(), 0, 0, result.put());
    // Without a result object there is no state to read, so the command's own status decides.
    if (!result) return FAILED(run) ? run : status::S_OK_;
    _handCommandValue(result.get(), pump, cmdid::kFillEffects);
    return result->getState() == 1 ? status::S_OK_ : status::S_FALSE_;
}

HRESULT showCompressPicturesDlg(IZApplication* app, AbstractLayerControl* layer) {
    if (!app) return status::kInvalidArg;
    int32_t count = 0;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!_selectedRange(layer, range, count) || !range || count < 1) return status::kFail;
    zv_comptr<IUnknown> pictureFormat;
    if (FAILED(range->get_PictureFormat(pictureFormat.put())) || !pictureFormat) return status::kFail;
    zv_comptr<IUnknown> pictures;
    // The compress interface is kept behind an IUnknown pointer, because it is passed as it is to
    // the command in place of a first package.
    if (FAILED(pictureFormat->QueryInterface(iids::IVuxPictureCompress, pictures.putVoid())) || !pictures)
        return status::kFail;

    zv_comptr<IUnknown> appObject = _appObject(app);
    if (!appObject) return status::kFail;
    zv_comptr<IInterfacePackage> package = _newPackage();
    if (!package) return status::kOutOfMemory;
    package->AddInterface(iids::IZAppObject, appObject.get());

    IZShellService* shell = app->getShellService();
    if (!shell) return status::kFail;
    zv_comptr<IZShellResult> result;
    const HRESULT run = shell->executeCommand(cmdid::kCompressPicturesDialog, pictures.get(), package.get(), 0, 0,
                                              result.put());
    // Only a result with another state ends here. A missing result goes on to the repaint and is
    // judged in the return statement.
    if (result && result->getState() != 1) return status::kFail;
    // A null rectangle repaints the whole view, so that changed pictures are drawn again. A null
    // layer or a layer without a view skips this.
    if (IZView* view = layer ? layer->getView() : nullptr) view->invalidateRect(nullptr, true);
    // A dialog that did not run is no success.
    return (!result && FAILED(run)) ? run : status::S_OK_;
}

// Reuses the format pane when the window has one and creates it otherwise, so repeated calls keep
// a single pane. S_OK means that the notifications were sent; their results are not examined.
HRESULT ShowDmlObjPropertyTaskpaneEx(IZApplication* app, FormatOptionType option, FormatPropertyType property,
                                     GroupContentType group, int allowPreview) {
    if (!app) return status::kInvalidArg;
    IZMainWindow* window = app->getMainWindow();
    IZTaskPaneManager* panes = window ? window->getTaskPaneManager() : nullptr;
    if (!panes) return status::kFail;

    zv_comptr<IZTaskPane> pane;
    // The status is not needed, as a pane that was not found leaves the pointer null.
    panes->findPane(dlgcmd::kFormatPaneId, pane.put());
    if (!pane) {
        if (FAILED(panes->createPane(pane.put())) || !pane) return status::kFail;
        // The id is set before the pane is added, so that the next call's findPane can find it
        // under the same id.
        pane->setId(dlgcmd::kFormatPaneId);
        if (FAILED(panes->addPane(pane.get()))) return status::kFail;
    }

    // Without a shell or extension service there is simply no preview.
    bool preview = false;
    if (allowPreview) {
        IZShellService* shell = app->getShellService();
        // An extension that gives no answer yields an invalid QVariant, which toBool turns into
        // false.
        if (IZExtensionService* extensions = shell ? shell->getExtensionService() : nullptr)
            preview = extensions->query(QStringLiteral("canShowImagePreviewOnShapeProp"), {}).toBool();
    }

    // Set only when it differs, so a window already in this state is not switched again.
    if (window->getPaneState() != kPaneStateShown) window->setPaneState(kPaneStateShown);
    pane->show(1);
    pane->refreshLayout();
    pane->refreshContent();
    // Tells the pane which option, property and group to select. It follows show and the
    // refreshes, so the selection applies to content that is already up to date.
    pane->notify(vuxTaskPaneFormatContentSelectNotify(kFormatContentSelect, pane.get(), option, property, group));
    if (preview) window->notify(vuxMainWindowNotify(kImagePreview, window));
    // Sent on every successful call, also for a pane that was already open, and after the preview
    // notification when there is one.
    window->notify(vuxMainWindowNotify(kFormatPaneShown, window));
    return status::S_OK_;
}
