/*
 * Defines the record's virtual destructor out of line, in one place.
 */
#include "webext/osr_share_info.h"

OsrShareInfo::~OsrShareInfo() = default;
