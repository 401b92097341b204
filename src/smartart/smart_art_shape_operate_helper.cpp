/*
 * Turns an arrow key into a move, resize or rotation of the selected nodes. A public call checks
 * the key, and _inStep then opens one transaction around the whole edit. Inside it a calc method
 * gives the step, a run method makes the matching node tool, and runNodesOperate puts each
 * selected node through the tool's test before applying the change. The outcome travels back up as
 * a bool: true commits the step and lays the graphic out again, false ends it uncommitted. The run
 * methods need a non-null m_control, which _inStep has checked by then.
 */
#include "smartart/smart_art_shape_operate_helper.h"

#include <QRect>

#include "frame/dg_trans_guard.h"
#include "frame/shape_helpers.h"
#include "host/com.h"
#include "host/layer_units.h"
#include "host/visual.h"
#include "smartart/smartart_shape_move.h"
#include "smartart/smartart_shape_resize.h"
#include "smartart/smartart_shape_rotate.h"

namespace drawing::smartart {

namespace {

constexpr int kMoveStep = 15;
// The two factors are reciprocal, so opposite keys cancel out: 100 grows to 110 and shrinks back
// to 100.
constexpr double kGrow = 1.1;
constexpr double kShrink = 0.9090909090909091;  // 1 / 1.1
constexpr int kRotateStep = 15;
constexpr int kFineRotateStep = 1;
// The converter's mode from layer units into device pixels.
constexpr int32_t kToDevice = 2;

// Relies on the four arrow codes being consecutive, running left, up, right, down.
bool isArrow(uint32_t key) { return key >= vk::kLeft && key <= vk::kDown; }

template <class Tool>
zv_comptr<Tool> makeTool() {
    zbase::ZComObject<Tool, zbase::ZMultiThreadModel>* made = nullptr;
    // A failed creation gives an empty pointer, which the run methods answer with false, so the
    // step is not committed.
    if (FAILED((zbase::ZComObject<Tool, zbase::ZMultiThreadModel>::CreateInstance(&made))) || !made)
        return zv_comptr<Tool>();
    return zv_comptr<Tool>::adopt(made);
}

}  // namespace

QPoint ZSmartArtShapeOperateHelper::calcMoveOffsetPixel(uint32_t key) {
    int w = kMoveStep, h = kMoveStep;
    if (IZSmartArtCoordConverter* converter = m_control ? m_control->getCoordConverter() : nullptr) {
        // QRect counts both corner pixels: before the conversion this one has a width() of 2
        // although its corners are 1 apart.
        QRect unit(QPoint(0, 0), QPoint(1, 1));
        converter->convert(unit, kToDevice);
        // The corners' distance, not the inclusive size.
        w = unit.right() - unit.left();
        h = unit.bottom() - unit.top();
    }
    switch (key) {
    case vk::kLeft: return QPoint(-w, 0);
    case vk::kUp: return QPoint(0, -h);
    case vk::kRight: return QPoint(w, 0);
    case vk::kDown: return QPoint(0, h);
    default: return QPoint();
    }
}

// Right and up enlarge, left and down reduce, and each key leaves the other dimension at factor
// 1.0.
QPointF ZSmartArtShapeOperateHelper::calcResizeScale(uint32_t key) {
    switch (key) {
    case vk::kLeft: return QPointF(kShrink, 1.0);
    case vk::kUp: return QPointF(1.0, kGrow);
    case vk::kRight: return QPointF(kGrow, 1.0);
    case vk::kDown: return QPointF(1.0, kShrink);
    default: return QPointF(1.0, 1.0);
    }
}

int ZSmartArtShapeOperateHelper::calcRotateAngle(uint32_t key, VUX_ShiftState ss) {
    const int step = (ss & shift::kCtrl) ? kFineRotateStep : kRotateStep;
    return key == vk::kLeft ? -step : key == vk::kRight ? step : 0;
}

bool ZSmartArtShapeOperateHelper::runNodesOperate(const std::function<bool(oldapi::VuxShape*)>& filter,
                                                  const std::function<bool(oldapi::VuxShape*)>& op) {
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!m_control || FAILED(m_control->getSelectedShapeRange(range.put())) || !range) return false;
    int32_t count = 0;
    if (FAILED(range->get_Count(count)) || count < 1) return false;
    bool passed = false;
    // The range counts from 1, so the last index is count itself. An item that can't be fetched is
    // skipped and the remaining nodes are still edited.
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> item;
        if (FAILED(range->Item(i, item.put())) || !item) continue;
        if (!filter(item.get())) continue;
        // The answer hangs on the filter alone: op's result is not read, so one node that passes
        // is enough to have the step committed.
        passed = true;
        op(item.get());
    }
    return passed;
}

