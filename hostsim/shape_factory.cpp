#include "hostsim.h"

namespace hostsim {

HRESULT ShapeFactory::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IVuxLayerShapes) {
        *out = static_cast<IVuxLayerShapes*>(this);
        AddRef();
        return 0;
    }
    if (iid != iids::IUnknown && iid != iids::IZShapeFactory) return status::kNoInterface;
    *out = static_cast<IZShapeFactory*>(this);
    AddRef();
    return 0;
}

int ShapeFactory::_dummyId(IUnknown* dummy) const {
    const int id = Host::shapeIdOf(dummy);
    const Shape* s = id ? m_host->model.find(id) : nullptr;
    return (s && s->props.contains(QLatin1String(kDummyProp))) ? id : 0;
}

HRESULT ShapeFactory::CreateDummyShape(uint32_t cmdId, IUnknown** dummy) {
    if (!dummy) return status::kPointer;
    *dummy = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("CreateDummyShape"))) return status::kFail;
    // Only inside a transaction: ending it without commit takes the dummy away.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = dummyType;
    s.props.insert(QLatin1String(kDummyProp), int(cmdId));
    const int id = m_host->model.add(s).id;
    ShapeRef* ref = m_host->shapeRef(id);
    ref->AddRef();
    *dummy = ref->unknown();
    return 0;
}

HRESULT ShapeFactory::FinishDummyShape(IUnknown* dummy) {
    if (m_host->faults.shouldFail(QStringLiteral("FinishDummyShape"))) return status::kFail;
    return _dummyId(dummy) ? 0 : status::kInvalidArg;
}

HRESULT ShapeFactory::CreateShapeFromDummy(IUnknown* dummy, QRect& frame) {
    const int id = _dummyId(dummy);
    if (!id || frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("CreateShapeFromDummy"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape* s = m_host->model.find(id);
    s->frame = QRectF(frame);
    s->props.remove(QLatin1String(kDummyProp));
    s->props.insert(QLatin1String(kUnpreparedProp), 1);
    return 0;
}

HRESULT ShapeFactory::CreateGalleryDummyShape(int32_t group, int32_t item, int32_t shapeIndex, IZPopupShape* source,
                                              int32_t option, IUnknown** dummy) {
    if (!dummy) return status::kPointer;
    *dummy = nullptr;
    if (!source) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("CreateGalleryDummyShape"))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    zv_comptr<IZPopupShapeImpEx> ext;
    if (FAILED(source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid())) || !ext) return status::kNoInterface;
    // The source makes the shape in the layer's container.
    IUnknown* made = nullptr;
    HRESULT hr = ext->CreateShape(group, item, shapeIndex, m_host->gallery.shapeContainer(), option, &made);
    zv_comptr<IUnknown> shape = zv_comptr<IUnknown>::adopt(made);
    if (FAILED(hr)) return hr;
    const int id = Host::shapeIdOf(shape.get());
    Shape* s = id ? m_host->model.find(id) : nullptr;
    if (!s) return status::kFail;
    s->props.insert(QLatin1String(kDummyProp), 0);
    *dummy = shape.detach();
    return 0;
}

HRESULT ShapeFactory::lookupService(const GUID& id, IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (id != iids::IVuxTextureSource || !m_host->dialogs.hasTextureSource) return status::kNoInterface;
    if (m_host->faults.shouldFail(QStringLiteral("lookupService"))) return status::kFail;
    m_host->dialogs.textures.AddRef();
    *out = &m_host->dialogs.textures;
    return 0;
}

}  // namespace hostsim
