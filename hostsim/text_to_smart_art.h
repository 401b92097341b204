#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

#include "bounded_list.h"

namespace hostsim {

class Host;

// The host's text-to-SmartArt helper and the layout command (20601) before
// it: whether the conversion is offered, the state the command hands back,
// and the conversions made (the range's shape names and the state).
class TextToSmartArt {
public:
    explicit TextToSmartArt(Host* host) : m_host(host) {}
    bool enabled = true;
    int32_t commandState = 1;
    struct Conversion { QVector<int> ids; int32_t state = 0; };
    BoundedList<Conversion> conversions;
    Host* host() const { return m_host; }

private:
    Host* m_host;
};

inline int64_t heldBytes(const TextToSmartArt::Conversion& c) { return int64_t(sizeof(c)) + 4 * c.ids.size(); }

}  // namespace hostsim
