#include "picture_files.h"

#include <QFileInfo>
#include <QImageReader>

#include "host.h"
#include "runtime.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_ref.h"

namespace hostsim {

namespace {
// Where a new picture goes when the carried values leave it to the host, and
// the layer units of an image pixel (15 twips at 96 dots per inch).
constexpr double kDefaultLeft = 1500, kDefaultTop = 1500, kUnitsPerPixel = 15.0;
}  // namespace

HRESULT PictureFiles::add(const QString& kind, const char16_t* file, const char16_t* placeholder, float place1,
                          float place2, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!file) return status::kInvalidArg;
    const QString path = QString::fromUtf16(file);
    const bool media = kind != QLatin1String("picture");
    const QString image = media ? qstringFromBstr(placeholder) : path;
    adds.append({kind, path, media ? image : QString(), place1, place2});
    if (m_host->faults.shouldFail(QStringLiteral("Add") + kind.left(1).toUpper() + kind.mid(1))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    const Runtime& runtime = Runtime::instance();
    if (media && !QFileInfo(runtime.mediaPath(path)).isFile()) return status::kFail;
    // The frame is the image's size: a file Qt cannot read is no picture.
    const QSize size = QImageReader(runtime.mediaPath(image)).size();
    if (!size.isValid()) return status::kFail;
    Shape s;
    s.type = shapetype::kPicture;
    s.frame = QRectF(place1 < 0 ? kDefaultLeft : place1 * kUnitsPerPoint,
                     place2 < 0 ? kDefaultTop : place2 * kUnitsPerPoint, size.width() * kUnitsPerPixel,
                     size.height() * kUnitsPerPixel);
    s.props.insert(QStringLiteral("file"), path);
    s.props.insert(QStringLiteral("image"), image);
    if (media) s.props.insert(QStringLiteral("media"), kind);
    const Shape& added = m_host->model.add(s);
    m_host->log.add(QStringLiteral("%1 add %2 \"%3\"").arg(kind, added.name, QFileInfo(path).fileName()));
    ShapeRef* ref = m_host->shapeRef(added.id);
    ref->AddRef();
    *out = ref;
    return 0;
}

}  // namespace hostsim
