#include "hostsim.h"

#include "com_answers.h"
#include "shape_props.h"

namespace hostsim {

HRESULT SecurityInfo::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZSecurityInfo>(this, iids::IZSecurityInfo, iid, out);
}

}  // namespace hostsim
