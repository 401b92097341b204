/*
 * Answers the document's queries from state kept in its Host; beyond a presence flag, a range test
 * or a named fault nothing is decided here. GetSelection, getIncRecoverFuncProxy and
 * getScriptControl null the out pointer before they can fail and add a reference to what they hand
 * out, which the caller must release. The getters that return a plain pointer add none.
 */
#include "document.h"

#include <cctype>

#include "../src/host/document_parts.h"
#include "../src/host/inc_backup.h"
#include "../src/host/macro.h"
#include "../src/host/notifier.h"
#include "../src/host/ole_control.h"
#include "../src/host/security_info.h"
#include "../src/host/transaction.h"
#include "com_answers.h"
#include "host.h"
#include "macro_policy.h"
#include "shape_props.h"

namespace hostsim {

HRESULT Document::GetSelection(IZSelection** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("GetSelection"))) return status::kFail;
    // The object is part of the host, so the pointer is good while the host lives; the added
    // reference balances the caller's Release.
    m_host->selection.AddRef();
    *out = &m_host->selection;
    return 0;
}

IZMacroController* Document::getMacroController() { return hasMacroController ? &m_host->macros : nullptr; }

HRESULT Document::getIncRecoverFuncProxy(IZIncRecoverFuncProxy** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_host->incRecorder.present) return status::kFail;
    m_host->incRecorder.AddRef();
    *out = &m_host->incRecorder;
    return 0;
}

int32_t Document::documentKind() { return m_host->resize.documentKind; }

bool Document::isClipNeeded() { return m_host->resize.clipNeeded; }

IZNotifier* Document::getNotifier() { return &m_host->drag.documentNotifier; }

HRESULT Document::getSecurityInfo(IZSecurityInfo** out) {
    return handOut<IZSecurityInfo>(m_host->hasSecurityInfo, &m_host->securityInfo, out, status::kNotImpl);
}

IZTransactionTool* Document::getTransactionTool() { return &m_host->transactions; }

HRESULT Document::getScriptControl(int32_t request, IZScriptControl** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Another request number and a missing control give the same code, so a caller cannot tell the
    // two apart.
    if (request != 1 || !m_host->controls.hasScriptControl) return status::kNoInterface;
    m_host->controls.scriptControl.AddRef();
    *out = &m_host->controls.scriptControl;
    return 0;
}

IZDesignMode* Document::getDesignMode() {
    return m_host->macroPolicy.hasDesignMode ? &m_host->macroPolicy.designMode : nullptr;
}

int32_t Document::getMacroMode() { return m_host->macroPolicy.macroMode; }

int32_t Document::queryControlDocState(int which) {
    const MacroPolicy& p = m_host->macroPolicy;
    // The queries count from 1 and the array from 0: which = 3 reads docStates[2], while 0 or 4
    // answers 0 without touching the array.
    return which >= 1 && which <= 3 ? p.docStates[which - 1] : 0;
}

IZDocumentParts* Document::getPartContainer() { return m_host->hasPartContainer ? &m_host->documentParts : nullptr; }

int32_t Document::queryControlState() { return m_host->menus.controlState; }

uint32_t Document::protectionRestrictions() { return m_host->menus.protection; }

// SmartArt services of the document (smart_art_doc_services.h).
HRESULT Document::queryDocService(const GUID& iid, void** out) { return m_host->smartArtDoc.queryService(iid, out); }

IUnknown* Document::getCoreObject() { return m_host->smartArtDoc.coreObject(); }

}  // namespace hostsim
