/*
 * Holds one insert-object answer: set() stores the values in a single call and the header's
 * getters hand the texts out as QString copies. The object owns its four strings, so each new text
 * is a fresh copy that replaces the freed old one, and the destructor frees the last.
 */
#include "bridges/ole_insert_ui_object.h"

namespace {

// Copies before freeing: the text may be the one held.
void replace(BSTR& slot, const char16_t* text) {
    BSTR copy = SysAllocString(text);
    SysFreeString(slot);
    slot = copy;
}

}  // namespace

ZOleInsertUiObject::~ZOleInsertUiObject() {
    SysFreeString(m_filePath);
    SysFreeString(m_className);
    SysFreeString(m_iconFile);
    SysFreeString(m_iconLabel);
}

HRESULT ZOleInsertUiObject::_InternalQueryInterface(const GUID& iid, void** out) {
    if (iid == iids::IUnknown || iid == iids::IZOleInsertUi) {
        *out = static_cast<IZOleInsertUi*>(this);
        return status::S_OK_;
    }
    return status::kNoInterface;
}

HRESULT ZOleInsertUiObject::set(int16_t flag1, int16_t flag2, int16_t flag3, int16_t flag4, const char16_t* filePath,
                                const char16_t* className, const GUID* classId, const char16_t* iconFile,
                                const char16_t* iconLabel, int32_t iconIndex) {
    m_flags[0] = flag1;
    m_flags[1] = flag2;
    m_flags[2] = flag3;
    m_flags[3] = flag4;
    replace(m_filePath, filePath);
    replace(m_className, className);
    // A null classId keeps the id from an earlier call, while a null text clears its slot.
    if (classId) m_classId = *classId;
    replace(m_iconFile, iconFile);
    replace(m_iconLabel, iconLabel);
    m_iconIndex = iconIndex;
    return status::S_OK_;
}
