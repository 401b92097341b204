// The move tool's drag-out: a drag of shapes that leaves the view carries
// them, with each one's offset from the grab point, to another view or
// program. The same tool is its layer's drop target: its own drag dropped
// back moves the shapes, anything else is inserted around the drop point.
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "frame/dg_uil_trans_guard.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "data/vux_data_stream.h"
#include "data/vux_mime_data.h"
#include "tools/ddr_stream_tool.h"
#include "tools/drawing_ddr_stream_tool.h"
#include "tools/shape_move.h"
#include "tools/shape_move_records.h"

namespace {

const char* const kDescriptorFormat = "Quillora Data Descriptor";
constexpr int32_t kRefusesForeignDrops = 2;

// The drag under way, shared by every move tool of the process, so that a
// drop can tell a drag of its own document and selection. Filled just
// before the drag runs and never left filled after it.
struct DragSource {
    std::vector<ShapeMoveTool*>* records = nullptr;  // the source tool's
    IZDocument* document = nullptr;                  // compared only
    void* module = nullptr;
    uint32_t selectionId = 0;

    bool filled() const { return records != nullptr; }
    void clear() { *this = DragSource(); }
};

DragSource& dragSource() {
    static DragSource source;
    return source;
}

uint32_t selectionIdOf(drawing::ShapeTreeControl* ctl) {
    zv_comptr<IZSelection> selection;
    if (ctl) ctl->getSelection(selection.put());
    return selection ? selection->selectionId() : 0;
}

uint32_t effectRule(uint32_t allowed, uint8_t keys) { return dropeffect::byKeys(allowed, keys & VuxDropParam::kCtrl); }

// Move would let a file's source delete the user's file: a dropped local file is always copied.
bool carriesLocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls()) return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

QRectF layerBounds(drawing::ShapeVisual* visual) {
    return visual ? visual->transform(drawing::transformkind::kToLayer).mapRect(visual->boundingRect()) : QRectF();
}

// The offsets a drop's descriptor carries; empty without a good offset record.
std::vector<QPoint> droppedOffsets(const QMimeData* data) {
    const QString format = QString::fromLatin1(kDescriptorFormat);
    if (!data || !data->hasFormat(format)) return {};
    VuxDataStream* stream = VuxDataStream::fromBytes(data->data(format));
    if (!stream) return {};
    std::vector<QPoint> offsets;
    {
        DDRStreamTool tool(stream);
        offsets = tool.readOffsets();
    }
    stream->Release();
    return offsets;
}

// One delta for every shape: when it would take a shape out of the host's
// range it is cut back, the arrangement kept.
int32_t clampDelta(int64_t delta, int64_t low, int64_t high) {
    if (low + delta < -layerunit::kMax) delta = -layerunit::kMax - low;
    if (high + delta > layerunit::kMax) delta = layerunit::kMax - high;
    return layerunit::clampOffset(delta);
}

}  // namespace

HRESULT ZShapeMove::XDropTarget::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    if (iid == iids::IUnknown || iid == iids::IZDropTarget) {
        *out = static_cast<IZDropTarget*>(this);
        AddRef();
        return status::S_OK_;
    }
    *out = nullptr;
    return status::kNoInterface;
}
uint32_t ZShapeMove::XDropTarget::AddRef() { return m_owner->AddRef(); }
uint32_t ZShapeMove::XDropTarget::Release() { return m_owner->Release(); }

// ---- the drag source ------------------------------------------------------------------

bool ZShapeMove::IsCanDrag() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZApplication* app = ctl ? ctl->getApplication() : nullptr;
    // Only one application keeps a single shape of its page from leaving the view.
    if (!app || !app->applicationId().contains(QLatin1String("PowerPoint.Application."))) return true;
    IZOpWorkSpace* workspace = m_session.workspace();
    if (!workspace) return false;
    zv_comptr<oldapi::VuxShapeRange> range;
    int32_t count = 0;
    if (SUCCEEDED(workspace->GetShapeRange(range.put())) && range) range->get_Count(count);
    IZDragHost* host = ctl->getDragHost();
    if (count == 1 && host) {
        zv_comptr<oldapi::VuxShape> shape;
        range->Item(1, shape.put());
        if (drawing::AbstractShape* core = shape ? getCoreShape(shape.get()) : nullptr; core && host->shapeAsksDrag(core)) {
            IZDocument* doc = getLayerDocument(ctl);
            return !doc || doc->dragQuery(1) == 0 || doc->dragQuery(2) != 0;
        }
    }
    return true;
}

