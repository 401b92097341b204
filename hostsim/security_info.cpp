/*
 * Answers the security information's interface queries through the shared answerOwn helper.
 */
#include "security_info.h"

#include "com_answers.h"

namespace hostsim {

HRESULT SecurityInfo::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZSecurityInfo>(this, iids::IZSecurityInfo, iid, out);
}

}  // namespace hostsim
