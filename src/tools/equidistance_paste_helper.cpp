/*
 * Duplicates the selected shapes in one undoable step and sets each new set of copies off from the
 * last by the same distance. paste gathers the selection, copies it container by container through
 * transfer data, and has _moveShapes shift each run of copies by the offset from _calcOffset. That
 * offset is a fixed first step while m_left is set, and afterwards the distance between the
 * container's recorded position and the present one, so a copy dragged by hand sets a new spacing.
 * m_lastPasted and m_recorded carry this state from one paste to the next, and a changed selection
 * ends the series through leave().
 */
#include "tools/equidistance_paste_helper.h"

#include <QMimeData>
#include <QSet>
#include <memory>
#include <optional>

#include "frame/dg_trans_guard.h"
#include "frame/shape_helpers.h"
#include "host/connector_route.h"
#include "host/layer.h"
#include "host/layer_units.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/snap.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "host/zrt.h"
#include "tools/shape_change_recorder.h"

namespace drawing {

namespace {

using ShapeList = std::vector<zv_comptr<oldapi::VuxShape>>;

constexpr int32_t kMoveAdjustKind = 1;
constexpr char kShapeClass[] = "oldapi::VuxShape";
// Twips per inch and the view's dots per inch when the host tells none.
constexpr double kTwipsPerInch = 1440.0, kDefaultDpi = 96.0, kMinDpi = 1.0, kScrollSpacePx = 22.0;

// Bounds in layer coordinates. A shape without a visual gives a null rect, which leaves a union
// made with |= unchanged.
QRect visualBounds(ShapeTreeControl* control, oldapi::VuxShape* shape) {
    ShapeVisual* visual = getShapeVisual(shape, control ? control->getContext() : nullptr);
    if (!visual) return QRect();
    return layerunit::rect(visual->transform(transformkind::kToLayer).mapRect(visual->boundingRect()));
}

// The container both splits a selection into runs and keys m_recorded, so null here later makes
// _calcOffset fail.
GroupShape* containerOf(oldapi::VuxShape* shape) {
    const AbstractShape* core = getCoreShape(shape);
    return core ? core->GetShapeContainer() : nullptr;
}

// -1 stands for no shape, and _moveShapes tests for it before looking an id up.
int32_t shapeId(oldapi::VuxShape* shape) {
    int32_t id = -1;
    if (shape) shape->get_ID(id);
    return id;
}

// A zoom of 150 percent gives 1.5; a missing view or a zoom of zero or less gives 1.0.
double viewScale(ShapeTreeControl* control) {
    IZView* view = control ? control->getView() : nullptr;
    const int32_t zoom = view ? view->getZoomPercent() : 0;
    return zoom > 0 ? zoom / 100.0 : 1.0;
}

}  // namespace

// Compares core shapes as sets, so the order of the selection does not matter. An empty
// m_lastPasted counts as a different selection.
void ZEquidistancePasteHelper::checkSelectedSame(const std::vector<oldapi::VuxShape*>& selected) {
    if (m_lastPasted.empty() || m_lastPasted.size() != selected.size()) {
        leave();
        return;
    }
    std::set<AbstractShape*> now;
    for (oldapi::VuxShape* shape : selected) now.insert(getCoreShape(shape));
    if (now != m_lastPasted) leave();
}

// The control must not be null; paste checks it first. An empty list stands for both no selection
// and a failed query.
ShapeList ZEquidistancePasteHelper::_selectedShapes(ShapeTreeControl* control) {
    ShapeList out;
    zv_comptr<IZOpWorkSpace> ws;
    control->getOpWorkSpace(QPointF(0, 0), ws.put());
    zv_comptr<oldapi::VuxShapeRange> range;
    if (!ws || FAILED(ws->GetSelectedShapeRange(range.put())) || !range) return out;
    zv_comptr<IZSelection> selection;
    control->getSelection(selection.put());
    oldapi::VuxTriState hasChild = oldapi::kVuxFalse;
    if (selection) selection->get_HasChildShapeRange(hasChild);
    std::map<int32_t, oldapi::VuxShape*> ordered;
    // The map hands the shapes back in ascending key order, whatever order they were selected in.
    // Its raw pointers are wrapped in counted references before the range is released.
    SortShapeByIdex(range.get(), ordered, hasChild != oldapi::kVuxFalse);
    for (const auto& entry : ordered)
        if (entry.second) out.push_back(zv_comptr<oldapi::VuxShape>(entry.second));
    return out;
}

HRESULT ZEquidistancePasteHelper::paste(ShapeTreeControl* control) {
    if (!control) return status::kInvalidArg;
    const ShapeList selected = _selectedShapes(control);
    if (selected.empty()) return status::kFail;
    // checkSelectedSame may call leave(), so m_left is tested again below rather than remembered.
    if (!m_left) {
        std::vector<oldapi::VuxShape*> raw;
        for (const auto& shape : selected) raw.push_back(shape.get());
        checkSelectedSame(raw);
    }
    // A new series must not find positions from an older one: a later paste would measure its
    // offset from them.
    if (m_left) m_recorded.clear();

    GroupShape* root = control->getRootGroup();
    if (!root) return status::kFail;
    zv_comptr<IVuxShapeList> list;
    HRESULT hr = root->createShapeList(list.put());
    if (FAILED(hr) || !list) return FAILED(hr) ? hr : status::kFail;

    // The step is opened only after the checks above, so a call that fails them opens none.
    ZDgTransGuard guard(control, ZDgTransCaption::tr("vux_dguil", "Duplicate", "DgUil_PasteEquidistance"),
                        VuxCommitTrans_Normal);
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    zv_comptr<IZSelection> selection;
    control->getSelection(selection.put());
    if (!selection) return status::kFail;

    // Cleared before the first copy is made: a return before the copies are selected leaves the
    // set empty, and the next comparison then ends the series.
    m_lastPasted.clear();
    ShapeList copies;
    // Runs of shapes that share a container are copied together.
    for (size_t first = 0; first < selected.size();) {
        // Only neighbours in the sorted list are joined: containers A, A, B give the runs 0 to 1
        // and 2 to 2.
        GroupShape* container = containerOf(selected[first].get());
        size_t last = first + 1;
        while (last < selected.size() && containerOf(selected[last].get()) == container) ++last;

        // One list serves every run, so the shapes of the previous run have to go first.
        list->Clear();
        QRect bound;
        for (size_t i = first; i < last; ++i) {
            list->Add(selected[i].get());
            bound |= visualBounds(control, selected[i].get());
        }
        std::unique_ptr<QMimeData> data;
        hr = getListTransferData(list.get(), selection.get(), &data);
        if (FAILED(hr)) return hr;
        // The copies go where their sources stand, which the offset rule assumes.
        QPoint at = bound.topLeft();
        zv_comptr<oldapi::VuxShapeRange> inserted;
        hr = control->insertData(data.get(), container, at, inserted.put());
        if (FAILED(hr) || !inserted) return FAILED(hr) ? hr : status::kFail;

        int32_t count = 0;
        inserted->get_Count(count);
        ShapeList run;
        // The range counts from 1, so the last item is count itself.
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> copy;
            if (SUCCEEDED(inserted->Item(i, copy.put())) && copy) run.push_back(copy);
        }
        // Copies the host's placement check keeps stay where the host put
        // them; a move the host fails leaves no step with copies on their
        // sources.
        if (!run.empty() && FAILED(hr = _moveShapes(control, run))) return hr;
        copies.insert(copies.end(), run.begin(), run.end());
        first = last;
    }

