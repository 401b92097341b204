// The layer's shape object making and placing connectors.
#include "hostsim.h"

#include "../src/host/command_ids.h"

namespace hostsim {

namespace {

// Connector types of the gallery, by the style the stand-in routes them in.
constexpr const char* kRouteOfType[] = {"straight", "elbow", "curved"};

}  // namespace

// Accepts only an absent index: a valid QVariant is refused, and the range handed out covers the
// host's top-level shapes.
HRESULT ShapeFactory::Range(const QVariant& index, oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (index.isValid()) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("LayerShapes.Range"))) return status::kFail;
    *out = new ShapeRange(m_host, m_host->topLevelIds());
    return 0;
}

HRESULT ShapeFactory::PrepareConnectorInsert() {
    return m_host->faults.shouldFail(QStringLiteral("PrepareConnectorInsert")) ? status::kFail : 0;
}

// The common tail of both connector calls. The out pointer is cleared before the other checks, so
// a failed call leaves null there and adds nothing to the model.
HRESULT ShapeFactory::_addConnector(const char* op, const QString& route, IUnknown** connector) {
    if (!connector) return status::kPointer;
    *connector = nullptr;
    if (m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    // Only inside a transaction: ending it without commit takes the connector away.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = shapetype::kConnector;
    s.props.insert(QStringLiteral("route"), route);
    const int id = m_host->model.add(s).id;
    ShapeRef* ref = m_host->shapeRef(id);
    // This reference belongs to the caller, who has to release it.
    ref->AddRef();
    *connector = ref->unknown();
    return 0;
}

// Apart from the two text-box commands, every command id yields a straight connector; the second
// argument is not read.
HRESULT ShapeFactory::AddConnector(uint32_t cmdId, int32_t, IUnknown** connector) {
    // The add-by-command call: the text-box commands make a text box.
    if (cmdId == cmdid::kInsertTextboxHorizontal || cmdId == cmdid::kInsertTextboxVertical)
        return _addTextbox(connector);
    return _addConnector("AddConnector", QStringLiteral("straight"), connector);
}

HRESULT ShapeFactory::AddGalleryConnector(int32_t, int32_t, IZPopupShape* source, int32_t type,
                                          IUnknown** connector) {
    if (connector) *connector = nullptr;
    // The type counts from 1 and the table from 0: type 2 reads entry 1, elbow, while 0 and 4 are
    // refused before the lookup. The source must be given but is not used further.
    if (!source || type < 1 || type > int32_t(std::size(kRouteOfType))) return status::kInvalidArg;
    return _addConnector("AddGalleryConnector", QLatin1String(kRouteOfType[type - 1]), connector);
}

HRESULT ShapeFactory::InsertConnector(IUnknown* connector, const QRect& frame) {
    const int id = Host::shapeIdOf(connector);
    Shape* s = id ? m_host->model.find(id) : nullptr;
    // Zero width or height passes, because a vertical or horizontal connector has such a frame.
    if (!s || s->type != shapetype::kConnector || frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("InsertConnector"))) return status::kFail;
    s->frame = QRectF(frame);
    return 0;
}

}  // namespace hostsim
