/*
 * Both document getters hand out the same m_document member; they differ only in the condition
 * passed to handOut, which is constant for the plain document and the hasProtectedDocument flag
 * for the protected one.
 */
#include "active_window.h"

#include "com_answers.h"

namespace hostsim {

namespace {
constexpr GUID kAppWindowIID = GUID::parse("{6E1D3B07-92A4-4C5E-8F31-B0C7A2E95D14}");
}  // namespace

HRESULT ActiveWindow::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZAppWindow>(this, kAppWindowIID, iid, out);
}

HRESULT ActiveWindow::document(IZWindowDocument** out) {
    return handOut<IZWindowDocument>(true, &m_document, out, status::kFail);
}

HRESULT ActiveWindow::protectedViewDocument(IZWindowDocument** out) {
    return handOut<IZWindowDocument>(hasProtectedDocument, &m_document, out, status::kFail);
}

}  // namespace hostsim