    // The sources, and the copies _moveShapes selected, are dropped here. The copies are then
    // selected afresh, so the next paste starts from them and checkSelectedSame can recognise
    // them.
    control->clearSelection();
    zv_comptr<IZOpWorkSpace> ws;
    control->getOpWorkSpace(QPointF(0, 0), ws.put());
    for (const auto& copy : copies) {
        if (ws) ws->SelectShape(copy.get(), oldapi::kVuxFalse);
        // The core pointers serve only for comparison; nothing here reads through them later.
        if (AbstractShape* core = getCoreShape(copy.get())) m_lastPasted.insert(core);
    }
    // Must come before end(). The early returns above leave the guard without it.
    guard.setCommit();
    hr = guard.end();
    if (FAILED(hr)) return hr;
    // Reached only once the step has ended well, so a failed paste does not start a series.
    enter();
    return status::S_OK_;
}

// Finds the offset for a run whose first copy still stands on its source at pt. Say the first
// paste records x 1000 and the user drags the copy to 1500: the next paste gets pt 1500, offset
// 500, and its copy lands at 2000. The paste after that measures from 1500 and again gets 500.
HRESULT ZEquidistancePasteHelper::_calcOffset(GroupShape* container, const QPoint& pt, QPoint* offset) {
    if (m_left) {
        *offset = QPoint(kFirstOffset, kFirstOffset);
    } else {
        // A container that took no copies earlier in the series has no position to measure from,
        // so the paste fails.
        const auto it = m_recorded.find(container);
        if (it == m_recorded.end()) return status::kFail;
        *offset = QPoint(layerunit::clampOffset(int64_t(pt.x()) - it->second.x()),
                         layerunit::clampOffset(int64_t(pt.y()) - it->second.y()));
    }
    if (!container) return status::kFail;
    // The position before the move is kept, so the next difference covers the whole distance to
    // the new copy, including any drag by hand.
    m_recorded[container] = pt;
    return status::S_OK_;
}

