// The text commands: the base every text handler shares and the handler kinds
// of the text command set.
#pragma once
#include "frame/cmd_handle_base.h"
#include "host/fwd.h"

class ZDgTxCmds;

class ZDgTxCmd : public ZCmdHandleBase {
public:
    ZDgTxCmd() = default;
    ZDgTxCmd(const ZDgTxCmd&) = default;
    ZDgTxCmd& operator=(const ZDgTxCmd&) = default;
    ~ZDgTxCmd() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    // Enabled, whatever the command.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    void SetCmds(ZDgTxCmds* cmds) { m_cmds = cmds; }
    ZDgTxCmds* cmds() const { return m_cmds; }

protected:
    ZDgTxCmds* m_cmds = nullptr;  // the set that made the handler, not owned
};

class ZDgTxCmdChangeFontSize : public ZDgTxCmd {};

class ZDgTxCmdBasicFont : public ZDgTxCmd {};

class ZDgTxCmdAlignment : public ZDgTxCmd {};

class ZDgTxCmdFontAlignment : public ZDgTxCmd {};

class ZDgTxCmdBaseLineAlignment : public ZDgTxCmd {};

class ZDgTxCmdLineSpacingNumber : public ZDgTxCmd {};

class ZDgTxCmdTextDirection : public ZDgTxCmd {};

class ZDgTxCmdChangeSpace : public ZDgTxCmd {};

class ZDgTxCmdChangeIndent : public ZDgTxCmd {
public:
    // Whether the application's selection is a text selection.
    virtual bool isSelectText(IZApplication* app) const;
};

class ZDgTxCmdNumbering : public ZDgTxCmd {};

class ZDgTxCmdSelectAll : public ZDgTxCmd {};

class ZDgTxCmdExitEdit : public ZDgTxCmd {};

class ZDgTxCmdFontDlg : public ZDgTxCmd {
public:
    // Called with the package the dialog will get, just before it opens.
    virtual void beforeShowFontDlg(IZApplication* app, IInterfacePackage* package);
};

class ZDgTxCmdParagraph : public ZDgTxCmd {};

class ZDGTxCmdClearWordArt : public ZDgTxCmd {};

class ZDGTxCmdCharacterSpacing : public ZDgTxCmd {};

class ZDGTxCmdCharacterSpacingCustom : public ZDgTxCmd {};

class ZDGTxCmdTextDirectionHorizontal : public ZDgTxCmd {};
