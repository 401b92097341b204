// Reading a property table record (0xF00B, or the tertiary 0xF122) into a
// table, and the typed queries the property converters make of a table.
#pragma once
#include <cstdint>

#include "host/istream.h"

#include "obj_props_table_ex.h"
#include "shape_prop_ex.h"
#include "shape_prop_table_ex.h"
#include "stream_reader.h"

// Replaces the table's contents with the record at the stream's position,
// its body cut at limit. 0; kWrongRecordType (table empty) for another
// record; E_FAIL when the record broke off (the properties before it kept).
HRESULT readShapePropertyTable(ZObjPropsTableEx* table, IStream* stream,
                               uint64_t limit = ioreader::ZStreamReader::kNoLimit);

// The value of a present property; a negative picture index (pib,
// fillBlip) is its low 16 bits, sign-extended. A null table has nothing.
bool getIntPropOfTable(const ZObjPropsTableEx* table, int32_t id, uint32_t* value);
// True with the flag's value when its set sets it.
bool getBoolPropOfTable(const ZObjPropsTableEx* table, int32_t pseudoId, uint32_t* value);
// True with the complex data as text (ending at its first 0 or at the
// data's end) when it is there and does not start with 0; else false, null.
// The text lives as long as the table's property.
bool getStringPropOfTable(const ZObjPropsTableEx* table, int32_t id, const char16_t** text);
// The property (a flag's pseudo id gives a new plain one) wrapped for a
// converter: 0, the failure of ZObjPropsTableEx::getProp, or E_FAIL without
// a table or when the wrapper cannot be made.
HRESULT getComplexPropOfTable(const ZShapePropTableEx* table, int32_t id, ZShapePropEx** out);
// The element size of an array property: cbElem, or for a negative cbElem
// its magnitude / 4 (0xFFF0 gives 4); 0 without an array header.
uint32_t arrayElementSize(const ZShapePropEx* prop);
