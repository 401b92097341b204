#pragma once
#include "../src/host/selection.h"
#include "../src/host/snap.h"
#include "bullet_table.h"

namespace hostsim {

class Host;

class Document final : public IZDocument {
public:
    explicit Document(Host* host) : m_host(host) {}
    HRESULT getSecurityInfo(IZSecurityInfo** out) override;  // selection_services.cpp
    HRESULT getIncRecoverFuncProxy(IZIncRecoverFuncProxy** out) override;  // inc_backup_recorder.cpp
    HRESULT GetSelection(IZSelection** out) override;
    IZTransactionTool* getTransactionTool() override;  // arrange_services.cpp: Host::transactions
    // Editing mode and notifier (drag_services.cpp)
    int32_t getCoopEditMode() override { return coopEditMode; }
    IZNotifier* getNotifier() override;
    int32_t coopEditMode = 0;  // 2: edited co-operatively
    // Drag and drop
    int32_t dropMode() override { return dropModeAnswer; }
    bool isCopyable() override { return copyable; }
    int32_t dragQuery(int which) override { return which == 1 ? dragQuery1 : which == 2 ? dragQuery2 : 0; }
    int32_t dropModeAnswer = 0;
    bool copyable = true;
    int32_t dragQuery1 = 0, dragQuery2 = 0;
    // The creation tools' document mode (create_services.h)
    bool isCompatibilityMode() override { return compatibilityMode; }
    bool compatibilityMode = false;
    // Control state and protection (menu_services.cpp)
    int32_t queryControlState() override;
    uint32_t protectionRestrictions() override;
    // The macro controller (create_services.cpp); null when hasMacroController is off.
    IZMacroController* getMacroController() override;
    bool hasMacroController = true;
    // Resizing (resize_support.cpp): Host::resize
    int32_t documentKind() override;
    bool isClipNeeded() override;
    // The script-control object of request 1 (control_services.cpp): Host::controls
    HRESULT getScriptControl(int32_t request, IZScriptControl** out) override;
    // The part container (document_parts.cpp): Host::documentParts while Host::hasPartContainer.
    IZDocumentParts* getPartContainer() override;
    // Design mode, macro mode and the three control queries (design_mode.cpp): Host::macroPolicy
    IZDesignMode* getDesignMode() override;
    int32_t getMacroMode() override;
    int32_t queryControlDocState(int which) override;
    // SmartArt (smart_art_doc_services.cpp): Host::smartArtDoc
    HRESULT queryDocService(const GUID& iid, void** out) override;
    IUnknown* getCoreObject() override;
    Host* host() const { return m_host; }
    // The bullet table the text selection reaches; none while hasBulletTable is off.
    BulletTable bullets;
    bool hasBulletTable = true;

private:
    Host* m_host;
};

}  // namespace hostsim
