// The text command set: owns one handler of each text command kind, makes each
// on first use and registers them on a layer's dispatcher. One set serves many
// layers; a handler learns its layer from its context.
#pragma once
#include "host/com.h"
#include "host/fwd.h"
#include "text/dg_tx_cmd.h"

class ZDgTxCmds {
public:
    ZDgTxCmds() = default;
    ZDgTxCmds(const ZDgTxCmds&) = delete;
    ZDgTxCmds& operator=(const ZDgTxCmds&) = delete;
    virtual ~ZDgTxCmds();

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

protected:
    // The registrations shared by every kind of layer.
    void RegisterTo_Common(ICommandDispatcher* dispatcher);

private:
    template <class T>
    ZDgTxCmd* _lazy(ZDgTxCmd*& field);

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
