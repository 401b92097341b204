// The text engine of a chart element's text frame: the drawing text engine
// without text drag and drop, pitching or pending commits, with the keys the
// chart keeps for itself held back.
#pragma once
#include "text/tx_filter_helper.h"

namespace chart {

class ZCTTxFilterHelper : public ZTxFilterHelper {
public:
    ZCTTxFilterHelper() = default;
    ~ZCTTxFilterHelper() override = default;

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnWideChar(unsigned long ch) override;
    HRESULT InitSelectRange() override;
    HRESULT leave() override;
    bool IsNeedDoubleToTap() override { return true; }

    // Whether the engine keeps the key away from its text (true: the key is the chart's).
    bool filterKeyCode(unsigned long key, VUX_ShiftState ss) const override;
    uint32_t chartFlag() const { return m_chartFlag; }

protected:
    HRESULT OnMouseDrag() override;
    HRESULT _FormatCopy() override;
    HRESULT _FormatPaste() override;
    void initTextRange() override;
    bool isNotPitched() const override { return true; }
    bool needsCommitTrans() const override { return false; }
    bool needsHandleDrag() const override { return false; }
    int32_t _CanDragText() override { return 0; }

private:
    // Format copy and paste are the chart's: handled (nothing changes) while the frame is edited.
    HRESULT _formatKeyAnswer() const;
    uint32_t m_chartFlag = 0;
};

}  // namespace chart
