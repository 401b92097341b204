#include "gallery/gallery_icons.h"

#include <QFileInfo>
#include <QSvgRenderer>

#include "host/resource_path.h"

namespace gallery_icons {

QString iconPath(int group, int item, bool dark) {
    if (group < 0 || group >= kGroupCount) return QString();
    const IconFolder& f = kIconFolders[group];
    if (item < 0 || item >= f.count) return QString();
    return QStringLiteral("%1/%2/%3-%4.svg")
        .arg(QLatin1String(dark ? kDarkRoot : kLightRoot), QLatin1String(f.folder), QLatin1String(f.prefix))
        .arg(item + 1);
}

namespace {

// The full path of a resource; empty when the host cannot resolve it.
QString resolve(const QString& relative) {
    char16_t buffer[kPathCapacity] = {};
    const HRESULT hr = _vux_GetFilePath(kResourcePathKind, reinterpret_cast<const char16_t*>(relative.utf16()),
                                        buffer, kPathCapacity);
    if (FAILED(hr)) return QString();
    buffer[kPathCapacity - 1] = 0;  // whatever the host wrote, the text ends inside the buffer
    return QString::fromUtf16(buffer);
}

std::shared_ptr<QSvgRenderer> loadRenderer(const QString& path) {
    // Only an existing file is handed to the renderer: it would load anything
    // else as nothing anyway, with a warning.
    if (!path.isEmpty() && QFileInfo(path).isFile()) return std::make_shared<QSvgRenderer>(path);
    return std::make_shared<QSvgRenderer>();
}

}  // namespace

void buildGalleryIcons(IconList& list, bool dark) {
    list.clear();
    list.reserve(kGroupCount);
    for (int g = 0; g < kGroupCount; ++g) {
        QVector<std::shared_ptr<QSvgRenderer>> group;
        group.reserve(kIconFolders[g].count);
        for (int i = 0; i < kIconFolders[g].count; ++i) group.append(loadRenderer(resolve(iconPath(g, i, dark))));
        list.append(group);
    }
}

IconList& galleryIcons(bool dark) {
    static IconList light, darkList;
    return dark ? darkList : light;
}

QRectF fitIconRect(const QSizeF& viewBox, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // 64-bit sides: a rectangle spanning the whole 32-bit range must not overflow.
    int64_t x = left, y = top;
    int64_t width = int64_t(right) - left, height = int64_t(bottom) - top;
    const float w = float(viewBox.width()), h = float(viewBox.height());
    if (w > 0.0f && h > 0.0f) {
        if (w < h) {
            const float d = (1.0f - w / h) * float(width);
            x = int64_t(float(x) + d / 2.0f);
            width = int64_t(float(width) - d);
        } else {
            const float d = (1.0f - h / w) * float(height);
            y = int64_t(float(y) + d / 2.0f);
            height = int64_t(float(height) - d);
        }
    }
    return QRectF(qreal(x), qreal(y), qreal(width), qreal(height));
}

}  // namespace gallery_icons
