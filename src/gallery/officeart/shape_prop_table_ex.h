// A shape's property table as handed to the property converters: a counted reference.
#pragma once
#include "base_ref.h"
#include "obj_props_table_ex.h"

class ZShapePropTableEx final : public ZBaseRef {
public:
    // Takes a reference on table.
    explicit ZShapePropTableEx(ZObjPropsTableEx* table) : m_table(table) { m_table->addRef(); }
    ZObjPropsTableEx* table() const { return m_table; }

private:
    ~ZShapePropTableEx() override { m_table->release(); }
    ZObjPropsTableEx* m_table;
};
