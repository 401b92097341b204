#pragma once
#include <QMap>

#include "../src/host/smartart_graphic.h"

namespace hostsim {

// The document's SmartArt services: the property store of its core object
// (a group answers once its schema is registered; an unset property answers
// its default), the node-edit block service (offered while hasNodeEditBlock),
// and whether its security settings open it read-only.
class SmartArtDocServices final : public drawing::smartart::IZSmartArtPropertyStore {
public:
    SmartArtDocServices();
    ~SmartArtDocServices() override;
    SmartArtDocServices(const SmartArtDocServices&) = delete;
    SmartArtDocServices& operator=(const SmartArtDocServices&) = delete;

    HRESULT registerSchema(const drawing::smartart::GroupSchema* schema) override;
    HRESULT getValue(uint32_t id, int32_t flags, int64_t* out) override;

    IUnknown* coreObject();
    HRESULT queryService(const GUID& iid, void** out);

    QMap<uint32_t, int64_t> values;  // the properties set
    int registrations = 0;           // registerSchema calls
    int queries = 0;                 // getValue calls
    bool hasNodeEditBlock = false;
    int32_t nodeEditBlocked = 0;
    bool securityReadOnly = false;

private:
    struct Core;
    struct Block;
    QMap<uint32_t, const drawing::smartart::GroupSchema*> m_groups;
    Core* m_core;
    Block* m_block;
};

}  // namespace hostsim
