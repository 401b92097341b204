// The move tool's way of putting shapes down: the move of the dragged shapes
// and their duplicate, each in one undo step.
#include <QPointF>
#include <QVariantList>
#include <algorithm>
#include <memory>

#include <QMimeData>

#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/app_event_sink.h"
#include "host/layer_units.h"
#include "host/command.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "tools/shape_move.h"
#include "tools/shape_move_records.h"

namespace {

// Compared with the document's co-operative edit mode in _copyWanted, where a match turns a Ctrl
// drag into a plain move.
constexpr int32_t kCoopEditing = 2;
// A security-marked shape keeps this much of itself inside the workspace's right edge.
constexpr int kXqRightMargin = 200;

// Keeps a flag set for a scope and gives it its old value back.
class FlagScope {
public:
    // The value found on entry is put back, not zero, so scopes may nest: _duplicate holds busy at
    // 1 and each _moveBy inside it leaves 1 behind.
    explicit FlagScope(uint8_t& flag) : m_flag(flag), m_old(flag) { m_flag = 1; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    uint8_t& m_flag;
    uint8_t m_old;
};

QRect movedBounds(drawing::ShapeVisual* visual, int dx, int dy) {
    if (!visual) return QRect();
    const QRectF bounds = visual->transform(drawing::transformkind::kToLayer).mapRect(visual->boundingRect());
    return layerunit::rect(bounds.translated(dx, dy));
}

int32_t shapeId(oldapi::VuxShape* shape) {
    int32_t id = 0;
    if (shape) shape->get_ID(id);
    return id;
}

}  // namespace

bool ZShapeMove::_copyWanted(VUX_ShiftState ss) {
    if (!(ss & shift::kCtrl)) return false;
    IZDocument* doc = getLayerDocument(getShapeTreeControl());
    // Co-operative editing allows no copies made by dragging.
    return !(doc && doc->getCoopEditMode() == kCoopEditing);
}

GestureDrop ZShapeMove::ApplyMove(bool copy) {
    // A drag shorter than the threshold of IsCanMove counts as no drag. A pending state of the
    // application is resolved in place of the move, so that drop changes nothing either.
    if (!IsCanMove()) return GestureDrop::unchanged();
    IZApplication* app = _GetApplication();
    if (app && app->hasPendingState()) {
        app->resolvePendingState();
        return GestureDrop::unchanged();
    }
    // The workspace may move the point the shapes are put down at: the
    // driver keeps it as the current point, whatever the drop made.
    QPoint at = m_session.cur();
    if (IZOpWorkSpace* workspace = m_session.workspace()) workspace->AdjustMovePoint(_movingShapes(), at);
    GestureDrop drop = copy ? Copy(at) : _moveBy(moveRecords, false, at);
    drop.at = at;
    return drop;
}

// Tells whether the rectangle would put a marked shape out of bounds. Other shapes, and a
// workspace that is absent or gives no rectangle, are never refused here.
bool ZShapeMove::isInvalidRectForXQFlagShape(oldapi::VuxShape* shape, const QRect& rect) {
    IZOpWorkSpace* workspace = m_session.workspace();
    if (!isXqFlagShape(shape) || !workspace) return false;
    QRect area;
    if (FAILED(workspace->GetWorkSpaceRect(area))) return false;
    const int areaRight = area.x() + area.width(), areaBottom = area.y() + area.height();
    // Top, left and bottom must lie inside the area, but the right side is tested through the
    // shape's left edge. With an area from 0 to 1000 a left edge at 800 passes and 801 is refused,
    // so a shape 500 wide may stick out by 300.
    return rect.x() + kXqRightMargin > areaRight || rect.y() < area.y() || rect.x() < area.x() ||
           rect.y() + rect.height() > areaBottom;
}

// Loosens the ends of a moving connector that are glued to shapes outside m_movingIds; an end
// whose shape moves too stays glued. A shape that is no connector, or will not say, passes with
// S_OK, so that only a failed disconnect stops the move.
HRESULT ZShapeMove::_disconnectLeftBehind(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::VuxConnectorFormat> format;
    oldapi::VuxTriState connector = oldapi::kVuxFalse;
    if (FAILED(shape->get_Connector(connector)) || connector == oldapi::kVuxFalse) return status::S_OK_;
    if (FAILED(shape->get_ConnectorFormat(format.put())) || !format) return status::S_OK_;
    zv_comptr<oldapi::VuxShape> begin, end;
    format->get_BeginConnectedShape(begin.put());
    format->get_EndConnectedShape(end.put());
    HRESULT hr = status::S_OK_;
    if (begin && !m_movingIds.contains(shapeId(begin.get()))) hr = format->BeginDisconnect();
    if (SUCCEEDED(hr) && end && !m_movingIds.contains(shapeId(end.get()))) hr = format->EndDisconnect();
    return hr;
}

GestureDrop ZShapeMove::Move(std::vector<ShapeMoveTool*>& records, bool fromRecordedPositions) {
    return _moveBy(records, fromRecordedPositions, m_session.cur());
}

// Works out one offset for all records, in the order snap, recorded positions, area limit, and
// starts changing shapes only after that. ApplyMove and _duplicate pass a point that the workspace
// or an insert may have shifted.
GestureDrop ZShapeMove::_moveBy(std::vector<ShapeMoveTool*>& records, bool fromRecordedPositions, const QPoint& to) {
    FlagScope busyScope(busy);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return GestureDrop::failed(status::kFail);

    const QPoint start = m_session.start();
    int dx = to.x() - start.x(), dy = to.y() - start.y();
    const QRect bound = CalcShapesBound(records);
    // Two guide ids in one word, x in the high 16 bits and y in the low ones. CalcMoveOffset
    // writes it only when a single shape is offered to the guide line, so it has to start as no
    // guide on both axes.
    uint32_t guides = (IVuxGuideLine::kNoGuide << 16) | IVuxGuideLine::kNoGuide;
    CalcMoveOffset(dx, dy, &guides, nullptr);
    if (fromRecordedPositions && !records.empty()) {
        int minX = records.front()->offsetX(), minY = records.front()->offsetY();
        for (ShapeMoveTool* record : records) {
            minX = std::min(minX, record->offsetX());
            minY = std::min(minY, record->offsetY());
        }
        // The start point cancels out, leaving to + min - bound plus any snap correction. With
        // to.x() at 500, a smallest recorded offset of -30 and a bound starting at 100, dx is 370,
        // which brings that left edge to 470, as far left of the point as it was recorded. The sum
        // is made in 64 bits and then clamped.
        dx = layerunit::clampOffset(int64_t(dx) + start.x() + minX - bound.left());
        dy = layerunit::clampOffset(int64_t(dy) + start.y() + minY - bound.top());
    }
    // Comes after the snap and the recorded positions, so that the area limit has the last word
    // over both.
    ValidateOffset(bound, dx, dy);
    lastOffset = QPoint(dx, dy);
    // Snapped back to where it started: nothing moves, and no step is made.
    if (dx == 0 && dy == 0 && !fromRecordedPositions) return GestureDrop::unchanged();

    // The copies of a duplicate move in its step; any other move is a step of
    // its own. Without its transaction the move could not be taken back.
    if (!hasOpenTrans()) {
        const HRESULT opened = m_session.openStep(
            ZDgTransCaption::tr("vux_dguil", "Move Object", "DgUil_MoveObject"), VuxCommitTrans_Normal);
        if (FAILED(opened)) return GestureDrop::failed(opened);
    }
    // Every moving shape is asked first: a shape that cannot be asked leaves
    // all of them where they are.
    std::vector<zv_comptr<IVuxShapeEx>> extensions(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]->moves()) continue;
        const HRESULT hr = records[i]->shape()->QueryInterface(iids::IVuxShapeEx, extensions[i].putVoid());
        if (FAILED(hr) || !extensions[i]) return GestureDrop::failed(FAILED(hr) ? hr : status::kNoInterface);
    }

    const double scale = GetViewScale();
    bool redrawAll = false, anyMoves = false;
    QRect dirty;
    std::vector<oldapi::VuxShape*> moved;
    for (size_t i = 0; i < records.size(); ++i) {
        ShapeMoveTool* record = records[i];
        // Taken before the skip below, because PrepareStartDrag and _duplicate ask for the full
        // redraw on the very records they keep from moving.
        redrawAll = redrawAll || record->redrawAll();
        if (!record->moves()) continue;
        anyMoves = true;
        oldapi::VuxShape* shape = record->shape();
        QRect before;
        extensions[i]->GetHandleRect(scale, before);
        const QRect target = movedBounds(record->visual(), dx, dy);
        // A refused shape stays behind while the others go on; the same holds for a placement
        // check that returns 0. A shape without that interface is not asked.
        if (isInvalidRectForXQFlagShape(shape, target)) continue;
        zv_comptr<IVuxPlacementCheck> placement;
        shape->QueryInterface(iids::IVuxPlacementCheck, placement.putVoid());
        if (placement && placement->CheckPlacement(target) == 0) continue;
        // A move that fails part-way is rolled back whole.
        HRESULT hr = _disconnectLeftBehind(shape);
        if (FAILED(hr)) return GestureDrop::failed(hr);
        hr = record->apply(m_session.workspace(), dx, dy, m_session.heldModifiers());
        if (FAILED(hr)) {
            if (m_guideLine) m_guideLine->EndMove();
            return GestureDrop::failed(hr);
        }
        moved.push_back(shape);
        QRect after;
        extensions[i]->GetHandleRect(scale, after);
        dirty |= before | after;
    }
    // The guides follow only a move that was made whole: the host keeps them
    // outside the undo step.
    if (m_guideLine) {
        const uint32_t xGuide = guides >> 16, yGuide = guides & 0xFFFFu;
        // The old guide is detached even when there is no new one, so a shape dropped clear of the
        // guides ends up attached to none.
        for (oldapi::VuxShape* shape : moved) {
            m_guideLine->DetachShape(shape);
            if (xGuide != IVuxGuideLine::kNoGuide || yGuide != IVuxGuideLine::kNoGuide)
                m_guideLine->AttachShape(shape, xGuide, yGuide);
        }
    }
    if (IZOpWorkSpace* workspace = m_session.workspace())
        for (oldapi::VuxShape* shape : moved) workspace->SelectShape(shape, oldapi::kVuxFalse);
    if (m_guideLine) m_guideLine->EndMove();

    // Cleared before the repaint is asked for, so that a paint it may set off is not taken for
    // part of the move; collectSingleSiteConnectors reads this flag. FlagScope still restores the
    // outer value, which is 1 within _duplicate.
    busy = 0;
    if (redrawAll)
        Invalidate(nullptr);
    else if (!dirty.isEmpty())
        Invalidate(&dirty);
    IZApplication* app = _GetApplication();
    zv_comptr<IZAppEventSink> sink;
    if (app) app->getEventSink(sink.put());
    if (sink) sink->SetFlag(true);
    return anyMoves ? GestureDrop::changedBy() : GestureDrop::unchanged();
}

