// The text-to-SmartArt helper, the shell service's document command and its
// message box.
#include "text_to_smart_art.h"

#include "../src/host/text_to_smartart.h"
#include "host.h"
#include "shape.h"
#include "shape_range.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

// The host of a range's shapes; null for an empty range, which holds no text to convert.
Host* hostOf(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::VuxShape> first;
    if (!range || FAILED(range->Item(1, first.put())) || !first) return nullptr;
    auto* ref = dynamic_cast<ShapeRef*>(first.get());
    return ref ? ref->host() : nullptr;
}

}  // namespace

}  // namespace hostsim

namespace texttosmartarthelper {

bool isTextToSmartArtEnable(oldapi::VuxShapeRange* range) {
    hostsim::Host* host = hostsim::hostOf(range);
    return host && host->textToSmartArt.enabled;
}

HRESULT textToSmartArt(oldapi::VuxShapeRange* range, int32_t state) {
    hostsim::Host* host = hostsim::hostOf(range);
    if (!host || host->faults.shouldFail(QStringLiteral("textToSmartArt"))) return status::kFail;
    auto* r = dynamic_cast<hostsim::ShapeRange*>(range);
    const QVector<int> ids = r ? r->ids() : QVector<int>();
    host->textToSmartArt.conversions.append(hostsim::TextToSmartArt::Conversion{ids, state});
    QStringList names;
    for (int id : ids)
        if (const hostsim::Shape* s = host->model.find(id)) names << s->name;
    host->log.add(QStringLiteral("text-to-smartart %1 state=%2").arg(names.join(QLatin1Char(' '))).arg(state));
    return 0;
}

}  // namespace texttosmartarthelper
