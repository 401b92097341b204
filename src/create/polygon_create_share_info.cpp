/*
 * Defines the record's virtual destructor out of line, with default behaviour.
 */
#include "create/polygon_create_share_info.h"

PolygonCreateShareInfo::~PolygonCreateShareInfo() = default;
