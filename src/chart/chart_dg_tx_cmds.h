// The text commands of a chart element's text while it is edited in its
// frame: the drawing text commands on the selected characters, with the
// paragraph commands charts do not take disabled.
#pragma once
#include <memory>

#include "chart/chart_text_cmds.h"
#include "text/dg_tx_cmds.h"
#include "text/dg_tx_cmds_shape_tree.h"

namespace chart {

// The paragraph dialog: shown, never offered.
class ZCTChartTxCmdParagraphDlg : public ZDgTxCmd {
public:
    HRESULT Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) override { return status::S_OK_; }
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// Clears the WordArt formatting of the edited chart text, under the chart's caption.
class ZCTDGTxCmdClearWordArt : public ZDGTxCmdClearWordArt {
protected:
    ZDgTransCaption clearCaption(const cmdtable::Caption&) override {
        return ZDgTransCaption(QString(), QStringLiteral("CHART Clear WORDART"));
    }
};

class ZCTDgTxCmds : public ZDgTxCmds {
public:
    ZDgTxCmd* GetCmdLineSpacingNumber() override;
    ZDgTxCmd* GetCmdChangeSpace() override;
    ZDgTxCmd* GetCmdNumbering() override;
    ZDgTxCmd* GetCmdParagraphDlg() override;
    ZDgTxCmd* GetCmdClearWordArt() override;

private:
    template <class T>
    ZDgTxCmd* _lazy(std::unique_ptr<ZDgTxCmd>& slot);
    std::unique_ptr<ZDgTxCmd> m_lineSpacing, m_changeSpace, m_numbering, m_paragraphDlg, m_clearWordArt;
};

// The text command set of user shapes drawn on a chart: the shape tree's own.
class ZCTUserDgTxCmds_ShapeTree : public drawing::ZDgTxCmds_ShapeTree {};

// The process-wide sets of chart text frames and of user shapes drawn on charts.
ZCTDgTxCmds& defaultChartDgTxCmds();
ZCTUserDgTxCmds_ShapeTree& defaultChartUserDgTxCmds();

}  // namespace chart
