// The one definition table that every shape record's property bag shares:
// 322 slots, each with its value kind and default.
#pragma once
#include <cstdint>

#include "host/property_bag.h"

// The library's own definition record: the host's form, whose visit callback
// it leaves empty, and the release hook of its interface slots in a field of
// its own, so that no visit ever calls the hook.
#pragma pack(push, 4)
struct ZShapePropertyDefinition {
    vux::ZPropertyDefinition definition;
    int32_t (*releaseHook)(int64_t* slot);
};
#pragma pack(pop)

// The process-wide record, filled on the first call; it is never freed.
const ZShapePropertyDefinition& shapePropertyDefinitionRecord();
// Its definition, the one the bags hold.
const vux::ZPropertyDefinition* shapePropertyDefinitions();

// An empty bag over the descriptor, with one reference. E_POINTER without
// out, E_INVALIDARG without a descriptor.
HRESULT createPropertyBag(const vux::ZPropertyDefinition* definition, vux::ZPropertyBag** out);

// The value of id from the bag, its parent chain (slot 0) or the bag's
// definition; isDefault, when given, tells which. An index past the
// definition reads 0 as a default.
int64_t lookupInheritedProperty(const vux::ZPropertyBag* bag, uint32_t id, int* isDefault = nullptr);

// The descriptor's hook: releases the interface a value slot holds and
// clears the slot. Always 0.
int32_t releaseInterfaceValue(int64_t* slot);
