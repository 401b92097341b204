// One property as handed to the property converters: a counted reference.
#pragma once
#include "base_ref.h"
#include "obj_prop_ex.h"

class ZShapePropEx final : public ZBaseRef {
public:
    // Takes a reference on prop.
    explicit ZShapePropEx(ZObjPropEx* prop) : m_prop(prop) { m_prop->addRef(); }
    ZObjPropEx* prop() const { return m_prop; }

private:
    ~ZShapePropEx() override { m_prop->release(); }
    ZObjPropEx* m_prop;
};
