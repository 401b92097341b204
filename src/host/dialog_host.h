// What the format dialogs and panes use of the host: the shell service that
// runs host dialogs by number, the main window with its task panes, the
// packages and bridge interfaces handed to the dialogs, and the user
// configuration file.
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

#include "bstr.h"
#include "com.h"
#include "fwd.h"
#include "notifier.h"

struct IVuxTexture;
struct IZTaskPane;

namespace iids {
constexpr GUID IInterfacePackage = GUID::parse("{7A093044-063E-4FF3-9B81-BD93EA90F3E3}");
// The part of a command result that hands out the object taking the command's value.
constexpr GUID IZShellResultValue = GUID::parse("{91B6BA66-43B2-47EC-B107-EC72F5F35459}");
// The bridge objects of the format dialog.
constexpr GUID IFillFormat2 = GUID::parse("{9A46A6DF-09BA-436C-9A07-BF338BB2B464}");
constexpr GUID IDlgPageControl = GUID::parse("{E5F3968C-2E5B-4478-97E0-BBCD9777DE8C}");
constexpr GUID IShowCompressPicturesTip = GUID::parse("{6C81D58A-A757-4AA7-9756-6C4E87FBC243}");
// The application object the dialogs are given.
constexpr GUID IZAppObject = GUID::parse("{62EFEBDA-BED0-405D-A60F-B26F167A1748}");
// Identifiers under which a dialog package carries the selection's objects.
constexpr GUID PackedShapeRange = GUID::parse("{000C031D-FFFF-0000-C000-000000000046}");
// A WordArt's text effect, as the edit-WordArt dialog's parameter hands it on.
constexpr GUID TextEffect = GUID::parse("{000C031F-FFFF-0000-C000-000000000046}");
constexpr GUID PackedLineFormat = GUID::parse("{000C0317-FFFF-0000-C000-000000000046}");
// The picture part of a range that the compress-pictures dialog works on.
constexpr GUID IVuxPictureCompress = GUID::parse("{4933E15F-AB7D-46BD-B2F6-CEE301F3502D}");
}  // namespace iids

// Host numbers passed through to the format task pane unchanged.
enum FormatOptionType : int32_t {};
enum FormatPropertyType : int32_t {};
enum GroupContentType : int32_t {};

// Several interfaces, each under its identifier, handed to a host dialog in
// one object. QueryInterface with any other identifier than the package's
// own asks the packed object.
struct IInterfacePackage : IUnknown {
    // The object gets a reference of the package's; an identifier already
    // present keeps its first object.
    virtual HRESULT AddInterface(const GUID& iid, IUnknown* object) = 0;
    // 0x80070057 when the identifier is not in the package.
    virtual HRESULT RemoveInterface(const GUID& iid) = 0;
    virtual HRESULT QueryPackedInterface(const GUID& iid, void** out) = 0;
    virtual int32_t GetInterfaceCount() = 0;
};

// ---- the shell service ------------------------------------------------------

// What a host dialog run hands back.
struct IZShellResult : IUnknown {
    // 1 when the user confirmed the dialog.
    virtual int32_t getState() = 0;
};

// The object of a result that takes the value of the command that asked for the dialog.
struct IZShellValueTarget : IUnknown {
    virtual HRESULT setValue(int32_t value) = 0;
};

// Offered by a result (iids::IZShellResultValue).
struct IZShellResultValue : IUnknown {
    // With a reference.
    virtual HRESULT getValueTarget(IZShellValueTarget** out) = 0;
};

// Named queries of the host's extensions.
struct IZExtensionService {
    virtual ~IZExtensionService() = default;
    // The answer to a named query; an invalid QVariant when nobody answers.
    virtual QVariant query(const QString& name, const QMap<QString, QVariant>& params) = 0;
    // A request with a parameter map (shapes as IUnknown* in QVariant, a list
    // of them as a QVariantList, texts as QString); 0 when the host agrees.
    virtual HRESULT request(int32_t mode, const QMap<QString, QVariant>& params) {
        (void)mode, (void)params;
        return status::kNotImpl;
    }
};

// Non-zero when the host offers left-to-right and right-to-left paragraphs.
struct IZTextDirectionSupport : IUnknown {
    virtual int32_t isAvailable() = 0;
};

