/*
 * Turns a finished handle drag on SmartArt nodes into values in their property sets. applyResize
 * opens one step, sends the records after the first through canResize and works out each node's
 * new frame. applyNodeResize compares that frame with the node's present rectangle and writes
 * flips, a mirrored angle and two scales. The step has to be open and mutableDataModel called
 * before the first property is written, and nodeToolDrop ends the drop.
 */
#include "smartart/smartart_shape_resize.h"

#include <QRect>
#include <cmath>

#include "frame/shape_helpers.h"
#include "host/layer_units.h"
#include "host/visual.h"
#include "host/shape.h"
#include "host/smartart_shape.h"
#include "smartart/smart_art_node_helpers.h"

namespace drawing::smartart {

namespace {

// Property sets hold integers: a scale of 100000 is full size, and an angle counts 60000 to the
// degree, so 45 degrees is 2700000.
constexpr double kScaleUnit = 100000.0;
constexpr double kAngleUnit = 60000.0;
// The name the arrow layout gives the node between its arrows.
const char kDividerName[] = "divider";

// A flip that was never stored counts as 0, so the first toggle writes 1 and the next writes 0
// rather than removing the value.
void toggleFlip(PropertySet* props, NodeCust which) {
    props->setCust(which, props->hasCust(which) && props->cust(which) != 0 ? 0 : 1);
}

// A shape without a presentation node, core shape or graphic is simply no divider, so callers need
// no checks of their own.
bool isArrowDivider(IUnknown* shape) {
    Node* node = getNodePresNode(shape);
    drawing::AbstractShape* core = getCoreShape(shape);
    SmartArt* smartArt = core ? SmartArtShape::getSmartArt(core) : nullptr;
    return node && smartArt && smartArt->isSpecificSmartArt(kLayoutArrow3) &&
           node->getPresName() == QLatin1String(kDividerName);
}

}  // namespace

bool ZSmartartShapeResize::isCentreResize(VUX_ShiftState) { return true; }

GestureDrop ZSmartartShapeResize::applyResize(VUX_ShiftState ss, const QPoint& pt) {
    auto* ctl = dynamic_cast<SmartArtShapeTreeControl*>(getShapeTreeControl());
    if (!ctl || isNodeEditBlocked(getLayerDocument(ctl))) return GestureDrop::failed(status::kFail);
    snapTool().SetOverridingSetting((ss & shift::kAlt) != 0);
    SmartArt* smartArt = ctl->getSmartArt();
    if (!smartArt) return GestureDrop::failed(status::kFail);
    // Held until the function returns, so it covers the property writes and the closing
    // nodeToolDrop call.
    SmartArtLocalUilLock lock(smartArt);
    const HRESULT opened = m_session.openStep(
        ZDgTransCaption::tr("vux_dguil", "DgUil_ResizeObject", "Resize Object"), VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    smartArt->mutableDataModel();
    const QSizeF anchor = smartArt->getAnchorSize();
    const std::vector<ResizeShapeRecord>& all = records();
    AbstractContext* ctx = ctl->getContext();
    // What the band showed; a drop the band never drew scales by the drop point.
    ResizeScale shown = scale();
    // Both directions at 0 mean no scale was worked out. The two points are mapped by the host
    // transform before they are subtracted, so the distance is in mapped coordinates.
    if (shown.dirX == 0 && shown.dirY == 0 && !all.empty() && all.front().visual)
        calcResizeScale(all.front(), hitHandle(),
                        mapPointBySmartArtHostTransform(ctl, pt) - mapPointBySmartArtHostTransform(ctl, startPoint()),
                        shown);
    bool passed = false;
    // Record 0 is the reference that handles and sizes are worked out against, so nodes start at
    // 1. With no further record, passed stays false.
    for (size_t i = 1; i < all.size(); ++i) {
        const ResizeShapeRecord& r = all[i];
        if (!canResize(r.shape.get())) continue;
        passed = true;
        drawing::ShapeVisual* visual = getShapeVisual(r.shape.get(), ctx);
        if (!visual) continue;
        oldapi::VuxTriState locked = oldapi::kVuxFalse;
        r.shape->get_LockAspectRatio(locked);
        const bool keep = (ss & shift::kShift) || locked == oldapi::kVuxTrue;
        // The grabbed handle is given in terms of the first record; each node needs its own code
        // before its size and frame are computed.
        const int handle = mapResizeHandleCode(r, hitHandle(), all.front());
        const QPoint size = calcShapeSize(r, all.front(), shown, handle);
        applyNodeResize(this, r.shape.get(), calcResizedShapeFrame(r, size, handle, isCentreResize(ss), keep),
                        visual->boundingRect(), anchor);
    }
    return nodeToolDrop(smartArt, passed);
}

// The base tool's verdict is only an input here: nodeTakesManualEdit decides from it and the
// presentation node.
bool ZSmartartShapeResize::canResize(oldapi::VuxShape* shape) {
    return shape && nodeTakesManualEdit(getNodePresNode(shape), ZShapeResize::canResize(shape));
}

void mirrorNodeAngle(ZSmartartShapeResize*, PropertySet* props) {
    if (!props || !props->hasCust(NodeCust::Ang)) return;
    // fmod keeps the sign, so a negative angle is lifted into [0, 360) first: -30 becomes 330 and
    // is stored as 30 degrees, 1800000.
    double a = std::fmod(double(props->cust(NodeCust::Ang)) / kAngleUnit, 360.0);
    if (a < 0) a += 360.0;
    props->setCust(NodeCust::Ang, int64_t((360.0 - a) * kAngleUnit));
}

void applyNodeResize(ZSmartartShapeResize* tool, oldapi::VuxShape* shape, const ResizeResult& record,
                     const QRectF& rect, const QSizeF& anchorSize) {
    PropertySet* props = getNodePropertySet(shape);
    if (!props) return;
    if (record.flags & rubberflag::kFlipH) {
        toggleFlip(props, NodeCust::FlipHor);
        mirrorNodeAngle(tool, props);
    }
    // With both flips set the angle is mirrored twice and ends where it began: 30, 330, 30.
    if (record.flags & rubberflag::kFlipV) {
        toggleFlip(props, NodeCust::FlipVert);
        mirrorNodeAngle(tool, props);
    }
    // Flips are stored even when the size did not change; this flag guards the scales only.
    if (!(record.flags & rubberflag::kFrame)) return;
    // Old and new rectangles go through the same swap, so width is compared with width and height
    // with height.
    const QRect old = layerunit::rect(swapRectForNodeAngle(shape, rect));
    const QRect drawn = layerunit::rect(swapRectForNodeAngle(shape, QRectF(record.frame)));
    const int newWidth = std::min(drawn.width(), int(anchorSize.width()));
    const int newHeight = std::min(drawn.height(), int(anchorSize.height()));
    // An axis of no size has no ratio to scale by: its scale stays.
    if (newWidth != old.width() && old.width() != 0) {
        // The ratio multiplies the scale already stored: 200 wide dragged to 300 gives 1.5, so
        // 80000 becomes 120000, and a node without a scale gets 150000. An arrow divider is held
        // to 100000 in width; its height has no such cap.
        const double ratio = double(newWidth) / double(old.width());
        double x = ratio * (props->hasCust(NodeCust::ScaleX) ? double(props->cust(NodeCust::ScaleX)) : kScaleUnit);
        if (x > kScaleUnit && isArrowDivider(shape)) x = kScaleUnit;
        props->setCust(NodeCust::ScaleX, int64_t(std::floor(x)));
    }
    if (newHeight != old.height() && old.height() != 0) {
        const double ratio = double(newHeight) / double(old.height());
        // Rounded down like the width: a height of 300 dragged to 100 with no stored scale gives
        // 33333.
        props->setCust(NodeCust::ScaleY, props->hasCust(NodeCust::ScaleY)
                                             ? int64_t(std::floor(double(props->cust(NodeCust::ScaleY)) * ratio))
                                             : int64_t(std::floor(ratio * kScaleUnit)));
    }
}

}  // namespace drawing::smartart