HRESULT ZShapeMove::DoDrag() {
    // The drag-and-drop loop takes the press: whatever button ends the move afterwards is the tool's.
    m_session.releaseButton();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    zv_comptr<oldapi::VuxShapeRange> range;
    if (selection) selection->get_ShapeRange(range.put());
    zv_comptr<oldapi::IVuxShapeRangeEx> rangeEx;
    if (range) range->QueryInterface(iids::IVuxShapeRangeEx, rangeEx.putVoid());
    if (!rangeEx) return status::kFail;
    IZDocument* doc = getLayerDocument(ctl);
    if (doc && !doc->isCopyable()) return status::kFail;
    int32_t count = 0;
    range->get_Count(count);
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        if (isXqFlagShape(shape.get())) return status::kFail;
        zv_comptr<IVuxShapeEx> ex;
        if (i == 1) shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
        if (ex && ex->RefusesDragOut()) return status::kFail;
    }

    QMimeData* raw = nullptr;
    HRESULT hr = rangeEx->getTransferData(selection.get(), &raw);
    std::unique_ptr<QMimeData> data(raw);
    if (FAILED(hr) || !data) return FAILED(hr) ? hr : status::kFail;

    const QString format = QString::fromLatin1(kDescriptorFormat);
    VuxDataStream* stream =
        data->hasFormat(format) ? VuxDataStream::fromBytes(data->data(format)) : VuxDataStream::create();
    if (!stream) return status::kFail;
    stream->Seek(0, 2, nullptr);
    std::vector<QPoint> offsets;
    AbstractContext* ctx = ctl->getContext();
    const QPoint press = m_session.start();
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        const QRect bounds = layerunit::rect(layerBounds(getShapeVisual(shape.get(), ctx)));
        offsets.emplace_back(layerunit::clampOffset(int64_t(bounds.left()) - press.x()),
                             layerunit::clampOffset(int64_t(bounds.top()) - press.y()));
    }
    {
        ZDrawingDDRStreamTool tool(stream);
        tool.writeOffsets(offsets);
    }
    if (auto* vux = dynamic_cast<VuxMimeData*>(data.get()))
        vux->setFormatStream(format, stream);
    else
        data->setData(format, stream->readAll());
    stream->Release();

    IZDragHost* host = ctl->getDragHost();
    if (!host) return status::kFail;
    host->setDragInView(false);
    droppedOnSelf = 0;
    DragSource& source = dragSource();
    source.records = activeRecords ? activeRecords : &moveRecords;
    source.document = doc;
    source.module = _vux_GetModuleHandle();
    source.selectionId = selection->selectionId();

    const uint32_t action = host->exec(data.release(), dropeffect::kCopy | dropeffect::kMove, dropeffect::kMove);
    // A payload left means no drop of this process took the drag in.
    const bool external = source.filled();
    source.clear();
    if (droppedOnSelf) return status::S_OK_;
    if (action == dropeffect::kMove) hr = _deleteDragged(rangeEx.get(), external);
    EndMove(shift::kTouchReplay, false);
    return hr;
}

HRESULT ZShapeMove::_deleteDragged(oldapi::IVuxShapeRangeEx* range, bool external) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    ZDgUILTransGuard guard(ctl->getTransactionTool(), ZDgTransCaption::tr("vux_dguil", "Clear", "DgUil_Clear"),
                           VuxCommitTrans_Normal);
    IZDocument* doc = getLayerDocument(ctl);
    bool deleted = false;
    if (external && !(doc && doc->dropMode() != 0)) {
        const uint8_t wasBusy = busy;
        busy = 1;
        deleted = SUCCEEDED(range->Delete());
        busy = wasBusy;
    }
    ctl->clearSelection();
    if (!deleted) return status::S_OK_;
    guard.setCommit();
    return guard.end();
}

