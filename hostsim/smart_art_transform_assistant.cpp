/*
 * Replaces a graphic's nodes in the host model with plain rectangles and hands back the single new
 * shape, or the group around them. The nodes are copied first, then removed, and only then are the
 * copies added, so the checks before the removal leave the model as it was. A creation function at
 * the end makes the assistant when the application is a host.
 */
#include "smart_art_transform_assistant.h"

#include "host.h"
#include "shape_ref.h"
#include "smart_art_graphic.h"

namespace hostsim {

HRESULT SmartArtTransformAssistant::transform(drawing::smartart::SmartArt* smartArt, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    auto* graphic = dynamic_cast<SmartArtGraphic*>(smartArt);
    const Shape* owner = graphic ? graphic->hostShape() : nullptr;
    if (!owner || m_host->faults.shouldFail(QStringLiteral("SmartArt.transform"))) return status::kFail;
    // Taken by value, so the names and the log line below do not rest on a pointer obtained before
    // the model changes.
    const QString name = owner->name;
    const QPointF origin = graphic->origin();
    QVector<Shape> plain;
    for (int id : graphic->nodeIds()) {
        const Shape* node = m_host->model.find(id);
        Shape s;
        s.type = shapetype::kRect;
        // The origin moves the frame from graphic to page coordinates: a node at 10,20 with origin
        // 100,50 lands at 110,70.
        s.frame = node->frame.translated(origin);
        s.rot = node->rot;
        s.flipH = node->flipH;
        s.flipV = node->flipV;
        s.text = node->text;
        plain.append(s);
    }
    if (plain.isEmpty()) return status::kFail;
    for (int id : graphic->nodeIds()) m_host->model.remove(id);
    m_host->model.remove(graphic->nodeGroupId());
    QVector<int> made;
    for (int i = 0; i < plain.size(); ++i) {
        // Numbering starts at 1: a graphic named A gives A.shape1, A.shape2 and the group
        // A.shapes.
        plain[i].name = QStringLiteral("%1.shape%2").arg(name).arg(i + 1);
        made.append(m_host->model.add(plain[i]).id);
    }
    int result = made.first();
    if (made.size() > 1) {
        Shape group;
        group.type = shapetype::kGroup;
        group.name = name + QStringLiteral(".shapes");
        const Shape* grouped = m_host->model.group(made, group);
        if (!grouped) return status::kFail;
        result = grouped->id;
    }
    m_host->log.add(QStringLiteral("smartart transform %1 %2").arg(name).arg(made.size()));
    ShapeRef* ref = m_host->shapeRef(result);
    ref->AddRef();
    *out = ref;
    return status::S_OK_;
}

}  // namespace hostsim

namespace drawing::smartart {

SmartArtTransformAssistant* createSmartArtTransformAssistant(IZApplication* app) {
    auto* host = dynamic_cast<hostsim::Host*>(app);
    if (!host || host->faults.shouldFail(QStringLiteral("SmartArt.createTransformAssistant"))) return nullptr;
    return new hostsim::SmartArtTransformAssistant(host);
}

}  // namespace drawing::smartart
