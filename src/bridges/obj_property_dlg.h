// The host's format ("object property") dialog, fill-effects dialog,
// compress-pictures dialog and format task pane for a drawing layer's
// selection, and the small bridge objects packed for them.
#pragma once
#include <cstdint>

#include "bridges/obj_property_exports.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/texture.h"

// The fill the format dialog edits: the target fill the dialog sets last,
// and the layer's source fill object, kept alive while the dialog runs.
class ZWFillFormat : public IFillFormat2 {
public:
    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    // Holds source (may be null) in place of the one held before.
    void setSource(IUnknown* source);

    HRESULT ApplyTextureObject(IUnknown* textureInfo) override;
    HRESULT ApplyTextureFile(IUnknown* textureInfo) override;
    HRESULT ApplyTexture(IUnknown* textureInfo) override;
    int32_t GetCurrentTextureIndex(const QStringList& names, int32_t arg) override;
    HRESULT GetCurrentTexture(IVuxTexture** out) override;
    HRESULT SetValueA(int16_t value) override;
    HRESULT SetValueB(int16_t value) override;
    HRESULT SetTargetFill(IUnknown* fill) override;

    // The fill type of a texture fill.
    static constexpr int32_t kTextureFillType = 6;

protected:
    ZWFillFormat() = default;
    ~ZWFillFormat() override;

private:
    IUnknown* m_target = nullptr;  // one reference each
    IUnknown* m_source = nullptr;
};

// The format dialog's page state: page flags (15: every page) and the active page.
class ZWFillFormatEx : public IDlgPageControl {
public:
    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    int32_t GetPageFlags() override { return m_pageFlags; }
    HRESULT SetPageFlags(int32_t flags) override;
    int32_t GetPageIndex() override { return -1; }
    HRESULT SetPageIndex(int32_t) override { return status::S_OK_; }
    int32_t GetActivePage() override { return m_activePage; }
    HRESULT SetActivePage(int32_t page) override;

protected:
    ZWFillFormatEx(int32_t activePage, int32_t pageFlags) : m_activePage(activePage), m_pageFlags(pageFlags) {}
    ~ZWFillFormatEx() override = default;

private:
    int32_t m_activePage;
    int32_t m_pageFlags;
};

// Whether the host shows its tip about compressing pictures; read from the
// user configuration file when made and written back when the last
// reference goes.
class ZShowCompressPicturesTip : public IShowCompressPicturesTip {
public:
    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct();
    void FinalRelease();

    bool GetShowTip() override { return m_show; }
    HRESULT SetShowTip(bool show) override;

protected:
    ZShowCompressPicturesTip() = default;
    ~ZShowCompressPicturesTip() override = default;

private:
    bool m_show = true;
};

// The application kinds the dialogs are chosen by, and the format pane.
namespace dlgcmd {
constexpr uint32_t kAppKindA = 0x80000117;
constexpr uint32_t kAppKindB = 0x800002A1;
constexpr uint32_t kAppKindC = 0x800003FF;
constexpr int32_t kFormatPaneId = 24583;
}  // namespace dlgcmd

// _ObjPropertyDlg, the format dialog of the layer's selection, is exported
// (commands/obj_property_exports.h).
// Finds or makes the format task pane, shows it and tells it what to show.
HRESULT ShowDmlObjPropertyTaskpaneEx(IZApplication* app, FormatOptionType option, FormatPropertyType property,
                                     GroupContentType group, int allowPreview);
// The fill-effects dialog (kind 0) or the patterned-lines dialog (kind
// 0xFFFF) over every selected shape. id and opt are not used.
HRESULT ShowFillEffectsDlg(uint16_t kind, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                           AbstractLayerControl* layer);
// The compress-pictures dialog on the selection's pictures.
HRESULT showCompressPicturesDlg(IZApplication* app, AbstractLayerControl* layer);
