// The record the host's insert-object dialog fills: the dialog's four flags,
// the source file, the class to make and how its icon is shown.
#pragma once
#include <QString>
#include <cstdint>

#include "host/bstr.h"
#include "host/ole_insert.h"

class ZOleInsertUiObject : public IZOleInsertUi {
public:
    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    HRESULT set(int16_t flag1, int16_t flag2, int16_t flag3, int16_t flag4, const char16_t* filePath,
                const char16_t* className, const GUID* classId, const char16_t* iconFile, const char16_t* iconLabel,
                int32_t iconIndex) override;

    // The flags as the dialog set them (index 0 to 3; -1 is set).
    int16_t flag(int index) const { return index >= 0 && index < 4 ? m_flags[index] : int16_t(0); }
    QString filePath() const { return qstringFromBstr(m_filePath); }
    QString className() const { return qstringFromBstr(m_className); }
    const GUID& classId() const { return m_classId; }
    QString iconFile() const { return qstringFromBstr(m_iconFile); }
    QString iconLabel() const { return qstringFromBstr(m_iconLabel); }
    int32_t iconIndex() const { return m_iconIndex; }

protected:
    ZOleInsertUiObject() = default;
    ~ZOleInsertUiObject() override;
    ZOleInsertUiObject(const ZOleInsertUiObject&) = delete;
    ZOleInsertUiObject& operator=(const ZOleInsertUiObject&) = delete;

private:
    int16_t m_flags[4] = {0, 0, 0, 0};
    BSTR m_filePath = nullptr;  // owned, as are the other strings
    BSTR m_className = nullptr;
    GUID m_classId{};
    BSTR m_iconFile = nullptr;
    BSTR m_iconLabel = nullptr;
    int32_t m_iconIndex = 0;
};
