// The gallery and resource-library creation commands: the built-in shape
// gallery with its online item, the resource library of ready-made shapes and
// the education library.
#pragma once
#include "frame/cmd_handle_base.h"
#include "host/export_macro.h"
#include "host/com.h"
#include "host/popup_shape.h"

// The gallery objects are held with one reference each; a copy of a handler
// holds references of its own.
class ZCmdCreateShape : public ZCmdHandleBase {
public:
    ZCmdCreateShape() = default;
    ZCmdCreateShape(const ZCmdCreateShape&) = default;
    ZCmdCreateShape& operator=(const ZCmdCreateShape&) = default;
    ~ZCmdCreateShape() override;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // True exactly when item is this handler's own built-in gallery.
    int IsLocalResource(IZPopupShape* item) const;
    // The item collection handed to the gallery (null before first use).
    IZPopupShapes* items() const { return m_items.get(); }

protected:
    // Makes the gallery, the online item and their collection on first use.
    HRESULT _createGalleryObjects();

    zv_comptr<IZPopupShapes> m_items;
    zv_comptr<IZPopupShape> m_gallery;
    zv_comptr<IZPopupShape> m_onlineItem;
};

class ZCmdResourceLib : public ZCmdHandleBase {
public:
    ZCmdResourceLib() = default;
    ZCmdResourceLib(const ZCmdResourceLib&) = default;
    ZCmdResourceLib& operator=(const ZCmdResourceLib&) = default;
    ~ZCmdResourceLib() override;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // True exactly when item is this handler's own resource library.
    int IsLocalResource(IZPopupShape* item) const;
    // The library collection (null before first use).
    IZPopupShapes* libs() const { return m_libs.get(); }

    // 1 until the library and its collection were made and handed to an item.
    DGUIL_EXPORT static int32_t m_sbNeedCustomIntf;

protected:
    zv_comptr<IZPopupShapes> m_libs;
    zv_comptr<IZPopupShape> m_resLib;
};

class ZCmdEducationResLib : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // 1 until the education library was opened and handed to an item.
    DGUIL_EXPORT static int32_t m_sbNeedEduResLib;

protected:
    zv_comptr<IZPopupShape> m_eduLib;
};

ZCmdCreateShape& getCmdCreateShape();
// Serves in place of the gallery handler in a compatibility-mode document.
ZCmdResourceLib& getCmdResourceLib();
ZCmdEducationResLib& getCmdEduResLib();