// Moves one run of copies that share a container. The list must not be empty. The offset is worked
// out once, from the first shape, so the copies keep their arrangement among themselves.
HRESULT ZEquidistancePasteHelper::_moveShapes(ShapeTreeControl* control, const ShapeList& shapes) {
    oldapi::VuxShape* firstShape = shapes.front().get();
    GroupShape* container = containerOf(firstShape);
    const QPoint at = visualBounds(control, firstShape).topLeft();
    QPoint offset;
    HRESULT hr = _calcOffset(container, at, &offset);
    if (FAILED(hr)) return hr;

    zv_comptr<IZOpWorkSpace> ws;
    control->getOpWorkSpace(QPointF(at), ws.put());
    zv_comptr<IVuxGuideLine> guides;
    if (IVuxSnapGrid* grid = control->getSnapGrid()) grid->GetGuideLine(0, guides.put());
    // All ids are collected before the loop, because a connector may come ahead of the shapes it
    // joins.
    QSet<int32_t> runIds;
    for (const auto& shape : shapes) runIds.insert(shapeId(shape.get()));
    const double scale = viewScale(control);
    QRect dirty;
    ShapeList moved;
    for (const auto& ref : shapes) {
        oldapi::VuxShape* shape = ref.get();
        bool moves = true;
        oldapi::VuxTriState connector = oldapi::kVuxFalse;
        zv_comptr<oldapi::VuxConnectorFormat> format;
        if (SUCCEEDED(shape->get_Connector(connector)) && connector != oldapi::kVuxFalse &&
            SUCCEEDED(shape->get_ConnectorFormat(format.put())) && format) {
            zv_comptr<oldapi::VuxShape> begin, end;
            format->get_BeginConnectedShape(begin.put());
            format->get_EndConnectedShape(end.put());
            // One end on a shape of the run is enough to keep the connector from being moved by
            // itself.
            const int32_t b = begin ? shapeId(begin.get()) : -1, e = end ? shapeId(end.get()) : -1;
            // A connector between copies follows its shapes.
            if ((b != -1 && runIds.contains(b)) || (e != -1 && runIds.contains(e))) {
                moves = false;
            } else {
                // Neither end is on a copy, so both are detached and the connector moves by the
                // offset like any other shape.
                format->BeginDisconnect();
                format->EndDisconnect();
            }
        }
        zv_comptr<IVuxShapeEx> ex;
        if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return status::kFail;
        QRect before;
        // Taken before the move and again after it, so the repaint covers both the old place and
        // the new one.
        ex->GetHandleRect(scale, before);
        dirty |= before;
        if (moves) {
            zv_comptr<IVuxPlacementCheck> check;
            shape->QueryInterface(iids::IVuxPlacementCheck, check.putVoid());
            const QRect target = layerunit::translated(visualBounds(control, shape), offset.x(), offset.y());
            // A shape that offers no placement check is moved; only an answer of 0 keeps it in
            // place.
            if (!check || check->CheckPlacement(target) != 0) {
                hr = _applyShapeChange(control, ws.get(), shape, offset);
                if (FAILED(hr)) return hr;
                moved.push_back(ref);
            }
        }
        // A copy is attached to no guide its source may hang on.
        if (guides) guides->ShapeChanged(-1, shape);
        QRect after;
        ex->GetHandleRect(scale, after);
        dirty |= after;
    }
    if (ws)
        for (const auto& shape : moved) ws->SelectShape(shape.get(), oldapi::kVuxFalse);

    IZView* view = control->getView();
    if (!view) return status::kFail;
    if (!dirty.isEmpty()) view->invalidateRect(&dirty, true);
    // The copies' far side (near side for a step back) comes into view.
    const QRect bound = _shapesBound(control, shapes);
    const int space = int(_scrollSpace());
    // The far edges in 64 bits: a union over the range's ends is wider than an int.
    const int64_t x = offset.x() >= 0 ? int64_t(bound.right()) + 1 + space : int64_t(bound.x()) - space;
    // bottom() is the last row inside the rect, hence the 1: a top of 0 and a height of 1000 give
    // bottom 999 and an edge of 1000. With a space of 330 the point is 1330, or -330 for a step
    // upwards.
    const int64_t y = offset.y() >= 0 ? int64_t(bound.bottom()) + 1 + space : int64_t(bound.y()) - space;
    return view->makePointVisible(layerunit::clampPoint(x, y), 1);
}

