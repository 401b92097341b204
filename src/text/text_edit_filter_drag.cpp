// The text edit filter's side of text drag and drop: the drop target it
// registers, the ranges it records when the engine starts a drag, the drag
// itself in one undo step, and where a drop over its frame goes.
#include <memory>

#include "data/vux_data_stream.h"
#include "data/vux_mime_data.h"
#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "host/drag_drop.h"
#include "host/hit_test.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/text_drag.h"
#include "host/zrt.h"
#include "host/text_frame.h"
#include "host/text_frame_layer.h"
#include "text/text_drop_target.h"
#include "text/text_edit_filter.h"

namespace drawing {

namespace {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

// The priority a text frame's drop target is registered under.
constexpr uint32_t kTextDropPriority = 0xFFFFFFFFu;
// Hit kinds that may take a text drop: a text frame, and an object with text.
constexpr uint16_t kHitTextFrame = 7;
constexpr uint16_t kHitTextObject = 5;
// Qt's copy | move, and move.
constexpr uint32_t kDragAllowed = dropeffect::kCopy | dropeffect::kMove;
constexpr int32_t kTextTransStart = 1;

// The text as "text/plain": UTF-16 up to a closing NUL.
bool writePlainText(VuxMimeData* data, const QString& text) {
    VuxDataStream* stream = data->createFormatStream(QStringLiteral("text/plain"));
    if (!stream) return false;
    // The size is in UTF-16 units, so it is doubled to get bytes: "ab" gives 4 bytes, and the two
    // zero bytes appended next make 6.
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append(2, '\0');
    uint32_t written = 0;
    // A short write counts as a failure as well, and _dragText then gives up before any undo step
    // is open.
    return SUCCEEDED(stream->Write(bytes.constData(), uint32_t(bytes.size()), &written)) &&
           written == uint32_t(bytes.size());
}

// Replaces the edit held in the drop info together with its reference. The new edit gains its
// reference before the old one loses its own, null just empties the slot, and passing the edit
// already held changes no count.
void setTextEdit(DgTextDropInfo& info, IZTextEdit* edit) {
    if (info.textEdit == edit) return;
    if (edit) edit->AddRef();
    if (IZTextEdit* old = info.textEdit) old->Release();
    info.textEdit = edit;
}

}  // namespace

// Any target from an earlier call is let go first, so m_dropTarget refers to one target at a time.
// Without a drop-target manager the new object is simply released and the result is kFail.
HRESULT ZTextEditFilter::initDropTarget(LayerUilControl* control) {
    if (!control) return status::kInvalidArg;
    _unbindDropTarget();
    Obj<ZTextDropTarget>* target = nullptr;
    HRESULT hr = Obj<ZTextDropTarget>::CreateInstance(&target);
    if (FAILED(hr)) return hr;
    IUnknown* manager = control->getDropTargetManager(true);
    zv_comptr<IZDropTargetManager> targets;
    if (manager) manager->QueryInterface(iids::IZDropTargetManager, targets.putVoid());
    hr = status::kFail;
    if (targets) {
        // Binding comes before registration so that the target already knows its layer control and
        // filter when the manager first gets hold of it. A failed registration takes the binding
        // back.
        target->bind(control->getLayerControl(), this);
        hr = targets->registerDropTarget(static_cast<IZDropTarget*>(target), kTextDropPriority);
        if (SUCCEEDED(hr)) {
            // This reference belongs to m_dropTarget, and _unbindDropTarget gives it back.
            target->AddRef();
            m_dropTarget = target;
        } else {
            target->unbind();
        }
    }
    // The local reference goes on both success and failure; after a success the one taken for
    // m_dropTarget remains.
    static_cast<IZDropTarget*>(target)->Release();
    return hr;
}

// The field is emptied before any call goes out, so a nested call finds null and cannot release
// the target twice. The target is unbound before the release because the manager may keep it
// alive, and it must not go on using this filter.
void ZTextEditFilter::_unbindDropTarget() {
    ZTextDropTarget* target = m_dropTarget;
    if (!target) return;
    m_dropTarget = nullptr;
    target->unbind();
    static_cast<IZDropTarget*>(target)->Release();
}

// Records a separate range for each part of the selection, which _dragText deletes if the drag
// ends as a move. Having no selection or no text stream is not an error: nothing is recorded and
// the answer is still S_OK.
HRESULT ZTextEditFilter::BeginOleDrop() {
    TextSelection* selection = textSelection();
    AbstractTextframeVisual* visual = textframeVisual();
    AbstractTextStream* stream = visual ? visual->textStream() : nullptr;
    if (!selection || !stream) return status::S_OK_;
    const QVector<IZTextRange*> all = selection->getAllSelection();
    for (IZTextRange* r : all) {
        if (!r) continue;
        // A range's length can be negative, so start and size are normalised: start 10 with length
        // -4 gives a = 10 and b = 6, and the recorded range starts at 6 with length 4.
        const int32_t a = r->start(), b = a + r->length();
        IZTextRange* range = nullptr;
        if (SUCCEEDED(stream->createRange(std::min(a, b), std::abs(b - a), &range)) && range)
            m_dragRanges.push_back(range);
    }
    return status::S_OK_;
}

// The drag can outlast the layer, so the filter holds a reference on itself and checks IsDestroyed
// both after leaving the local tool and at the end. The outcome of _dragText is not passed on: a
// cancelled or refused drag still returns S_OK while the layer exists.
HRESULT ZTextEditFilter::DoTextOleDrop(IDropSource*) {
    LayerUilControl* control = m_layer ? m_layer->getUilControl() : nullptr;
    if (!control) return status::kFail;
    // That one application lets the local tool go with the drag.
    IZMouseLocalUil* local = zrt::applicationName() == QLatin1String("duv") ? nullptr : control->GetCurrentLocalUil();
    // Taken before LeaveLocalUil, so the tool object stays alive until the drag is over.
    if (local) local->AddRef();
    IZTextHost* self = this;
    self->AddRef();
    control->LeaveLocalUil(1);
    if (!IsDestroyed()) {
        m_busy = 1;
        _dragText();
        // A drag that could not start keeps no ranges for the next one to delete.
        ResetDragRange();
        m_busy = 0;
        TxInvalidateRect(nullptr, 0);
        onTextEditNotyfy();
    }
    const HRESULT result = IsDestroyed() ? status::kFail : status::S_OK_;
    if (local) local->Release();
    self->Release();
    return result;
}

// Everything that can refuse the drag, from the service's permission to packing the text, comes
// before the transaction, so those early returns leave no undo step open.
HRESULT ZTextEditFilter::_dragText() {
    AbstractLayerControl* layer = m_layer;
    AbstractTextframeVisual* visual = textframeVisual();
    TextFrameLayerControl* frame = _frameLayer();
    IZTextDragService* service = frame ? frame->getTextDragService() : nullptr;
    if (!visual || !service || !service->mayStartDrag()) return status::kFail;
    QString text;
    const HRESULT packed = service->packSelection(visual, &text);
    if (FAILED(packed)) return packed;
    auto data = std::make_unique<VuxMimeData>();
    if (!writePlainText(data.get(), text)) return status::kFail;
    IZDragHost* drag = service->dragFactory();
    IZTransactionTool* tool = layer->getTransactionTool();
    if (!drag || !tool) return status::kFail;
    ZDgTransGuard guard(tool, ZDgTransCaption::tr("vux_drawing", "DRAWING2_DRAG_DROP", "Drag-and-Drop"),
                        VuxCommitTrans_Normal, kTextTransStart);
    if (!guard.isOpen()) return guard.notOpenStatus();
    ReparateEvent();
    drag->setHotSpot(service->hotSpot());
    // Ownership of the mime data passes to the drag host here. The action that comes back decides
    // the undo step: a move deletes the recorded ranges and commits, a copy commits without
    // deleting, and none leaves the guard uncommitted.
    const uint32_t action = drag->exec(data.release(), kDragAllowed, dropeffect::kMove);
    if (action == dropeffect::kMove && !IsDestroyed()) {
        // Each range has followed the drop's insertion, wherever it went.
        const std::vector<IZTextRange*> ranges = m_dragRanges;
        for (IZTextRange* r : ranges)
            if (r) r->deleteText(1);
        if (!ranges.empty()) visual->refresh();
        guard.setCommit();
    } else if (action != dropeffect::kNone) {
        guard.setCommit();
    }
    ResetDragRange();
    guard.end();
    return packed;
}

// Finds what a drop at the point would go into. The frame's own engine wins when the point is
// inside its visual; otherwise the layer's hit test must yield an object. Switching to an engine
// clears hitObject and switching to an object clears textEdit; with neither, both are cleared and
// the result is 1.
HRESULT ZTextEditFilter::DragHittest(QPoint& point, DgTextDropInfo& info) {
    AbstractTextframeVisual* visual = textframeVisual();
    if (m_engine && visual && visual->rect().contains(QPointF(point))) {
        if (info.textEdit != static_cast<IZTextEdit*>(m_engine)) {
            setTextEdit(info, m_engine);
            info.hitObject = nullptr;
        }
        return status::S_OK_;
    }
    VuxHitTest hit;
    IUnknown* target = nullptr;
    if (m_layer && SUCCEEDED(m_layer->hitTest(point.x(), point.y(), -1, &hit)) && hit.object) {
        TextFrameLayerControl* frame = _frameLayer();
        IZTextDragService* service = frame ? frame->getTextDragService() : nullptr;
        // A text frame qualifies by its kind alone, while an object with text also needs the drag
        // service to agree.
        if (hit.family == kHitTextFrame ||
            (hit.family == kHitTextObject && service && service->objectTakesText(hit.object)))
            target = hit.object;
    }
    if (!target) {
        setTextEdit(info, nullptr);
        info.hitObject = nullptr;
        return 1;
    }
    // Moving on over the same object leaves the info untouched. hitObject is stored without a
    // reference, unlike textEdit.
    if (target != info.hitObject) {
        setTextEdit(info, nullptr);
        info.hitObject = target;
    }
    return status::S_OK_;
}

}  // namespace drawing
