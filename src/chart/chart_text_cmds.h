// The text commands of a chart layer: while chart elements are selected they
// format the text of the selected element as a whole (font, size, attributes,
// colour, alignment, anchor, direction, the font dialog) and report its state.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "frame/dg_trans_caption.h"
#include "host/chart_layers.h"
#include "host/chart_text.h"
#include "host/export_macro.h"
#include "text/dg_tx_cmd.h"

namespace chart {

class ZCTTextCmds;

// What every chart text command shares: the layer the host binds it to and
// the set that made it.
class ZCTChartCmd : public ZCmdHandleBase {
public:
    ZCTChartCmd() = default;
    ZCTChartCmd(const ZCTChartCmd&) = default;
    ZCTChartCmd& operator=(const ZCTChartCmd&) = default;

    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override {
        return status::kNotHandled;
    }
    // Enabled, whatever the command.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    void setOwner(ZCTTextCmds* owner) { m_owner = owner; }
    ZCTTextCmds* owner() const { return m_owner; }

    // The element the command formats: the chart while nothing is selected,
    // else the first selected element (null for a single one the selection
    // no longer holds as valid); its kind (20 for none).
    ZCTModel* GetSelectedModel() const;
    int32_t GetSelectionModelType() const;
    // The model's text property; for null, the selected model's.
    std::unique_ptr<ZCTTextProperty> getSelectedTextProperty(ZCTModel* model = nullptr) const;
    // Twentieths of a point, kept within 1 to 4000 points.
    void setFontSize(int32_t twentieths);
    // The chart lays out again and the layer's view repaints.
    void Invalidate();

    ZCTShapeTreeControl* chartTree() const;
    ZCTShapeTreeSelection* chartTreeSelection() const;
    std::unique_ptr<ZCTFontTable> getFontTable() const;
    bool isChartRootSelected() const;
    bool isCoopMode() const;

    // A caption of the chart text commands' context.
    static ZDgTransCaption caption(const char* english, const char* key);

protected:
    ZCTTextCmds* m_owner = nullptr;  // not owned
};

class ZCTTextCmdChangeFontSize : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // The next size up (grow) or down, in whole points, within 0 to 4000.
    static int32_t steppedSize(int32_t points, bool grow);
    // The smallest font size of the selection, in twentieths.
    int32_t smallestFontSize() const;
};

class ZCTTextCmdBasicFont : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

private:
    HRESULT _setFontName(const GUID* group, IDataPump* pump, IZApplication* app, ZCTTextProperty* text);
    HRESULT _setColor(const GUID* group, IDataPump* pump, ZCTTextProperty* text);
};

class ZCTTextCmdAlignment : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCTTextCmdFontAlignment : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override { return status::S_OK_; }
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCTTextCmdBaseLineAlignment : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCTTextCmdTextDirection : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The paragraph commands charts do not take: they do nothing and stay disabled.
class ZCTChartParagraphCmdOff : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override { return status::S_OK_; }
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};
class ZCTTextCmdLineSpacingNumber final : public ZCTChartParagraphCmdOff {};
class ZCTTextCmdChangeSpace final : public ZCTChartParagraphCmdOff {};
class ZCTTextCmdChangeIndent final : public ZCTChartParagraphCmdOff {};
class ZCTTextCmdNumbering final : public ZCTChartParagraphCmdOff {};
class ZCTTextCmdLineBreak final : public ZCTChartParagraphCmdOff {};

// Format copy and paste: nothing to do on chart elements, but offered.
class ZCTCmdFormatPainter : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override { return status::S_OK_; }
};

// The font dialog on the selected element's text.
class ZCTCmdFont : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// A text command of the drawing set that charts do not take: it does nothing, disabled.
class ZCTChartTxCmdDisabled : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override { return status::S_OK_; }
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// Left to right and right to left on chart text, for a host that offers
// them (its feature answer, asked once per process). Not registered here.
class DGUIL_EXPORT ZCTTextCmdTextDirectionHorizontal : public ZCTChartCmd {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The chart layer's text command set: each command made on first use, owned
// by the set.
class ZCTTextCmds {
public:
    ZCTTextCmds() = default;
    ZCTTextCmds(const ZCTTextCmds&) = delete;
    ZCTTextCmds& operator=(const ZCTTextCmds&) = delete;
    virtual ~ZCTTextCmds();

    virtual ICommandHandle* GetCmdChangeFontSize();
    virtual ICommandHandle* GetCmdBasicFont();
    virtual ICommandHandle* GetCmdAlignment();
    virtual ICommandHandle* GetCmdFontAlignment();
    virtual ICommandHandle* GetCmdBaseLineAlignment();
    virtual ICommandHandle* GetCmdLineSpacingNumber();
    virtual ICommandHandle* GetCmdTextDirection();
    virtual ICommandHandle* GetCmdChangeSpace();
    virtual ICommandHandle* GetCmdChangeIndent();
    virtual ICommandHandle* GetCmdNumbering();
    virtual ICommandHandle* GetCmdLineBreak();
    virtual ICommandHandle* GetFormatPainter();
    virtual ICommandHandle* GetFont();
    virtual ICommandHandle* GetDisableCmd();
    // A control without a dispatcher gets nothing registered.
    virtual void RegisterTo(LayerUilControl* control);

private:
    enum Slot : int { kSlots = 14 };
    template <class T>
    ICommandHandle* _lazy(int slot);
    ICommandHandle* m_cmds[kSlots] = {};
};

// The process-wide set the chart layer registers when it is given none.
ZCTTextCmds& defaultChartTextCmds();

}  // namespace chart
