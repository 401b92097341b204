#include "commands/cmd_create_shape.h"

namespace {

// One rule for both handlers: only the handler's own object is local.
int _isLocalResource(const IZPopupShape* own, const IZPopupShape* item) { return item && item == own; }

}  // namespace

ZCmdCreateShape::~ZCmdCreateShape() {
    m_gallery.reset();
    m_onlineItem.reset();
    m_items.reset();
}

// The gallery commands are not built yet: they pass on.
HRESULT ZCmdCreateShape::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdCreateShape::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

int ZCmdCreateShape::IsLocalResource(IZPopupShape* item) const { return _isLocalResource(m_gallery.get(), item); }

ZCmdResourceLib::~ZCmdResourceLib() {
    m_resLib.reset();
    m_libs.reset();
}

HRESULT ZCmdResourceLib::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdResourceLib::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

int ZCmdResourceLib::IsLocalResource(IZPopupShape* item) const { return _isLocalResource(m_resLib.get(), item); }

HRESULT ZCmdEducationResLib::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdEducationResLib::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdCreateShape& getCmdCreateShape() {
    static ZCmdCreateShape s_handler;
    return s_handler;
}

ZCmdResourceLib& getCmdResourceLib() {
    static ZCmdResourceLib s_handler;
    return s_handler;
}

ZCmdEducationResLib& getCmdEduResLib() {
    static ZCmdEducationResLib s_handler;
    return s_handler;
}