GestureDrop ZShapeMove::Copy(QPoint& at) {
    duplicatePending = true;
    return _duplicate(at);
}

// The offset sent is the one the last _moveBy stored, after snapping and limiting. With several
// runs of copies that is the last run's.
void ZShapeMove::_tellDuplicated() {
    IZApplication* app = _GetApplication();
    zv_comptr<IZAppEventSink> sink;
    if (app) app->getEventSink(sink.put());
    if (sink)
        sink->OnEvent(appevent::kShapesDuplicated,
                      QVariantList{QVariant::fromValue(static_cast<void*>(app)), QVariant(QPointF(lastOffset))});
}

GestureDrop ZShapeMove::_duplicate(QPoint& at) {
    FlagScope busyScope(busy);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::GroupShape* root = ctl ? ctl->getRootGroup() : nullptr;
    if (!root) return GestureDrop::failed(status::kFail);
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    zv_comptr<IVuxShapeList> list;
    HRESULT hr = root->createShapeList(list.put());
    if (FAILED(hr) || !list) return GestureDrop::failed(FAILED(hr) ? hr : status::kFail);

    // The copies and their move are one step: without it nothing is inserted.
    hr = m_session.openStep(ZDgTransCaption::tr("vux_dguil", "Duplicate", "DgUil_Duplicate"), VuxCommitTrans_Normal);
    if (FAILED(hr)) return GestureDrop::failed(hr);
    auto containerOf = [](ShapeMoveTool* record) {
        const drawing::AbstractShape* core = getCoreShape(record->shape());
        return core ? core->GetShapeContainer() : nullptr;
    };
    std::vector<zv_comptr<oldapi::VuxShape>> copies;
    // Runs of records whose shapes share a container are copied together.
    for (size_t first = 0; first < moveRecords.size();) {
        // Only neighbours are joined: containers A, A, B, A give three runs, 0-1, 2 and 3, which
        // keeps the copies in the order of the records.
        drawing::GroupShape* container = containerOf(moveRecords[first]);
        size_t last = first + 1;
        while (last < moveRecords.size() && containerOf(moveRecords[last]) == container) ++last;

        list->Clear();
        for (size_t i = first; i < last; ++i) list->Add(moveRecords[i]->shape());
        std::unique_ptr<QMimeData> data;
        hr = getListTransferData(list.get(), selection.get(), &data);
        if (FAILED(hr)) return GestureDrop::failed(hr);

        // Each run goes in where the last insert put the point.
        zv_comptr<oldapi::VuxShapeRange> inserted;
        hr = ctl->insertData(data.get(), container, at, inserted.put());
        if (FAILED(hr) || !inserted) return GestureDrop::failed(FAILED(hr) ? hr : status::kFail);

        int32_t count = 0;
        inserted->get_Count(count);
        std::vector<ShapeMoveTool*> records;
        // The records are raw pointers owned here, so each way out of this run after they exist
        // has to go through this.
        auto dropRecords = [&records] {
            for (ShapeMoveTool* r : records) delete r;
            records.clear();
        };
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> copy;
            if (FAILED(inserted->Item(i, copy.put())) || !copy) continue;
            if (isXqFlagShape(copy.get())) {
                dropRecords();
                return GestureDrop::failed(status::kFail);
            }
            // Item counts from 1 and the copies are matched to their sources by position: in a run
            // starting at 2 the first item takes the offsets of record 2. Items beyond the run get
            // offsets of 0.
            const size_t source = first + size_t(i - 1);
            const bool known = source < last;
            ShapeMoveTool* record =
                createShapeMoveTool(copy.get(), ctl, allowCalloutRecords != 0,
                                    known ? moveRecords[source]->offsetX() : 0, known ? moveRecords[source]->offsetY() : 0);
            if (!record) continue;
            const drawing::AbstractShape* core = getCoreShape(copy.get());
            const bool connected = core && (core->hasStartConnection() || core->hasEndConnection());
            // A connected copy stays where the insert put it. It would otherwise reach
            // _disconnectLeftBehind, where m_movingIds lists the dragged originals and not the
            // copies, and lose its connection even to a shape copied with it.
            const bool redraw = connected || !canMove(copy.get());
            record->setRedrawAll(redraw);
            record->setMoves(!redraw);
            records.push_back(record);
            copies.push_back(copy);
        }
        const GestureDrop moved = _moveBy(records, true, at);
        dropRecords();
        if (FAILED(moved.hr)) return moved;
        first = last;
    }

    ctl->clearSelection();
    for (const auto& copy : copies) _select(copy.get(), false);
    SetScrollRepeat(false);
    // The copies stand also where none of them could move.
    GestureDrop duplicated = GestureDrop::changedBy();
    duplicated.stands = true;
    return duplicated;
}
