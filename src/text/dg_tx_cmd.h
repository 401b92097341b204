// The text commands: the base every text handler shares and the handler kinds
// of the text command set.
#pragma once
#include <functional>

#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "frame/dg_trans_caption.h"
#include "host/dialog_host.h"
#include "host/export_macro.h"
#include "host/fwd.h"

class ZDgTxCmds;
namespace oldapi {
struct VuxFont2;
struct VuxColorFormat;
struct VuxParagraphFormat2;
struct VuxTextFrame2;
struct VuxTextRange2;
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
    // The owner lets the context's commands run.
    bool layerEnabled() const;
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
    // The owner's paragraph format, text range and text frame for the
    // context, each with a reference: the owner's failure, or a failure for
    // success with nothing, or without an owner.
    HRESULT paragraphFormat(oldapi::VuxParagraphFormat2** out);
    HRESULT textRange(oldapi::VuxTextRange2** out);
    HRESULT textFrame(oldapi::VuxTextFrame2** out);
    // Runs host dialog `command` over the package at a page inside a
    // transaction that commits only a confirmed run (result 1). 0x80004005
    // when the host made no dialog; state gets the run's result.
    HRESULT runDialog(const cmdtable::Caption& undo, uint32_t command, IZShellService* shell,
                      IInterfacePackage* package, int32_t page, int32_t* state);

protected:
    // The alignment of the equation the text selection stands in or just
    // after, from its justification; 0x20001 when the layer tells none or
    // the selection is not in such an equation.
    HRESULT getMathAlignment(int32_t* out);
    // The start argument of the command's transaction: the plain commands
    // open theirs as text edits (1).
    virtual int32_t transStartFlags() const { return 1; }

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
    // The name (and its number) a command's text parameter gives; an empty name when none.
    static FontName nameFromPump(const GUID* group, IDataPump* pump);
    // Whether the host's font library has a face of the name.
    static bool fontFaceExists(const QString& name);
    // Reports a missing font ("jyore_font_usage") and asks whether to use it
    // anyway; true for Yes.
    static bool askUseMissingFont(IZApplication* app, const QString& name);
};

// The paragraphs' alignment, or that of the equations selected.
class ZDgTxCmdAlignment : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// Where the characters sit on their lines.
class ZDgTxCmdFontAlignment : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The anchoring of the text in its frame.
class ZDgTxCmdBaseLineAlignment : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The line spacing as a number of lines, in tenths.
class ZDgTxCmdLineSpacingNumber : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The frame's text orientation, and the way into the format pane.
class ZDgTxCmdTextDirection : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The line spacing one tenth more or less.
class ZDgTxCmdChangeSpace : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // The spacing one tenth up (sign > 0) or down, in single precision; the
    // current one where the step would pass 9.99 or 0.
    static float step(float current, int32_t sign);
};

// The paragraphs' level one further or one back.
class ZDgTxCmdChangeIndent : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // Whether the application's selection is a text selection.
    virtual bool isSelectText(IZApplication* app) const;
};

// Numbering and bullets on or off.
class ZDgTxCmdNumbering : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The whole edited text selected.
class ZDgTxCmdSelectAll : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// Leaves text editing.
class ZDgTxCmdExitEdit : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZDgTxCmdFontDlg : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // Called with the package the dialog will get, just before it opens.
    virtual void beforeShowFontDlg(IZApplication* app, IInterfacePackage* package);
};

// The paragraph dialog.
class ZDgTxCmdParagraph : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// Takes the WordArt formatting off the text.
class ZDGTxCmdClearWordArt : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;

protected:
    // The caption of the step: the command's own.
    virtual ZDgTransCaption clearCaption(const cmdtable::Caption& undo) { return caption(undo); }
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

// Left-to-right and right-to-left paragraphs.
class ZDGTxCmdTextDirectionHorizontal : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// Sets the equations of the owner's selection to the justification of a
// paragraph alignment: those selected, or the one just before the caret.
// 0x20001 (nothing changed) when the selection holds no such equation or one
// of them runs inside a line; 0 when all were set.
DGUIL_EXPORT HRESULT DgTxSetAlignmentForMath(AbstractLayerControl* layer, ZDgTxCmds* cmds, int32_t alignment);
// Brings the main window's format pane up at the given content: 0, also when
// the pane may not be shown now; 0x80004005 without the window or the pane.
DGUIL_EXPORT HRESULT DgTxPopUpTaskPane(IZApplication* app, FormatOptionType option, FormatPropertyType property,
                                       GroupContentType group);
// One direction handler for the whole process, made on first use.
DGUIL_EXPORT ZDgTxCmd* getCmdTextDirectionHorizontal();
