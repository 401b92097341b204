/*
 * Offers the host's filter manager a constexpr table that pairs each creation record's type with a
 * function that makes such a record. A further record needs a row here, and its class must supply
 * kType, a default constructor and a conversion to IFilterShareInfo*.
 */
#include "create/create_share_info_factories.h"

#include "create/callout_create_share_info.h"
#include "create/common_create_share_info.h"
#include "create/connector_create_share_info.h"
#include "create/curve_create_share_info.h"
#include "create/free_curve_create_share_info.h"
#include "create/line_create_share_info.h"
#include "create/polygon_create_share_info.h"
#include "create/signature_add_share_info.h"
#include "create/text_box_create_share_info.h"
#include "host/filter_mgr.h"

namespace {

struct FactoryRow {
    uint32_t type;
    IFilterShareInfo* (*make)();
};

template <class Record>
IFilterShareInfo* _make() {
    return new Record;
}

template <class Record>
constexpr FactoryRow _row() {
    return {Record::kType, &_make<Record>};
}

constexpr FactoryRow kFactories[] = {
    _row<CommonCreateShareInfo>(), _row<ConnectorCreateShareInfo>(), _row<CurveCreateShareInfo>(),
    _row<FreeCurveCreateShareInfo>(), _row<LineCreateShareInfo>(),  _row<CalloutCreateShareInfo>(),
    _row<PolygonCreateShareInfo>(),   _row<TextBoxCreateShareInfo>(), _row<SignatureAddShareInfo>(),
};

}  // namespace

HRESULT registerCreateShareInfoFactories(GlobalFilterMgr* mgr) {
    if (!mgr) return status::kInvalidArg;
    HRESULT result = status::S_OK_;
    for (const FactoryRow& row : kFactories) {
        const HRESULT hr = mgr->registerShareInfoFactory(row.type, row.make);
        // A refusal doesn't stop the loop: if the second and fifth rows fail, the second's status
        // comes back and the later rows are still offered.
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    return result;
}
