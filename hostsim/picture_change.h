// A picture's change of picture: the bounds the host gives the new image.
#pragma once
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

#include "../src/host/status.h"

namespace hostsim {

class Host;
struct Shape;

class PictureChange {
public:
    explicit PictureChange(Host* host) : m_host(host) {}

    // Bounds the next change gives the picture (once); unset: a frame of the
    // image's aspect fitted into the old one and centred on it.
    std::optional<QRectF> nextBounds;
    int changes = 0;

    // Fails for a file Qt cannot read ("ChangePicture" failable).
    HRESULT change(Shape& shape, const QString& file);
    static QRectF fittedBounds(const QRectF& old, const QSize& image);

private:
    Host* m_host;
};

}  // namespace hostsim
