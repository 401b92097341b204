// The layer's shape object making lines and text boxes.
#include "hostsim.h"

namespace hostsim {

// Everything is checked before the model is touched, so a refused call adds no shape and leaves
// the result null.
HRESULT ShapeFactory::AddLine(float left, float top, float right, float bottom, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Written as negated comparisons so that a NaN coordinate is refused too. Equal edges pass, so
    // a level or upright line is allowed.
    if (!(right >= left) || !(bottom >= top)) return status::kInvalidArg;
    // Argument errors return before this, so they do not advance the call count that a numbered
    // fault rule is matched against.
    if (m_host->faults.shouldFail(QStringLiteral("AddLine"))) return status::kFail;
    // Only inside a transaction: ending it without commit takes the line away.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = shapetype::kLine;
    s.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
    // The line's defaults go in before model.add, so the shape enters the model already carrying
    // them.
    for (auto it = newLineProps.cbegin(); it != newLineProps.cend(); ++it) s.props.insert(it.key(), it.value());
    ShapeRef* ref = m_host->shapeRef(m_host->model.add(s).id);
    // This reference is the caller's to release.
    ref->AddRef();
    *out = ref;
    return 0;
}

HRESULT ShapeFactory::AddGalleryItem(int32_t group, int32_t item, int32_t shapeIndex, IZPopupShape* source,
                                     int32_t option, const QRectF* box, IUnknown** shape) {
    if (!shape) return status::kPointer;
    *shape = nullptr;
    // A null box keeps the frame the source gave the shape; a box of zero size is accepted, one
    // with a negative or NaN side is not.
    if (!source || (box && !(box->width() >= 0 && box->height() >= 0))) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("AddGalleryItem"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    zv_comptr<IZPopupShapeImpEx> ext;
    if (FAILED(source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid())) || !ext) return status::kNoInterface;
    // The source makes the shape in the layer's container.
    IUnknown* made = nullptr;
    const HRESULT hr = ext->CreateShape(group, item, shapeIndex, m_host->gallery.shapeContainer(), option, &made);
    // Adopted before hr is looked at, so that each return below drops the reference unless detach
    // hands it on.
    zv_comptr<IUnknown> result = zv_comptr<IUnknown>::adopt(made);
    if (FAILED(hr)) return hr;
    // An id of 0 means the object is no shape of the host. The shape must also be in this model,
    // or the call fails even though the source reported success.
    const int id = Host::shapeIdOf(result.get());
    Shape* s = id ? m_host->model.find(id) : nullptr;
    if (!s) return status::kFail;
    if (box) s->frame = *box;
    *shape = result.detach();
    return 0;
}

HRESULT ShapeFactory::_addTextbox(IUnknown** shape) {
    if (!shape) return status::kPointer;
    *shape = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("AddConnector"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = shapetype::kTextbox;
    s.props.insert(QStringLiteral("textframe"), 1);
    ShapeRef* ref = m_host->shapeRef(m_host->model.add(s).id);
    ref->AddRef();
    *shape = ref->unknown();
    return 0;
}

// All checks and the fault come before the first write, so a refused call leaves the shape as it
// was. The result is that of selecting the shape; if selecting fails, the frame and properties
// stay written.
HRESULT ShapeFactory::SetupTextbox(IUnknown* shape, VuxTextOrientation orientation, const QRect& frame, int32_t click,
                                   int32_t) {
    const int id = Host::shapeIdOf(shape);
    Shape* s = id ? m_host->model.find(id) : nullptr;
    if (!s || frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    if (orientation != textorientation::kHorizontal && orientation != textorientation::kVertical)
        return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("SetupTextbox"))) return status::kFail;
    s->frame = QRectF(frame);
    s->props.insert(QStringLiteral("orientation"), orientation);
    // A zero click leaves an earlier mark in place instead of clearing it.
    if (click) s->props.insert(QStringLiteral("click"), 1);
    return m_host->shapeRef(id)->Select(oldapi::kVuxTrue);
}

HRESULT Workspace::GetTextboxExtent(bool horizontal, int32_t& extent) {
    extent = 0;
    if (m_host->faults.shouldFail(QStringLiteral("GetTextboxExtent"))) return status::kFail;
    const QRectF area = m_host->workspace();
    // A positive textboxExtent answers for both directions. Otherwise the workspace side is cut to
    // a whole number, so 640.9 gives 640.
    extent = textboxExtent > 0 ? textboxExtent : int32_t(horizontal ? area.width() : area.height());
    return 0;
}

HRESULT TextFrameImpl::setSizingOption(int32_t option) {
    Shape* s = m_ref->shape();
    // A missing shape fails before the fault is asked, so that call is not counted.
    if (!s || m_ref->host()->faults.shouldFail(QStringLiteral("setSizingOption"))) return status::kFail;
    s->props.insert(QStringLiteral("autosize"), option);
    return 0;
}

}  // namespace hostsim