// ---- the drop target -----------------------------------------------------------------

bool ZShapeMove::_dropPoint(const VuxDropParam& param, QPoint& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZView* view = ctl ? ctl->getView() : nullptr;
    AbstractContext* ctx = view ? view->getContext() : nullptr;
    if (!ctx) return false;
    pt = layerunit::round(ctx->deviceToLayer(QPointF(param.x, param.y)));
    return true;
}

HRESULT ZShapeMove::DragEnter(const QMimeData* data, VuxDropParam& param) {
    if (!param.effect) return status::kPointer;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZDragHost* host = ctl ? ctl->getDragHost() : nullptr;
    *param.effect = !host || host->acceptsData(data) ? effectRule(*param.effect, param.keyState) : dropeffect::kNone;
    return status::S_OK_;
}

HRESULT ZShapeMove::DragOver(VuxDropParam& param) {
    if (!param.effect) return status::kPointer;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    QPoint pt;
    if (!ctl || !_dropPoint(param, pt)) return status::kFail;
    SetScrollRepeat(IsScrolling(pt.x(), pt.y()) != 0);
    zv_comptr<IZOpWorkSpace> workspace;
    ctl->getOpWorkSpace(QPointF(pt), workspace.put());
    *param.effect = workspace ? effectRule(*param.effect, param.keyState) : dropeffect::kNone;
    IZDragHost* host = ctl->getDragHost();
    if (host && host->isOwnDrag()) {
        // Back in its own view: the drag goes on there as an ordinary move.
        host->setDragInView(true);
        droppedOnSelf = 1;
    }
    return status::S_OK_;
}

HRESULT ZShapeMove::DragLeave() {
    SetScrollRepeat(false);
    return status::S_OK_;
}

HRESULT ZShapeMove::Drop(const QMimeData* data, VuxDropParam& param) {
    if (!param.effect) return status::kPointer;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZDocument* doc = getLayerDocument(ctl);
    DragSource& source = dragSource();
    if (!(param.keyState & VuxDropParam::kCtrl) && source.filled() && source.document == doc &&
        source.module == _vux_GetModuleHandle() && source.selectionId == selectionIdOf(ctl))
        return _dropOwn(param);
    if (source.document && doc && doc->dropMode() == kRefusesForeignDrops) {
        source.clear();
        return status::S_OK_;
    }
    // The press the data came in with is the drag-and-drop loop's.
    m_session.releaseButton();
    return OnDrop(data, param);
}

HRESULT ZShapeMove::_dropOwn(const VuxDropParam& param) {
    DragSource& source = dragSource();
    std::vector<ShapeMoveTool*>* records = source.records;
    source.clear();
    QPoint pt;
    if (!_dropPoint(param, pt)) return status::kFail;
    UpdateWorkspace(pt.x(), pt.y());
    activeRecords = records;
    // The driver makes the drop point the current one: the records land around it.
    return m_session.dropBy(ZGestureDriver::kDataDrop, m_session.modifiers(), pt);
}

HRESULT ZShapeMove::OnDrop(const QMimeData* data, VuxDropParam& param) {
    if (!param.effect) return status::kPointer;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    // The insert is a write made at once; whatever ending its step answers, the drop answers 0.
    m_session.writeAtOnce([&] { return _insertDropped(ctl, data, param); });
    return status::S_OK_;
}

