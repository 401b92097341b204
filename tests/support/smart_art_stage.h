// A SmartArt graphic on a stand-in host: a host shape made a graphic of n
// nodes in a row, and its node shapes by number.
#pragma once
#include <QRectF>
#include <QString>

#include "hostsim/hostsim.h"

namespace support {

// Null when the graphic cannot be made; id gets the host shape's.
inline hostsim::SmartArtGraphic* makeSmartArt(hostsim::Host& host, const QRectF& frame, int nodes, int* id) {
    hostsim::Shape s;
    s.name = QStringLiteral("SA");
    s.frame = frame;
    *id = host.model.add(s).id;
    return host.smartArts.make(*id, nodes);
}

// Node i (from 1) of the graphic made by makeSmartArt.
inline hostsim::Shape* smartArtNode(hostsim::Host& host, int i) {
    return host.model.findByName(QStringLiteral("SA.%1").arg(i));
}

}  // namespace support
