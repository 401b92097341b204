// The text commands: the base every text handler shares and the handler kinds
// of the text command set.
#pragma once
#include <functional>

#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "frame/dg_trans_caption.h"
#include "host/export_macro.h"
#include "host/fwd.h"

class ZDgTxCmds;
namespace oldapi {
struct VuxFont2;
struct VuxColorFormat;
}  // namespace oldapi
namespace drawing { class Color; }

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

    // The owner's font for the context, with a reference; a failure (never
    // success with no font) without an owner or a font.
    HRESULT font(oldapi::VuxFont2** out);
    // Enables the item when the font is obtained: 0, or 0x20001 without a font.
    HRESULT enableByFont(ICommandItem* item);
    // The editing protocol: the owner readies its data, a transaction opens
    // (start argument 1), the change runs, and the transaction commits (after
    // the owner's commit step) unless the change reports failure, when it
    // rolls back. When no transaction opens nothing is changed and the start's
    // failure is returned; otherwise 0, or the rollback's status.
    HRESULT runInTransaction(const ZDgTransCaption& caption, const std::function<bool()>& change);
    // A caption of the text commands' context.
    static ZDgTransCaption caption(const char* english, const char* key);
    // A row's undo caption.
    static ZDgTransCaption caption(const cmdtable::Caption& undo) { return caption(undo.english, undo.key); }

protected:
    ZDgTxCmds* m_cmds = nullptr;  // the set that made the handler, not owned
};

// Grow and shrink through the font's size steps.
class ZDgTxCmdChangeFontSize : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// Font name, size, the on/off attributes and the colour states.
class ZDgTxCmdBasicFont : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // The state of the font colour command, read only.
    DGUIL_EXPORT static int32_t s_fontColor;

    // The item value of a colour: 0x00080000 for none or an empty colour,
    // 0x00080000 plus a scheme code for a scheme colour, else 0xFF000000 | RGB.
    static int32_t colorCodeOf(const drawing::Color& color);
    // The scheme code of a scheme index (0 for one without a code).
    static int32_t schemeCodeOf(int32_t index);

    // A name with the number that travels with it.
    struct FontName {
        int32_t kind = 0;
        QString name;
    };
    // The font-name command's change with its existence check.
    HRESULT setFontName(const GUID* group, IDataPump* pump, IZApplication* app, oldapi::VuxFont2* font);
};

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
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // Called with the package the dialog will get, just before it opens.
    virtual void beforeShowFontDlg(IZApplication* app, IInterfacePackage* package);
};

class ZDgTxCmdParagraph : public ZDgTxCmd {};

// Takes the WordArt formatting off the text.
class ZDGTxCmdClearWordArt : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
};

// The preset character spacings.
class ZDGTxCmdCharacterSpacing : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // The spacing of a preset index in points; false outside the presets.
    static bool presetSpacing(int32_t index, float* points);
};

// The font dialog at its character-spacing page.
class ZDGTxCmdCharacterSpacingCustom : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZDGTxCmdTextDirectionHorizontal : public ZDgTxCmd {};