GestureDrop ZShapeMove::_insertDropped(drawing::ShapeTreeControl* ctl, const QMimeData* data, VuxDropParam& param) {
    // Whatever did not happen is reported as a copy: a moving source then keeps its shapes.
    auto notDropped = [&] {
        *param.effect = dropeffect::kCopy;
        return GestureDrop::unchanged();
    };
    if (FAILED(m_session.openStep(ZDgTransCaption::tr("vux_dguil", "Move Object", "DgUil_MoveObject"),
                                  VuxCommitTrans_Normal)))
        return notDropped();
    // The step stands once the data is in, placed or not.
    GestureDrop dropped = GestureDrop::changedBy();
    dropped.stands = true;
    const std::vector<QPoint> offsets = droppedOffsets(data);

    QPoint pt;
    if (!_dropPoint(param, pt)) return notDropped();
    zv_comptr<IZOpWorkSpace> workspace;
    ctl->getOpWorkSpace(QPointF(pt), workspace.put());
    if (!workspace) return notDropped();
    zv_comptr<oldapi::VuxShapeRange> inserted;
    if (FAILED(ctl->insertData(data, ctl->getRootGroup(), pt, inserted.put())) || !inserted) return notDropped();

    int32_t n = 0;
    inserted->get_Count(n);
    std::vector<zv_comptr<oldapi::VuxShape>> shapes;
    for (int32_t i = 1; i <= n; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(inserted->Item(i, shape.put())) || !shape) return notDropped();
        shapes.push_back(shape);
    }
    if (!offsets.empty() || shapes.size() == 1) {
        AbstractContext* ctx = ctl->getContext();
        std::vector<QRect> bounds;
        // Where each unrotated frame's top-left is: the workspace places that.
        std::vector<QPointF> corners;
        // What the shapes cover, turned or not: all of it must stay in the range.
        QRectF reach;
        for (const auto& shape : shapes) {
            drawing::ShapeVisual* visual = getShapeVisual(shape.get(), ctx);
            const QRectF turned = layerBounds(visual);
            bounds.push_back(layerunit::rect(turned));
            corners.push_back(bounds.back().topLeft());
            reach |= turned;
            if (!visual) continue;
            const QRectF local = visual->boundingRect();
            const QPointF centre = visual->transform(drawing::transformkind::kToLayer).map(local.center());
            corners.back() = centre - QPointF(local.width() / 2, local.height() / 2);
            reach |= QRectF(corners.back(), local.size());
        }
        int32_t dx = 0, dy = 0;
        if (!offsets.empty() && !bounds.empty()) {
            // The record may hold fewer pairs than shapes were inserted: only those it holds count.
            const size_t pairs = std::min(offsets.size(), bounds.size());
            int64_t minLeft = bounds.front().left(), minTop = bounds.front().top();
            for (const QRect& b : bounds) {
                minLeft = std::min<int64_t>(minLeft, b.left());
                minTop = std::min<int64_t>(minTop, b.top());
            }
            int64_t minDx = offsets.front().x(), minDy = offsets.front().y();
            for (size_t i = 0; i < pairs; ++i) {
                minDx = std::min<int64_t>(minDx, offsets[i].x());
                minDy = std::min<int64_t>(minDy, offsets[i].y());
            }
            const QRect covered = layerunit::rect(reach);
            dx = clampDelta(int64_t(pt.x()) - minLeft + minDx, covered.left(), int64_t(covered.left()) + covered.width());
            dy = clampDelta(int64_t(pt.y()) - minTop + minDy, covered.top(), int64_t(covered.top()) + covered.height());
        }
        for (size_t i = 0; i < shapes.size(); ++i) {
            const QPoint to = offsets.empty() ? pt
                                              : layerunit::round(corners[i] + QPointF(dx, dy));
            if (FAILED(workspace->MoveShapeTo(shapes[i].get(), to.x(), to.y()))) return notDropped();
        }
        // The drag goes on from where the data landed.
        dropped.at = pt;
        ResetSnapTool(pt.x(), pt.y(), VuxShapeIdSet());
        for (size_t i = 0; i < shapes.size(); ++i) {
            const oldapi::VuxTriState how = i == 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse;
            workspace->SelectShape(shapes[i].get(), how);
        }
        SetScrollRepeat(false);
        if (shapes.empty()) *param.effect = dropeffect::kNone;
    } else if (IZView* view = ctl->getView()) {
        view->makeVisible(0, 1);
    }
    *param.effect = carriesLocalFiles(data) ? dropeffect::kCopy : effectRule(*param.effect, param.keyState);
    return dropped;
}
