/*
 * Swaps the image file of a picture shape and gives the shape its new frame, either one set
 * beforehand or one fitted into the old frame.
 */
#include "picture_change.h"

#include <QImageReader>

#include "host.h"
#include "runtime.h"
#include "shape.h"
#include "shape_props.h"

namespace hostsim {

QRectF PictureChange::fittedBounds(const QRectF& old, const QSize& image) {
    if (image.width() <= 0 || image.height() <= 0) return QRectF(old.center(), QSizeF());
    const double r = double(image.height()) / image.width();
    QSizeF size(old.width(), old.width() * r);
    // Full width is tried first, then full height if that is too tall. A square image in a 400 by
    // 300 frame would be 400 high, so it becomes 300 by 300.
    if (size.height() > old.height()) size = QSizeF(old.height() / r, old.height());
    QRectF out(QPointF(), size);
    out.moveCenter(old.center());
    return out;
}

HRESULT PictureChange::change(Shape& shape, const QString& file) {
    if (m_host->faults.shouldFail(QStringLiteral("ChangePicture"))) return status::kFail;
    const QSize size = QImageReader(Runtime::instance().mediaPath(file)).size();
    // The shape and nextBounds are untouched up to here, so bounds set for a change that fails
    // still serve the next one.
    if (!size.isValid()) return status::kFail;
    shape.frame = nextBounds ? *nextBounds : fittedBounds(shape.frame, size);
    nextBounds.reset();
    shape.props.insert(QStringLiteral("file"), file);
    shape.props.insert(QStringLiteral("image"), file);
    ++changes;
    m_host->log.add(QStringLiteral("change-picture %1").arg(shape.name));
    return 0;
}

}  // namespace hostsim