struct IZShellService {
    virtual ~IZShellService() = default;
    // Runs host command or dialog `command` with its two parameter objects
    // (packages or host objects, either may be null); reserved1 and reserved2
    // are 0. result gets the run's result object with a reference, or null.
    virtual HRESULT executeCommand(uint32_t command, IUnknown* param, IUnknown* param2, int32_t reserved1,
                                   int32_t reserved2, IZShellResult** result) = 0;
    // Not owned; null when the host has none.
    virtual IZExtensionService* getExtensionService() = 0;
    // What tells whether the paragraph direction commands are offered, with a
    // reference; null when the host gives none.
    virtual HRESULT getTextDirectionSupport(IZTextDirectionSupport** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // A numbered host option as a 32-bit value (9 and 10: the select tool's
    // band outline and fill, ARGB).
    virtual HRESULT getOption(int32_t option, uint32_t* out) {
        (void)option;
        if (out) *out = 0;
        return status::kNotImpl;
    }
    // Controls: the host's control mode (non-zero: its own control kinds
    // replace the ActiveX buttons) and whether it offers script controls.
    virtual int32_t getControlMode() { return 0; }
    virtual bool hasScriptControls() { return false; }
    // Runs host command `command` on a document with a context object; state
    // goes in with the caller's value and comes back with the command's.
    virtual HRESULT runDocumentCommand(uint32_t command, IZDocument* document, IUnknown* context, int32_t reserved,
                                       int32_t& state, IZShellResult** result) {
        (void)command, (void)document, (void)context, (void)reserved, (void)state;
        if (result) *result = nullptr;
        return status::kNotImpl;
    }
    // A numbered host value; an invalid QVariant when the host keeps none.
    virtual QVariant getValue(int32_t id) { return (void)id, QVariant(); }
    // A message box; key identifies the text, flags are the box's (0x30: exclamation).
    virtual HRESULT showMessageBox(const QString& key, const QString& text, uint32_t flags) {
        (void)key, (void)text, (void)flags;
        return status::kNotImpl;
    }
    // Runs host dialog `command` (ole_object.h: the convert and links dialogs)
    // on a document with two arguments and an object's handle.
    virtual HRESULT runObjectDialog(uint32_t command, IZDocument* document, int32_t arg1, int32_t arg2,
                                    int64_t handle, IZShellResult** result) {
        (void)command, (void)document, (void)arg1, (void)arg2, (void)handle;
        if (result) *result = nullptr;
        return status::kNotImpl;
    }
    // A message dialog: text under a caption with the host's four numbers
    // (buttons, default, icon, options); answer gets the button chosen.
    virtual HRESULT showMessageDialog(const QString& key, const QString& text, const QString& caption, int32_t buttons,
                                      int32_t defaultButton, int32_t icon, int32_t options, int32_t& answer) {
        (void)key, (void)text, (void)caption, (void)buttons, (void)defaultButton, (void)icon, (void)options;
        answer = 0;
        return status::kNotImpl;
    }
};

// ---- the main window and its task panes ----------------------------------------

// A notification for the main window: (code, target window, an empty text, no flags).
class vuxMainWindowNotify : public vuxNotify {
public:
    vuxMainWindowNotify(int32_t code, IZMainWindow* target) : vuxNotify(code, nullptr, 0), m_target(target) {}
    IZMainWindow* target() const { return m_target; }
    const QString& text() const { return m_text; }
    uint32_t flags() const { return 0; }

private:
    IZMainWindow* m_target;
    QString m_text;
};

// A notification for the main window with one text argument: (code, target window, 0, the text).
class vuxNotfiyArg1Text : public vuxNotify {
public:
    vuxNotfiyArg1Text(int32_t code, IZMainWindow* target, const QString& text)
        : vuxNotify(code, nullptr, 0), m_target(target), m_text(text) {}
    IZMainWindow* target() const { return m_target; }
    const QString* textArg() const override { return &m_text; }

private:
    IZMainWindow* m_target;
    QString m_text;
};

// Tells the format task pane what to show: (code, the pane, 0, the three host numbers).
class vuxTaskPaneFormatContentSelectNotify : public vuxNotify {
public:
    vuxTaskPaneFormatContentSelectNotify(int32_t code, IZTaskPane* pane, FormatOptionType option,
                                         FormatPropertyType property, GroupContentType group)
        : vuxNotify(code, nullptr, 0), m_pane(pane), m_option(option), m_property(property), m_group(group) {}
    IZTaskPane* pane() const { return m_pane; }
    FormatOptionType option() const { return m_option; }
    FormatPropertyType property() const { return m_property; }
    GroupContentType group() const { return m_group; }

private:
    IZTaskPane* m_pane;
    FormatOptionType m_option;
    FormatPropertyType m_property;
    GroupContentType m_group;
};

struct IZTaskPane : IUnknown {
    virtual HRESULT setId(int32_t id) = 0;
    virtual HRESULT show(int32_t on) = 0;
    // Whether the pane is shown now.
    virtual bool isShown() { return false; }
    // The pane's two refresh steps before it is told its content.
    virtual HRESULT refreshLayout() = 0;
    virtual HRESULT refreshContent() = 0;
    // The notification is the caller's.
    virtual HRESULT notify(const vuxNotify& notify) = 0;
    // Whether the pane may be brought forward now, and its two activation steps.
    virtual bool canActivate() { return false; }
    virtual HRESULT activate() { return status::kNotImpl; }
    virtual HRESULT activateContent() { return status::kNotImpl; }
};

struct IZTaskPaneManager {
    virtual ~IZTaskPaneManager() = default;
    // The pane with the id, with a reference; null (and status 1) when there is none.
    virtual HRESULT findPane(int32_t id, IZTaskPane** out) = 0;
    // A new pane, not yet added, with a reference.
    virtual HRESULT createPane(IZTaskPane** out) = 0;
    // The manager keeps a reference of its own.
    virtual HRESULT addPane(IZTaskPane* pane) = 0;
};

struct IZMainWindow {
    virtual ~IZMainWindow() = default;
    // Not owned; null when the window has none.
    virtual IZTaskPaneManager* getTaskPaneManager() = 0;
    // How the window shows its panes (2: docked and shown).
    virtual int32_t getPaneState() = 0;
    virtual HRESULT setPaneState(int32_t state) = 0;
    // The notification is the caller's.
    virtual HRESULT notify(const vuxNotify& notify) = 0;
};

// ---- bridge objects of the format dialogs ------------------------------------------

// The selection's fill as the format dialog edits it. Every operation but
// setTargetFill answers 1 while no target fill is set. textureInfo is an
// object offering IUserTextureInfo (texture.h).
struct IFillFormat2 : IUnknown {
    // The info's texture object on the target's extended fill.
    virtual HRESULT ApplyTextureObject(IUnknown* textureInfo) = 0;
    // The info's file as the target's user texture.
    virtual HRESULT ApplyTextureFile(IUnknown* textureInfo) = 0;
    // A preset, a texture object or else the info's file; always S_OK.
    virtual HRESULT ApplyTexture(IUnknown* textureInfo) = 0;
    // The index in names of the target's current texture (by display name); -1 when not listed.
    virtual int32_t GetCurrentTextureIndex(const QStringList& names, int32_t arg) = 0;
    // A new texture entry for the target's texture, with a reference; E_FAIL
    // when the target has no texture fill.
    virtual HRESULT GetCurrentTexture(IVuxTexture** out) = 0;
    // The extended fill's two dialog values.
    virtual HRESULT SetValueA(int16_t value) = 0;
    virtual HRESULT SetValueB(int16_t value) = 0;
    virtual HRESULT SetTargetFill(IUnknown* fill) = 0;
};

// Page state the format dialog keeps: the page flags (15 all pages) and the
// active page.
struct IDlgPageControl : IUnknown {
    virtual int32_t GetPageFlags() = 0;
    virtual HRESULT SetPageFlags(int32_t flags) = 0;
    virtual int32_t GetPageIndex() = 0;
    virtual HRESULT SetPageIndex(int32_t index) = 0;
    virtual int32_t GetActivePage() = 0;
    virtual HRESULT SetActivePage(int32_t page) = 0;
};

// Whether the host shows its tip about compressing pictures.
struct IShowCompressPicturesTip : IUnknown {
    virtual bool GetShowTip() = 0;
    virtual HRESULT SetShowTip(bool show) = 0;
};

// ---- the user configuration file ---------------------------------------------------

// A key of a registry file; names are case-sensitive.
struct IXRegKey : IUnknown {
    // The sub-key, with a reference; null and status 1 when it does not exist.
    virtual HRESULT openKey(const char16_t* name, IXRegKey** out) = 0;
    // The sub-key, made when missing, with a reference.
    virtual HRESULT createKey(const char16_t* name, IXRegKey** out) = 0;
    // A copy of the string value (the caller frees it); null and status 1 when missing.
    virtual HRESULT readString(const char16_t* name, BSTR* out) = 0;
    virtual HRESULT writeString(const char16_t* name, const char16_t* value) = 0;
};

struct IXRegFile : IUnknown {
    // The file's root key, with a reference.
    virtual HRESULT rootKey(IXRegKey** out) = 0;
};

// The user configuration file's path into buffer (capacity wide characters,
// the terminating 0 included); kind, scope and create are the host's
// selectors (0, 0, 1 for the user's file). Fails when the path does not fit.
HRESULT _vux_GetUserCfgInfo(int32_t kind, int32_t scope, int32_t create, char16_t* buffer, uint32_t capacity);
// Opens the registry file at path (mode 1: read and write, made when
// missing; reserved 0), with a reference.
HRESULT _XCreateRegFileEx(const char16_t* path, IXRegFile** out, int32_t mode, int32_t reserved);