bool ZSmartArtShapeOperateHelper::runMoveOperate(const QPoint& offset) {
    zv_comptr<ZSmartartShapeMove> tool = makeTool<ZSmartartShapeMove>();
    if (!tool) return false;
    AbstractContext* ctx = m_control->getContext();
    return runNodesOperate([&](oldapi::VuxShape* s) { return tool->canMove(s); },
                           [&](oldapi::VuxShape* s) {
                               drawing::ShapeVisual* visual = getShapeVisual(s, ctx);
                               if (!visual) return false;
                               applyNodeMove(tool.get(), s, visual->boundingRect(), offset.x(), offset.y());
                               return true;
                           });
}

bool ZSmartArtShapeOperateHelper::runResizeOperate(const QPointF& scale, const QSizeF& anchorSize, uint32_t key,
                                                   VUX_ShiftState ss) {
    zv_comptr<ZSmartartShapeResize> tool = makeTool<ZSmartartShapeResize>();
    if (!tool) return false;
    AbstractContext* ctx = m_control->getContext();
    return runNodesOperate([&](oldapi::VuxShape* s) { return tool->canResize(s); },
                           [&](oldapi::VuxShape* s) {
                               drawing::ShapeVisual* visual = getShapeVisual(s, ctx);
                               if (!visual) return false;
                               const QRectF r = visual->boundingRect();
                               QSizeF size(r.width() * scale.x(), r.height() * scale.y());
                               // Ctrl replaces the scaled size with a fixed change of two move
                               // steps. The offset is signed by direction, and y is subtracted
                               // because up is negative yet enlarges. With the 15-unit fallback, a
                               // width of 100 becomes 130 for right and 70 for left, and a height
                               // of 100 becomes 130 for up.
                               if (ss & shift::kCtrl) {
                                   const QPoint o = calcMoveOffsetPixel(key);
                                   size = QSizeF(r.width() + 2 * o.x(), r.height() - 2 * o.y());
                               }
                               ResizeResult record;
                               record.flags = rubberflag::kFrame;
                               // The new frame starts at (0, 0) and carries just the size; the
                               // node's old bounds go to applyNodeResize separately as r.
                               record.frame = layerunit::rect(QRectF(QPointF(0, 0), size));
                               applyNodeResize(tool.get(), s, record, r, anchorSize);
                               return true;
                           });
}

bool ZSmartArtShapeOperateHelper::runRotateOperate(int degrees) {
    zv_comptr<ZSmartartShapeRotate> tool = makeTool<ZSmartartShapeRotate>();
    if (!tool) return false;
    AbstractContext* ctx = m_control->getContext();
    return runNodesOperate([&](oldapi::VuxShape* s) { return tool->canRotate(getCoreShape(s)); },
                           [&](oldapi::VuxShape* s) {
                               drawing::ShapeVisual* visual = getShapeVisual(s, ctx);
                               if (!visual) return false;
                               // The tool gets the resulting angle, not the turn: a node at 30
                               // degrees with a step of -15 is passed 15.
                               applyNodeRotate(tool.get(), s, visual->rotation() + degrees);
                               return true;
                           });
}

bool ZSmartArtShapeOperateHelper::_inStep(const char* captionKey, const char* english,
                                          const std::function<bool(SmartArt*)>& run) {
    SmartArt* smartArt = m_control ? m_control->getSmartArt() : nullptr;
    if (!smartArt) return false;
    ZDgTransGuard guard(m_control, ZDgTransCaption::tr("vux_dguil", captionKey, english));
    if (!guard.isOpen()) return false;
    // Called for its effect alone, inside the open transaction and ahead of the first edit; keep
    // that order.
    smartArt->mutableDataModel();
    const bool changed = run(smartArt);
    if (changed) {
        guard.setCommit();
        // Layout runs before guard.end(), while the transaction is still open, so what it changes
        // falls within the same step as the edit.
        smartArt->layout();
    }
    guard.end();
    return changed;
}

bool ZSmartArtShapeOperateHelper::moveNodes(uint32_t key, VUX_ShiftState) {
    if (!isArrow(key)) return false;
    return _inStep("DgUil_MoveObject", "Move Object",
                   [&](SmartArt*) { return runMoveOperate(calcMoveOffsetPixel(key)); });
}

bool ZSmartArtShapeOperateHelper::resizeNodes(uint32_t key, VUX_ShiftState ss) {
    if (!isArrow(key)) return false;
    return _inStep("DgUil_ResizeObject", "Resize Object", [&](SmartArt* smartArt) {
        return runResizeOperate(calcResizeScale(key), smartArt->getAnchorSize(), key, ss);
    });
}

bool ZSmartArtShapeOperateHelper::rotateNodes(uint32_t key, VUX_ShiftState ss) {
    if (key != vk::kLeft && key != vk::kRight) return false;
    return _inStep("DgUil_RotateObject", "Rotate Object",
                   [&](SmartArt*) { return runRotateOperate(calcRotateAngle(key, ss)); });
}

}  // namespace drawing::smartart
