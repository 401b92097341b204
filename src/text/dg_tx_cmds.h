// The text command set: owns one handler of each text command kind, makes each
// on first use and registers them on a layer's dispatcher. One set serves many
// layers; a handler learns its layer from its context.
#pragma once
#include "host/com.h"
#include "host/fwd.h"
#include "text/dg_tx_cmd.h"

namespace oldapi {
struct VuxTextFrame2;
struct VuxTextRange2;
struct VuxFont2;
struct VuxParagraphFormat2;
}  // namespace oldapi

namespace drawing { class TextFrameLayerControl; }

// The text of the layer's current selection when the layer keeps one, else
// the frame's whole text; with a reference. 0x80004005 when neither is given.
HRESULT selectionTextRange(drawing::TextFrameLayerControl* layer, oldapi::VuxTextFrame2* frame,
                           oldapi::VuxTextRange2** out);

class ZDgTxCmds {
public:
    ZDgTxCmds() = default;
    ZDgTxCmds(const ZDgTxCmds&) = delete;
    ZDgTxCmds& operator=(const ZDgTxCmds&) = delete;
    virtual ~ZDgTxCmds();

    // The text a command works on, each with a reference. The frame is the
    // layer's automation text frame; the range is the layer's current
    // selection when it keeps one, else the frame's whole text; the font and
    // the paragraph format are the range's. Each returns the failure of the
    // first step that fails.
    virtual HRESULT GetTextFrame(AbstractLayerControl* layer, oldapi::VuxTextFrame2** out);
    virtual HRESULT GetTextRange(AbstractLayerControl* layer, oldapi::VuxTextRange2** out);
    virtual HRESULT GetFont(AbstractLayerControl* layer, oldapi::VuxFont2** out);
    virtual HRESULT GetParagraphFormat(AbstractLayerControl* layer, oldapi::VuxParagraphFormat2** out);

    // Derived sets replace single getters; the registration tables reach
    // every handler through them.
    virtual ZDgTxCmd* GetCmdChangeFontSize();
    virtual ZDgTxCmd* GetCmdBasicFont();
    virtual ZDgTxCmd* GetCmdAlignment();
    virtual ZDgTxCmd* GetCmdFontAlignment();
    virtual ZDgTxCmd* GetCmdBaseLineAlignment();
    virtual ZDgTxCmd* GetCmdLineSpacingNumber();
    virtual ZDgTxCmd* GetCmdTextDirection();
    virtual ZDgTxCmd* GetCmdChangeSpace();
    virtual ZDgTxCmd* GetCmdChangeIndent();
    virtual ZDgTxCmd* GetCmdNumbering();
    virtual ZDgTxCmd* GetCmdSelectAll();
    virtual ZDgTxCmd* GetCmdExitEdit();
    virtual ZDgTxCmd* GetCmdFontDlg();
    virtual ZDgTxCmd* GetCmdParagraphDlg();
    virtual ZDgTxCmd* GetCmdClearWordArt();
    virtual ZDgTxCmd* GetCmdCharacterSpacing();
    virtual ZDgTxCmd* GetCmdCharacterSpacingCustom();
    virtual ZDgTxCmd* GetCmdTextDirectionHorizontal();

    // A control without a dispatcher gets nothing registered.
    virtual void RegisterTo(LayerUilControl* control);

    virtual bool isEnable(AbstractLayerControl* layer, uint32_t id);
    virtual bool isEnable(AbstractLayerControl* layer);
    virtual HRESULT syncDataBeforeStartTrans(AbstractLayerControl* layer);
    virtual HRESULT syncDataBeforeCommitTrans(AbstractLayerControl* layer);
    virtual bool isSingleSmartart(AbstractLayerControl* layer) const;
    // Only a text-frame layer (kind 8) tells the alignment of math.
    virtual bool canGetMathAlignment(AbstractLayerControl* layer);

    // The kind the layer's text-frame interface reports; 0 without one.
    int32_t getLayerType(AbstractLayerControl* layer);

protected:
    virtual drawing::AbstractTextFrame* getAbstractTextFrame(AbstractLayerControl* layer);
    // The registrations shared by every kind of layer.
    void RegisterTo_Common(ICommandDispatcher* dispatcher);

    // The handler in the field, made as T and stored there on first use;
    // owned by the set and deleted with it.
    template <class T>
    ZDgTxCmd* _lazy(ZDgTxCmd*& field) {
        if (!field) field = new T();
        field->SetCmds(this);
        return field;
    }

    ZDgTxCmd* m_changeFontSize = nullptr;
    ZDgTxCmd* m_basicFont = nullptr;
    ZDgTxCmd* m_alignment = nullptr;
    ZDgTxCmd* m_fontAlignment = nullptr;
    ZDgTxCmd* m_baseLineAlignment = nullptr;
    ZDgTxCmd* m_lineSpacingNumber = nullptr;
    ZDgTxCmd* m_textDirection = nullptr;
    ZDgTxCmd* m_changeSpace = nullptr;
    ZDgTxCmd* m_changeIndent = nullptr;
    ZDgTxCmd* m_numbering = nullptr;
    ZDgTxCmd* m_selectAll = nullptr;
    ZDgTxCmd* m_exitEdit = nullptr;
    ZDgTxCmd* m_fontDlg = nullptr;
    ZDgTxCmd* m_paragraphDlg = nullptr;
    ZDgTxCmd* m_clearWordArt = nullptr;
    ZDgTxCmd* m_characterSpacing = nullptr;
    ZDgTxCmd* m_characterSpacingCustom = nullptr;
    ZDgTxCmd* m_textDirectionHorizontal = nullptr;
};
