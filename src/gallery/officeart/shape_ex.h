// A shape as handed to the property converters: a counted reference on its
// parse. The queries through a shape answer from its property table; a
// shape without one answers as if the property were absent.
#pragma once
#include <cstdint>

#include "base_ref.h"
#include "shape_parse_ex.h"
#include "shape_prop_ex.h"
#include "shape_prop_table_ex.h"

class ZShapeEx final : public ZBaseRef {
public:
    // Takes a reference on parse.
    explicit ZShapeEx(ZShapeParseEx* parse) : m_parse(parse) { m_parse->addRef(); }
    ZShapeParseEx* parse() const { return m_parse; }

private:
    ~ZShapeEx() override { m_parse->release(); }
    ZShapeParseEx* m_parse;
};

// As getIntPropOfTable on the shape's table.
bool getIntProp(const ZShapeEx* shape, int32_t id, uint32_t* value);
// True with the flag's value when its set sets it.
bool getBoolProp(const ZShapeEx* shape, int32_t pseudoId, uint32_t* value);
// As getStringPropOfTable on the shape's table.
bool getStringProp(const ZShapeEx* shape, int32_t id, const char16_t** text);
// 0 with the wrapped property, E_NOINTERFACE when absent.
HRESULT getComplexProp(const ZShapeEx* shape, int32_t id, ZShapePropEx** out);
// 0 with the wrapped table, E_NOINTERFACE without a table, E_FAIL when the
// wrapper cannot be made.
HRESULT getPropTable(const ZShapeEx* shape, ZShapePropTableEx** out);
