/*
 * Answers SmartArt property queries out of registered schemas and hands out two small interface
 * objects that point back to the same services object. A schema has to be registered before
 * getValue can find a property of its group; from then on an entry in `values` wins over the
 * schema's default. The core object leads a caller to the property store, and queryService leads
 * to the edit block. Both helpers are deleted with the services object, so a pointer to them must
 * not outlive it.
 */
#include "smart_art_doc_services.h"

#include "host.h"

namespace hostsim {

namespace {

// The answer of an object owned by the services that offers one interface.
HRESULT answerOne(const GUID& iid, const GUID& own, IUnknown* self, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != own) return status::kNoInterface;
    *out = self;
    return status::S_OK_;
}

}  // namespace

// Owned by the services: their references are not counted.
struct SmartArtDocServices::Core final : drawing::smartart::IZSmartArtPropertyStoreSource {
    explicit Core(SmartArtDocServices* owner) : m_owner(owner) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        return answerOne(iid, iids::IZSmartArtPropertyStoreSource, this, out);
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    drawing::smartart::IZSmartArtPropertyStore* getPropertyStore(int32_t which) override {
        // The services object is itself the store, reached as number 1; another number gets null.
        return which == 1 ? m_owner : nullptr;
    }
    SmartArtDocServices* m_owner;
};

struct SmartArtDocServices::Block final : drawing::smartart::IZSmartArtNodeEditBlock {
    explicit Block(SmartArtDocServices* owner) : m_owner(owner) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        return answerOne(iid, iids::IZSmartArtNodeEditBlock, this, out);
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    int32_t isNodeEditBlocked() override { return m_owner->nodeEditBlocked; }
    SmartArtDocServices* m_owner;
};

SmartArtDocServices::SmartArtDocServices() : m_core(new Core(this)), m_block(new Block(this)) {}

SmartArtDocServices::~SmartArtDocServices() {
    delete m_core;
    delete m_block;
}

HRESULT SmartArtDocServices::registerSchema(const drawing::smartart::GroupSchema* schema) {
    // getValue reads records and definitions->entries with the same index, so a schema whose two
    // counts differ is refused.
    if (!schema || !schema->records || !schema->definitions || schema->definitions->count != schema->count)
        return status::kInvalidArg;
    ++registrations;
    // The pointer is kept, not a copy, so the schema must outlive this object. A second schema for
    // the same group replaces the first.
    m_groups.insert(schema->group, schema);
    return status::S_OK_;
}

HRESULT SmartArtDocServices::getValue(uint32_t id, int32_t, int64_t* out) {
    if (!out) return status::kPointer;
    ++queries;
    // Bits 16 to 23 of the id name the group: 0x00030005 belongs to group 3. A group that was not
    // registered gives null here.
    const drawing::smartart::GroupSchema* schema = m_groups.value((id >> 16) & 0xFF);
    if (!schema) return status::kInvalidArg;
    for (uint32_t i = 0; i < schema->count; ++i) {
        if (schema->records[i].id != id) continue;
        *out = values.contains(id) ? values.value(id) : schema->definitions->entries[i].defaultValue;
        return status::S_OK_;
    }
    return status::kInvalidArg;
}

IUnknown* SmartArtDocServices::coreObject() { return m_core; }

HRESULT SmartArtDocServices::queryService(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IZSmartArtNodeEditBlock || !hasNodeEditBlock) return status::kNoInterface;
    *out = static_cast<drawing::smartart::IZSmartArtNodeEditBlock*>(m_block);
    return status::S_OK_;
}

}  // namespace hostsim

bool IsSecurityDocReadOnly(IZDocument* doc) {
    auto* document = dynamic_cast<hostsim::Document*>(doc);
    // A null document or one of another class fails the cast and counts as not read-only.
    return document && document->host()->smartArtDoc.securityReadOnly;
}
