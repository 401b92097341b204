// The keyboard edits of the selected nodes of a SmartArt shape-tree layer:
// the arrow keys move, resize (Shift) or rotate (Alt) every selected node by
// a fixed step (Ctrl: a fine one), each key press one undo step, stored as
// the node tools store a drag.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <functional>

#include "host/export_macro.h"
#include "host/shape.h"
#include "host/smartart_layers.h"

namespace drawing::smartart {

class DGUIL_EXPORT ZSmartArtShapeOperateHelper : public IZSmartArtShapeOperateHelper {
public:
    explicit ZSmartArtShapeOperateHelper(SmartArtShapeTreeControl* control) : m_control(control) {}
    ZSmartArtShapeOperateHelper(const ZSmartArtShapeOperateHelper&) = default;
    ~ZSmartArtShapeOperateHelper() override = default;

    // True when a selected node changed.
    bool resizeNodes(uint32_t key, VUX_ShiftState ss) override;
    bool moveNodes(uint32_t key, VUX_ShiftState ss) override;
    bool rotateNodes(uint32_t key, VUX_ShiftState ss) override;

    SmartArtShapeTreeControl* control() const { return m_control; }

protected:
    // One step of the key: a device pixel in layer units through the
    // layer's converter, else 15 units.
    QPoint calcMoveOffsetPixel(uint32_t key);
    QPointF calcResizeScale(uint32_t key);
    int calcRotateAngle(uint32_t key, VUX_ShiftState ss);
    bool runMoveOperate(const QPoint& offset);
    bool runResizeOperate(const QPointF& scale, const QSizeF& anchorSize, uint32_t key, VUX_ShiftState ss);
    bool runRotateOperate(int degrees);
    // op runs on every selected node that passes filter; true when one passed.
    bool runNodesOperate(const std::function<bool(oldapi::VuxShape*)>& filter,
                         const std::function<bool(oldapi::VuxShape*)>& op);

private:
    // The key's edit in one step captioned (key, english), laid out again
    // when a node passed; false without the graphic.
    bool _inStep(const char* captionKey, const char* english, const std::function<bool(SmartArt*)>& run);

    SmartArtShapeTreeControl* m_control;  // not owned
};

}  // namespace drawing::smartart
