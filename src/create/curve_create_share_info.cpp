/*
 * Gives the curve record's virtual destructor its single out-of-line definition.
 */
#include "create/curve_create_share_info.h"

CurveCreateShareInfo::~CurveCreateShareInfo() = default;
