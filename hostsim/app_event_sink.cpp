#include "hostsim.h"

#include <QDataStream>
#include <QHash>
#include <QMimeData>
#include <algorithm>

#include "shape_props.h"
#include "ref_counted.h"

namespace hostsim {

HRESULT AppEventSink::SetFlag(bool on) {
    flagsSet.append(on);
    return 0;
}

}  // namespace hostsim