// Records the move as two API calls in points, then carries it out on the workspace and on the
// visual. The recording comes first, so it also stands when the move itself fails.
HRESULT ZEquidistancePasteHelper::_applyShapeChange(ShapeTreeControl* control, IZOpWorkSpace* workspace,
                                                    oldapi::VuxShape* shape, const QPoint& offset) {
    IZDocument* document = getLayerDocument(control);
    {
        // The block ends this scope before the one for IncrementTop begins, so the two records do
        // not nest.
        std::optional<ApiCallRecordScope> scope;
        const float points = offsetToPoints(offset.x());
        recordShapeApiCall(scope, shape, document, kShapeClass, "IncrementLeft", &points);
    }
    {
        std::optional<ApiCallRecordScope> scope;
        const float points = offsetToPoints(offset.y());
        recordShapeApiCall(scope, shape, document, kShapeClass, "IncrementTop", &points);
    }
    ShapeVisual* visual = getShapeVisual(shape, control->getContext());
    if (!visual || !workspace) return status::kFail;
    // The position is read back from the request after adjustFrame, so whatever that call changes
    // in the rect takes effect.
    FrameAdjustRequest request;
    request.kind = kMoveAdjustKind;
    request.rect = visual->boundingRect().translated(offset);
    request.angle = visual->rotation();
    control->adjustFrame(request);
    // The workspace moves first; if it refuses, the visual is left where it was.
    const HRESULT hr =
        workspace->MoveShapeTo(shape, layerunit::clamp(request.rect.left()), layerunit::clamp(request.rect.top()));
    if (FAILED(hr)) return hr;
    constexpr double kMax = layerunit::kMax;
    visual->setPosition(QPointF(qBound(-kMax, request.rect.left(), kMax), qBound(-kMax, request.rect.top(), kMax)));
    return status::S_OK_;
}

// Connectors hanging on the shapes by one end count too, so the scroll brings them into view with
// the copies.
QRect ZEquidistancePasteHelper::_shapesBound(ShapeTreeControl* control, const ShapeList& shapes) {
    QRect bound;
    if (!control) return bound;
    for (const auto& shape : shapes) bound |= visualBounds(control, shape.get());
    AbstractContext* context = control->getContext();
    for (AbstractShape* connector : _singleSiteConnectors(control, shapes)) {
        ShapeVisual* visual = connector->getVisual(context);
        if (visual)
            bound |= layerunit::rect(visual->transform(transformkind::kToLayer).mapRect(visual->boundingRect()));
    }
    return bound;
}

// Looks only at direct children of the root group; a connector inside a nested group is not found.
std::vector<AbstractShape*> ZEquidistancePasteHelper::_singleSiteConnectors(ShapeTreeControl* control,
                                                                            const ShapeList& shapes) {
    std::vector<AbstractShape*> found;
    GroupShape* root = control ? control->getRootGroup() : nullptr;
    if (!root) return found;
    QSet<int32_t> ids;
    for (const auto& shape : shapes)
        if (const AbstractShape* core = getCoreShape(shape.get())) ids.insert(core->id());
    const int32_t count = root->childCount();
    for (int32_t i = 0; i < count; ++i) {
        AbstractShape* child = root->childAt(i);
        if (!child || !child->isConnector()) continue;
        const bool start = child->hasStartConnection(), end = child->hasEndConnection();
        // Equal flags mean both ends are attached or neither is; only connectors with exactly one
        // attached end go on.
        if (start == end) continue;
        AbstractShape* other = nullptr;
        // Asks for the shape at the attached end, 0 for the start and 1 for the end.
        if (SUCCEEDED(ZConnectHelper2::GetConnectee(child, start ? 0 : 1, &other, nullptr)) && other &&
            ids.contains(other->id()))
            found.push_back(child);
    }
    return found;
}

// Turns a margin in pixels into twips: at 96 dots per inch a pixel is 15 twips, so 22 pixels make
// 330.
double ZEquidistancePasteHelper::_scrollSpace() {
    const double dpi = zrt::logicalDpiX();
    // Below one dot per inch the host reports no screen.
    return kTwipsPerInch / (dpi >= kMinDpi ? dpi : kDefaultDpi) * kScrollSpacePx;
}

}  // namespace drawing
