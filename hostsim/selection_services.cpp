// What the selection handler asks of the host beyond shapes and handles:
// messages, usage events, the open preview, shape-event handlers, the input
// language, the document's security marking, OLE verbs, the input mode, the
// selection's paint and the drawing shapes' application extension.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

namespace {

bool isOle(const Shape& s) { return kindOf(s) == QLatin1String("ole"); }

template <class I>
HRESULT answerOwn(I* self, const GUID& own, const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != own) return status::kNoInterface;
    *out = self;
    self->AddRef();
    return 0;
}

template <class I>
HRESULT handOut(bool present, I* object, I** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!present) return status::kNotImpl;
    object->AddRef();
    *out = object;
    return 0;
}

}  // namespace

// ---- message service, usage collector, security information ---------------------------

HRESULT MessageService::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZMessageService>(this, iids::IZMessageService, iid, out);
}

HRESULT MessageService::ShowMessage(const QString& key, const QString& text, uint32_t buttons) {
    if (m_host->faults.shouldFail(QStringLiteral("ShowMessage"))) return status::kFail;
    shown.append(Shown{key, text, buttons});
    m_host->log.add(QStringLiteral("message %1").arg(key));
    return 0;
}

HRESULT UsageCollector::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZUsageCollector>(this, iids::IZUsageCollector, iid, out);
}

HRESULT UsageCollector::Send(const QString& name, const QList<QPair<QString, QString>>& values) {
    if (m_host->faults.shouldFail(QStringLiteral("SendUsage"))) return status::kFail;
    events.append(Event{name, values});
    QStringList words{QStringLiteral("usage"), name};
    for (const auto& kv : values) words << kv.first + QLatin1Char('=') + kv.second;
    m_host->log.add(words.join(QLatin1Char(' ')));
    return 0;
}

HRESULT SecurityInfo::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZSecurityInfo>(this, iids::IZSecurityInfo, iid, out);
}

HRESULT Document::getSecurityInfo(IZSecurityInfo** out) {
    return handOut<IZSecurityInfo>(m_host->hasSecurityInfo, &m_host->securityInfo, out);
}

// ---- the application -------------------------------------------------------------------

HRESULT Host::getMessageService(IZMessageService** out) {
    return handOut<IZMessageService>(hasMessageService, &messages, out);
}

HRESULT Host::getUsageCollector(IZUsageCollector** out) {
    return handOut<IZUsageCollector>(hasUsageCollector, &usage, out);
}

int32_t Host::getShapeEventHandlerCount() { return int32_t(shapeEventHandlers.size()); }

IZShapeEventHandler* Host::getShapeEventHandler(int32_t index) {
    if (index < 0 || index >= int32_t(shapeEventHandlers.size())) return nullptr;
    return shapeEventHandlers[size_t(index)];
}

bool Host::isPreviewOpen() { return previewOpen; }

HRESULT Host::closePreview() {
    if (!previewOpen) return status::S_FALSE_;
    if (faults.shouldFail(QStringLiteral("closePreview"))) return status::kFail;
    previewOpen = false;
    log.add(QStringLiteral("preview closed"));
    return 0;
}

// ---- the layer ------------------------------------------------------------------------

int32_t Layer::queryInputMode(VUX_MouseEvent, VUX_ShiftState, const QPointF&) { return inputMode; }

HRESULT Layer::paintSelection() {
    ++selectionPaints;
    return 0;
}

// ---- shapes ---------------------------------------------------------------------------

HRESULT DrawingShape::queryExtension() const {
    const Shape* s = _shape();
    return (s && s->props.value(QStringLiteral("ext")).toInt() != 0) ? 0 : status::kNoInterface;
}

HRESULT ShapeEx::GetDefaultVerb(int32_t& verb) {
    const Shape* s = m_owner->shape();
    if (!s || !isOle(*s)) return status::kFail;
    verb = s->props.value(QStringLiteral("defverb"), 0).toInt();
    return 0;
}

HRESULT ShapeEx::DoVerb(int32_t verb) {
    const Shape* s = m_owner->shape();
    if (!s || !isOle(*s)) return status::kFail;
    m_owner->host()->log.add(QStringLiteral("verb %1 %2").arg(s->name).arg(verb));
    return HRESULT(s->props.value(QStringLiteral("verb"), 0).toInt());
}

}  // namespace hostsim

// ---- text services ------------------------------------------------------------------

HRESULT _TxGetCurrentInputLangID(IZApplication* app, uint32_t* lang, uint32_t mask, uint32_t, uint32_t) {
    if (!lang) return status::kPointer;
    *lang = 0;
    auto* host = dynamic_cast<hostsim::Host*>(app);
    if (!host) return status::kFail;
    *lang = host->inputLanguage & mask;
    return 0;
}
