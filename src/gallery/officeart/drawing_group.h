// The walk of a drawing-group container, which holds the picture store.
#pragma once
#include "host/istream.h"

#include "bstore_parse_ex.h"

// Walks the drawing-group container at the stream's position (its body cut
// at limit) and parses its picture store into *store, made on first need.
// 0, kWrongRecordType when the record is no drawing group, E_FAIL when the
// walk broke off; the store's own result is not looked at.
HRESULT readDrawingGroup(ZBStoreParseEx** store, IStream* stream,
                         uint64_t limit = ioreader::ZStreamReader::kNoLimit);
