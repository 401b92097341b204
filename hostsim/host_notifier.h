#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include <cstdint>

#include "../src/host/notifier.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

// Logs "notify CODE PARAM" (an insertion's rectangle, when not null, after
// it as X,Y,W,H; a picture record's shape name, "-" for none) and keeps every
// notification posted to it.
class HostNotifier final : public IZNotifier {
public:
    explicit HostNotifier(Host* host) : m_host(host) {}
    HRESULT postNotify(const vuxNotify& notify) override;

    struct Posted {
        int32_t code;
        int64_t param;
        QRectF rect;  // an insertion's; null for the others
    };
    BoundedList<Posted> posted;

private:
    QString _pictureName(IUnknown* picture) const;
    Host* m_host;
};

}  // namespace hostsim
