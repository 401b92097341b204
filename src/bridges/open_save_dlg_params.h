// The parameters of the host's file-open dialog: an ordered list of
// (key, value) texts where keys may repeat and the first match wins. It
// lives on the caller's stack for the dialog call, so it counts no
// references.
#pragma once
#include <QPair>
#include <QString>
#include <QVector>

#include "host/export_macro.h"
#include "host/ro_strings.h"

class DGUIL_EXPORT ZOpenSaveDlgParams final : public IROStringsMap {
public:
    ZOpenSaveDlgParams() = default;
    virtual ~ZOpenSaveDlgParams() = default;
    ZOpenSaveDlgParams(const ZOpenSaveDlgParams&) = delete;
    ZOpenSaveDlgParams& operator=(const ZOpenSaveDlgParams&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 1; }
    HRESULT Count(uint32_t* out) override;
    HRESULT Item(uint32_t index, BSTR* out) override;
    uint32_t Find(const char16_t* text) override;
    HRESULT Join(BSTR* out) override;
    HRESULT KeyAt(uint32_t index, BSTR* out) override;
    HRESULT ValueAt(uint32_t index, BSTR* out) override;
    HRESULT ValueOf(const char16_t* key, BSTR* out) override;
    uint32_t IndexOf(const char16_t* key) override;

    // A null key or value is an empty text.
    void AddParam(const char16_t* key, const char16_t* value);
    void AddParam(const QString& key, const QString& value);
    void AddBoolParam(const QString& key, int flag);
    // title null: the translated "Open".
    void InitOpenDialog(const QString& fileName, const QString& defaultExt, const QString& filter, int filterIndex,
                        const char16_t* title, uint32_t options, const QString& initialDir, int ctl3D,
                        int canCustom);

    const QVector<QPair<QString, QString>>& pairs() const { return m_pairs; }

private:
    QVector<QPair<QString, QString>> m_pairs;
};
