// The selection handler of a SmartArt graphic's layer: node selection by
// click, Tab, Enter and touch, Esc back to the graphic, deleting, promoting,
// demoting and reordering nodes, and the arrow keys of the node layer.
#pragma once
#include <QPoint>

#include "frame/uil_bases.h"
#include "host/hit_test.h"
#include "host/smartart_layers.h"

namespace drawing::smartart {

class ZSmartArtSelectionHandler : public ZSelectionUil {
public:
    ZSmartArtSelectionHandler() = default;
    ~ZSmartArtSelectionHandler() override = default;

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    SmartArtShapeTreeControl* getSmartArtShapeTreeCtrl();
    VuxHitTest hitTest(const QPoint& pt);
    static VUX_HitTest convertViewHitToUilHit(const VuxHitTest& hit, VUX_ShiftState ss);

protected:
    virtual HRESULT handleMouseDown(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    // A press on a node goes on only while this answers true.
    virtual bool acceptNodePress() { return true; }

    HRESULT tryEnterLocalUil(const VuxHitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    HRESULT handleMouseMove(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    void setTextInsertion(drawing::AbstractShape* shape);
    bool isSmartartShapeHit(int x, int y);
    bool canShapeMoveByGesture(int x, int y);
    void handleArrowKeys(uint32_t key, VUX_ShiftState ss);
    void handleNodeLevelOrder(uint32_t key);
    HRESULT deleteSelectSmartArtShape();
    bool trySelectSmartartShape(bool forward);
    bool trySelectFirstSmartartShape();
    bool tryCancelSelectSmartartShape();
    void cancelSAShapeTreeSelection();
    void selectSmartHostShape();
    bool isDocumentProtected();
    bool isSmartArtLayerActive();
    bool isSmartArtShapeTreeActive();

private:
    SmartArt* _smartArt();
    int32_t _selectionKey(SmartArt* smartArt);
};

}  // namespace drawing::smartart
