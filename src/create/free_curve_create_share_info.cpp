/*
 * Gives the record's virtual destructor its single out-of-line definition.
 */
#include "create/free_curve_create_share_info.h"

FreeCurveCreateShareInfo::~FreeCurveCreateShareInfo() = default;
