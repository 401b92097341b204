// The document's selection and the document that holds it.
#pragma once
#include "com.h"
#include "fwd.h"
#include "tri_state.h"

namespace oldapi { struct VuxShapeRange; }

namespace iids {
constexpr GUID IZSelection = GUID::parse("{3F79606E-2419-4DFC-9AFE-C878AA0BC8B0}");
constexpr GUID IZAppSelection = GUID::parse("{8B2D6C14-5E0A-4F37-9C61-2A7D3E9F0B52}");
}

struct IZSelection : IUnknown {
    // The selected top-level shapes, in selection order (may be empty).
    virtual HRESULT get_ShapeRange(oldapi::VuxShapeRange** out) = 0;
    // The shapes chosen inside a selected group; 0x80004005 when there are none.
    virtual HRESULT get_ChildShapeRange(oldapi::VuxShapeRange** out) = 0;
    virtual HRESULT get_HasChildShapeRange(oldapi::VuxTriState& v) = 0;
    // The host's kind of what is selected; 0 when it names none.
    virtual uint32_t getSelectionKind() { return 0; }
    // The id the selection reports to a drag of its shapes.
    virtual uint32_t selectionId() { return 0; }
    // Whether commands on what is selected are enabled now; 0 when not.
    virtual int32_t queryEnabled() { return 1; }
    // The same number while neither what is selected (the ranges and whether
    // there is a child range) nor any shape of the document has changed, a
    // new one after any such change, so that a caller may keep what it read
    // of the selected shapes while the number holds. Unique in the process:
    // no two states of any selections share a value. 0: the host gives no
    // such sign now (whatever was read must be read again).
    virtual uint64_t changeStamp() { return 0; }
};

// The application's current selection, reached through the application
// rather than a layer: in a text or cell selection that holds shapes it is
// not itself a shape range.
struct IZAppSelection : IZSelection {
    // 16-bit boolean: 0xFFFF when the selection is a range of shapes itself.
    virtual HRESULT get_IsShapeRange(uint16_t& v) = 0;
    // That range, when it is one.
    virtual HRESULT get_Range(oldapi::VuxShapeRange** out) = 0;
    // The host's kind of selection; its upper 16 bits 0x0005 while text is edited.
    virtual uint32_t get_Type() { return 0; }
};

struct IZDocument {
    virtual ~IZDocument() = default;
    // A document kept in the format of an older version; creation tools are
    // armed for one mode of document at a time.
    virtual bool isCompatibilityMode() { return false; }
    // The co-operative editing mode; in mode 2 no shape may be created.
    virtual int32_t getCoopEditMode() { return 0; }
    // With a reference.
    virtual HRESULT GetSelection(IZSelection** out) = 0;
    // The document's undo-transaction tool; null when it has none.
    virtual IZTransactionTool* getTransactionTool() { return nullptr; }
    // The document's security information, with a reference; null when it has none.
    virtual HRESULT getSecurityInfo(IZSecurityInfo** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The document's incremental-backup recorder (inc_backup.h), with a
    // reference; null when the document has none.
    virtual HRESULT getIncRecoverFuncProxy(IZIncRecoverFuncProxy** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The document's kind, the host's number (2: a document that keeps no
    // incremental backup of tool changes).
    virtual int32_t documentKind() { return 0; }
    // True when rubber bands are to be clipped to the workspace.
    virtual bool isClipNeeded() { return false; }
    // Drag and drop: 2 refuses drops of a drag of this process; a drag-out
    // deletes its moved shapes only while it answers 0.
    virtual int32_t dropMode() { return 0; }
    // False when the document's security forbids copying its content out.
    virtual bool isCopyable() { return true; }
    // The document's two queries a drag of one shape out of the view reads (1, 2).
    virtual int32_t dragQuery(int which) { return (void)which, 0; }
    // Where the library posts the document's notifications (notifier.h); null when none.
    virtual IZNotifier* getNotifier() { return nullptr; }
    // The document's macro controller (macro.h); null when it has none.
    virtual IZMacroController* getMacroController() { return nullptr; }
    // The answer of the document's control-state object (non-zero: controls
    // are not to be opened, as in the host's design state) and the
    // restrictions of its protection object (the two bits of docprotect).
    virtual int32_t queryControlState() { return 0; }
    virtual uint32_t protectionRestrictions() { return 0; }
    // The document's script-control object (ole_control.h) for a request
    // (1: the controls), with a reference; null when it has none.
    virtual HRESULT getScriptControl(int32_t request, IZScriptControl** out) {
        (void)request;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The container of the document's parts (document_parts.h), not referenced; null when it has none.
    virtual IZDocumentParts* getPartContainer() { return nullptr; }
    // Controls' design mode (design_mode.h), not referenced; null when the
    // document has no controls. The macro mode (non-zero: the document's
    // code is script, edited in the script editor) and the presentation
    // application's three document queries (1-3) about control insertion.
    virtual IZDesignMode* getDesignMode() { return nullptr; }
    virtual int32_t getMacroMode() { return 0; }
    virtual int32_t queryControlDocState(int which) { return (void)which, 0; }
    // The document's services by interface identifier, with a reference.
    virtual HRESULT queryDocService(const GUID& iid, void** out) {
        (void)iid;
        if (out) *out = nullptr;
        return status::kNoInterface;
    }
    // The document's core object (not referenced); null when none.
    virtual IUnknown* getCoreObject() { return nullptr; }
};

namespace docprotect {
constexpr uint32_t kForms = 0x1;
constexpr uint32_t kReadOnly = 0x2;
}  // namespace docprotect
