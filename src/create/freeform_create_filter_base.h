// What the creation filters of curves, scribbles and freeforms share: they
// answer the gallery's commands alike, adjust the points they place alike
// and make their shape through the host's freeform builder as the drop of
// their gesture, one undo step.
#pragma once
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QVector>
#include <cstdlib>

#include "create/create_filter_base.h"
#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/connector_edit.h"
#include "host/freeform.h"
#include "host/layer.h"
#include "host/painter.h"
#include "host/shape.h"
#include "host/shape_factory.h"
#include "host/workspace.h"

template <class Record>
class ZFreeformCreateFilterBase : public ZCreateFilterBase<Record> {
public:
    // Over a workspace while armed: no handle tool may start there.
    bool HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) override {
        if (!this->_checkShareInfoValid()) return false;
        drawing::ShapeTreeControl* ctl = this->getShapeTreeControl();
        zv_comptr<IZOpWorkSpace> workspace;
        if (!ctl || FAILED(ctl->getOpWorkSpace(pt, workspace.put())) || !workspace) return false;
        QRect area;
        return SUCCEEDED(workspace->GetWorkSpaceRect(area)) && area.contains(pt.toPoint());
    }

    // Always 0x20001; the gallery commands read the armed item as group << 16 | item.
    HRESULT Get(const GUID&, uint32_t id, void*, void* out) override {
        const uint32_t cmd = id & 0xFFFF;
        if (!out || !this->_checkShareInfoValid() || (cmd != cmdid::kDynamicShape && cmd != cmdid::kGalleryItem))
            return status::kNotHandled;
        Record* record = this->_shareInfo();
        *static_cast<int32_t*>(out) =
            int32_t((uint32_t(record->getGrpIdx()) << 16) | (uint32_t(record->getItemIdx()) & 0xFFFF));
        return status::kNotHandled;
    }

    // The armed gallery item again is the tool's (with the keep-armed option
    // it locks the tool); another one passes on and re-arms it through the host.
    HRESULT OnCommand(const GUID& group, uint32_t, OLECMDEXECOPT opt, IDataPump* pump) override {
        if (!this->_checkShareInfoValid()) return status::kNotHandled;
        if (this->m_session.isOpen()) return status::S_OK_;
        if (!pump) return status::S_FALSE_;
        Record* record = this->_shareInfo();
        QVariant value(0);
        pump->GetData(&group, pumpkey::value(cmdid::kDynamicShape), 0, &value);
        const uint32_t item = value.toUInt();
        if (int32_t(item >> 16) != record->getGrpIdx() || int32_t(item & 0xFFFF) != record->getItemIdx())
            return status::kNotHandled;
        if (opt == cmdopt::kKeepArmed) record->lock();
        return status::S_OK_;
    }

    HRESULT OnTouchGesture(const tagVUX_TouchGesture& gesture) override {
        if (!this->_checkShareInfoValid()) return status::kNotHandled;
        return this->m_session.routeTouch(this, TouchReplay::Creation, gesture);
    }

    // The pen of the rubber bands.
    static QPen rubberPen() {
        QPen pen{QColor::fromRgba(0xFF000000)};
        pen.setWidth(0);
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

    // Less than 50 units from first on both axes.
    static bool isNear(const QPoint& first, const QPoint& pt) {
        return std::llabs(int64_t(pt.x()) - first.x()) < 50 && std::llabs(int64_t(pt.y()) - first.y()) < 50;
    }
    // At least 101 units from last on one axis: the next freehand sample.
    static bool isNextSample(const QPoint& last, const QPoint& pt) {
        return std::llabs(int64_t(pt.x()) - last.x()) >= 101 || std::llabs(int64_t(pt.y()) - last.y()) >= 101;
    }

protected:
    // Snapped (Alt inverts snapping to the grid); with Shift in 15-degree
    // steps from the last placed point, when there is one.
    void _adjustPoint(VUX_ShiftState ss, QPoint& pt, const QVector<QPoint>& placed) {
        this->m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
        this->m_snapTool.AdjustPoint(pt, nullptr, nullptr, 0);
        if ((ss & shift::kShift) && !placed.isEmpty()) pt = constrainLineAngle(placed.last(), pt);
    }

    // Readies the layer's shape factory for the shape to come.
    void _prepareInsert() {
        drawing::ShapeTreeControl* ctl = this->getShapeTreeControl();
        zv_comptr<IUnknown> layerShape;
        zv_comptr<IZShapeFactory> factory;
        if (ctl && SUCCEEDED(ctl->getLayerShape(layerShape.put())) && layerShape &&
            SUCCEEDED(layerShape->QueryInterface(iids::IZShapeFactory, factory.putVoid())) && factory)
            factory->PrepareConnectorInsert();
    }

    // The overlay painter's drawing rectangle holds pt; without one nothing
    // does. A rectangle the host fails to give holds the point: the press
    // goes on drawing rather than end the shape early from a failed read.
    bool _inDrawingArea(const QPoint& pt) {
        drawing::ShapeTreeControl* ctl = this->getShapeTreeControl();
        if (!ctl) return false;
        QRect area;
        const HRESULT hr = ctl->getOverlayDrawingRect(area);
        if (hr == status::kNotImpl) return false;
        return FAILED(hr) || area.contains(pt);
    }

    // The drop that ends the drawing from a press, a key or the host's
    // notice (a release is the driver's own drop): the shape is written as
    // the drop's answer, its step ended by the driver, and what follows is
    // the filter's gestureDropped.
    HRESULT _dropFreeform() {
        return this->m_session.dropBy(ZGestureDriver::kOwnDrop, this->m_session.modifiers(), this->m_session.cur());
    }

    // The drop's write: the freeform of points (layer units) where the
    // segment ending at point i is of type types[i - 1], made and selected
    // in one step under caption. A failure is the drop's: the driver ends
    // the step without commit, and nothing is kept.
    GestureDrop _makeFreeform(const ZDgTransCaption& caption, const QVector<QPoint>& points,
                              const QVector<int32_t>& types, int32_t endMode) {
        m_previousRange.reset();
        m_madeFreeform.reset();
        Record* record = this->_shareInfo();
        drawing::ShapeTreeControl* ctl = this->getShapeTreeControl();
        if (!record || !ctl || !this->m_session.isOpen()) return GestureDrop::failed(status::kFail);
        if (points.size() < 2 || types.size() != points.size() - 1) return GestureDrop::failed(status::kInvalidArg);

        zv_comptr<oldapi::VuxShapeRange> previous;
        {
            zv_comptr<IZSelection> selection;
            if (SUCCEEDED(ctl->getSelection(selection.put())) && selection) selection->get_ShapeRange(previous.put());
        }
        zv_comptr<IUnknown> layerShape;
        HRESULT hr = ctl->getLayerShape(layerShape.put());
        if (FAILED(hr)) return GestureDrop::failed(hr);
        zv_comptr<IVuxLayerShapes> shapes;
        if (!layerShape || FAILED(layerShape->QueryInterface(iids::IVuxLayerShapes, shapes.putVoid())) || !shapes)
            return GestureDrop::failed(status::kNoInterface);
        hr = this->m_session.openStep(caption, VuxCommitTrans_Normal);
        if (FAILED(hr)) return GestureDrop::failed(hr);

        zv_comptr<IVuxFreeformBuilder> builder;
        hr = shapes->StartFreeform(_toPoints(points[0].x()), _toPoints(points[0].y()), freeform::kAuto, builder.put());
        if (FAILED(hr)) return GestureDrop::failed(hr);
        if (!builder) return GestureDrop::failed(status::kFail);
        for (int i = 1; i < points.size(); ++i) {
            hr = builder->AddNodes(types[i - 1], freeform::kAuto, _toPoints(points[i].x()), _toPoints(points[i].y()),
                                   0, 0, 0, 0);
            if (FAILED(hr)) return GestureDrop::failed(hr);
        }
        zv_comptr<IZFreeformConvert> convert;
        if (FAILED(builder->QueryInterface(iids::IZFreeformConvert, convert.putVoid())) || !convert)
            return GestureDrop::failed(status::kNoInterface);
        zv_comptr<oldapi::VuxShape> shape;
        hr = convert->ConvertToShape(record->getGrpIdx(), record->getItemIdx(), record->getPopupShape(), endMode,
                                     shape.put());
        if (FAILED(hr)) return GestureDrop::failed(hr);
        if (!shape) return GestureDrop::failed(status::kFail);
        zv_comptr<IVuxShapeEx> ex;
        if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex)
            return GestureDrop::failed(status::kNoInterface);
        IZOpWorkSpace* workspace = this->m_session.workspace();
        hr = workspace ? workspace->SelectShape(shape.get(), oldapi::kVuxTrue) : shape->Select(oldapi::kVuxTrue);
        if (FAILED(hr)) return GestureDrop::failed(hr);
        m_previousRange = std::move(previous);
        m_madeFreeform = std::move(ex);
        return GestureDrop::changedBy();
    }

    // Once the drop's step is ended (settled: what ending it answered): a
    // freeform that was written gives the gesture's captures back at once;
    // one that stands has its handles repainted and its insertion recorded.
    void _afterFreeform(HRESULT settled) {
        zv_comptr<oldapi::VuxShapeRange> previous = std::move(m_previousRange);
        zv_comptr<IVuxShapeEx> made = std::move(m_madeFreeform);
        if (!made) return;
        this->m_session.conclude();
        // A refused commit took the shape back: nothing was made.
        if (FAILED(settled)) return;
        this->_repaintMade(previous.get(), made.get());
        this->recordInsertEvent();
    }

private:
    // Layer units to points; the builder's unscaled coordinate passes as it is.
    static float _toPoints(int32_t v) { return v == freeform::kUnscaled ? float(v) : float(v / 20.0); }

    // Between the drop's write and its gestureDropped.
    zv_comptr<oldapi::VuxShapeRange> m_previousRange;
    zv_comptr<IVuxShapeEx> m_madeFreeform;
};
