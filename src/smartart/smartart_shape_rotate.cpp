/*
 * Stores a rotation drag on SmartArt nodes as an angle in each node's property set. applyRotation
 * walks the selected range beside the drag's records, lets canRotate filter the shapes and hands
 * each record's angle to applyNodeRotate, which keeps only the part that differs from the layout
 * angle. The step is opened before the first angle is written.
 */
#include "smartart/smartart_shape_rotate.h"

#include <cmath>

#include "frame/shape_helpers.h"
#include "host/shape.h"
#include "host/smartart_shape.h"
#include "smartart/smart_art_node_helpers.h"

namespace drawing::smartart {

namespace {

constexpr double kAngleUnit = 60000.0;

// A flip that was never stored reads the same as one stored as 0.
bool flipSet(PropertySet* props, NodeCust which) { return props->hasCust(which) && props->cust(which) != 0; }

}  // namespace

GestureDrop ZSmartartShapeRotate::applyRotation(VUX_ShiftState, int, int) {
    zv_comptr<oldapi::VuxShapeRange> range = zv_comptr<oldapi::VuxShapeRange>::adopt(selectedRange());
    auto* ctl = dynamic_cast<SmartArtShapeTreeControl*>(getShapeTreeControl());
    if (!range || !ctl || isNodeEditBlocked(getLayerDocument(ctl))) return GestureDrop::failed(status::kFail);
    int32_t count = 0;
    const HRESULT counted = range->get_Count(count);
    SmartArt* smartArt = ctl->getSmartArt();
    if (FAILED(counted) || !smartArt) return GestureDrop::failed(FAILED(counted) ? counted : status::kFail);
    SmartArtLocalUilLock lock(smartArt);
    const HRESULT opened = m_session.openStep(
        ZDgTransCaption::tr("vux_dguil", "DgUil_RotateObject", "Rotate Object"), VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    smartArt->mutableDataModel();
    bool passed = false;
    // Range items count from 1 and records from 0, so item i belongs to record i - 1; the loop
    // ends with the shorter of the two.
    for (int32_t i = 1; i <= count && size_t(i) <= m_records.size(); ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        const HRESULT got = range->Item(i, shape.put());
        if (FAILED(got)) return GestureDrop::failed(got);
        if (!shape || !canRotate(getCoreShape(shape.get()))) continue;
        passed = true;
        // Nothing was shown: the angle stays what it is.
        if (m_recordsFilled) applyNodeRotate(this, shape.get(), m_records[size_t(i - 1)].angle);
    }
    return nodeToolDrop(smartArt, passed);
}

bool ZSmartartShapeRotate::canRotate(drawing::AbstractShape* shape) {
    return shape && nodeTakesManualEdit(presNodeOfShape(shape), ZShapeRotate::canRotate(shape));
}

void applyNodeRotate(ZSmartartShapeRotate*, oldapi::VuxShape* shape, double degrees) {
    PropertySet* props = getNodePropertySet(shape);
    if (!props) return;
    // For 30 degrees with one flip and a layout angle of 90, -30 - 90 gives -120. fmod keeps the
    // sign, so 360 is added and 240 degrees is stored as 14400000.
    double a = flipSet(props, NodeCust::FlipHor) == flipSet(props, NodeCust::FlipVert) ? degrees : -degrees;
    if (Node* node = getNodePresNode(shape)) a -= node->getLayoutAngle();
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    props->setCust(NodeCust::Ang, int64_t(a * kAngleUnit));
}

}  // namespace drawing::smartart
