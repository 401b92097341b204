/*
 * Turns each posted notification into an entry in posted and one log line, which grows in steps:
 * code and parameter, then rectangle, then picture name.
 */
#include "host_notifier.h"

#include "../src/host/layer_units.h"
#include "../src/host/picture_insert.h"
#include "../src/host/visual.h"
#include "host.h"
#include "shape.h"

namespace hostsim {

// The name of the shape behind a picture record's drawing object; "-" for none.
QString HostNotifier::_pictureName(IUnknown* picture) const {
    zv_comptr<IVuxDrawingObject> object;
    if (!picture || FAILED(picture->QueryInterface(iids::IVuxDrawingObject, object.putVoid())) || !object)
        return QStringLiteral("-");
    drawing::AbstractShape* core = object->getAbstractShape();
    // Looked up by id in the current model, so a shape no longer there gives "-" instead of a
    // stale name.
    const Shape* s = core ? m_host->model.find(core->id()) : nullptr;
    return s ? s->name : QStringLiteral("-");
}

HRESULT HostNotifier::postNotify(const vuxNotify& notify) {
    const QRectF rect = notify.rect() ? *notify.rect() : QRectF();
    posted.append({notify.code(), notify.param(), rect});
    QString line = QStringLiteral("notify %1 %2").arg(notify.code()).arg(notify.param());
    // isNull tests only the size: a rectangle at 30,40 with zero width and height is left out of
    // the line, though posted keeps it.
    if (!rect.isNull())
        line += QStringLiteral(" %1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    if (const auto* picture = dynamic_cast<const vuxInsertOrChangePictureNotify*>(&notify))
        line += QLatin1Char(' ') + _pictureName(picture->picture());
    m_host->log.add(line);
    return 0;
}

}  // namespace hostsim
