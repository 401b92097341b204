/*
 * Keeps the host dialog's parameters as an ordered list of text pairs and serves them through the
 * string-map interface. Callers fill it with the Add methods or InitOpenDialog before the dialog
 * runs. The host then reads by position, by key or as one joined text, and each text goes out
 * through _putText as a new BSTR.
 */
#include "bridges/open_save_dlg_params.h"

#include "frame/dg_trans_caption.h"

namespace {

// A null BSTR counts as out of memory, so an empty value succeeds only because bstrFromQString
// gives a non-null string for it.
HRESULT _putText(const QString& text, BSTR* out) {
    if (!out) return status::kPointer;
    *out = bstrFromQString(text);
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

}  // namespace

HRESULT ZOpenSaveDlgParams::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    // Hands out the pointer without AddRef, as the counting methods do nothing here.
    if (iid == iids::IUnknown || iid == iids::IROStringsMap) {
        *out = static_cast<IROStringsMap*>(this);
        return status::S_OK_;
    }
    *out = nullptr;
    return status::kNoInterface;
}

HRESULT ZOpenSaveDlgParams::Count(uint32_t* out) {
    if (!out) return status::kPointer;
    *out = uint32_t(m_pairs.size());
    return status::S_OK_;
}

HRESULT ZOpenSaveDlgParams::Item(uint32_t, BSTR*) { return status::kNotImpl; }

uint32_t ZOpenSaveDlgParams::Find(const char16_t*) { return 0xFFFFFFFFu; }

// Gives one "key=value" line per pair, such as "FilterIndex=1" with a CR LF after it, repeated
// keys included.
HRESULT ZOpenSaveDlgParams::Join(BSTR* out) {
    QString all;
    for (const auto& p : m_pairs) all += p.first + QLatin1Char('=') + p.second + QLatin1String("\r\n");
    return _putText(all, out);
}

HRESULT ZOpenSaveDlgParams::KeyAt(uint32_t index, BSTR* out) {
    if (index >= uint32_t(m_pairs.size())) return status::kIndexOutOfRange;
    return _putText(m_pairs[int(index)].first, out);
}

HRESULT ZOpenSaveDlgParams::ValueAt(uint32_t index, BSTR* out) {
    if (index >= uint32_t(m_pairs.size())) return status::kIndexOutOfRange;
    return _putText(m_pairs[int(index)].second, out);
}

HRESULT ZOpenSaveDlgParams::ValueOf(const char16_t* key, BSTR* out) {
    const uint32_t i = IndexOf(key);
    if (i == 0xFFFFFFFFu) return status::kFail;
    return _putText(m_pairs[int(i)].second, out);
}

// The match is exact and case-sensitive. A second pair with the same key is reached only by
// position or through Join.
uint32_t ZOpenSaveDlgParams::IndexOf(const char16_t* key) {
    const QString k = qstringFromBstr(key);
    for (int i = 0; i < m_pairs.size(); ++i)
        if (m_pairs[i].first == k) return uint32_t(i);
    return 0xFFFFFFFFu;
}

void ZOpenSaveDlgParams::AddParam(const char16_t* key, const char16_t* value) {
    m_pairs.append({qstringFromBstr(key), qstringFromBstr(value)});
}

void ZOpenSaveDlgParams::AddParam(const QString& key, const QString& value) { m_pairs.append({key, value}); }

void ZOpenSaveDlgParams::AddBoolParam(const QString& key, int flag) {
    AddParam(key, flag ? QStringLiteral("True") : QStringLiteral("False"));
}

void ZOpenSaveDlgParams::InitOpenDialog(const QString& fileName, const QString& defaultExt, const QString& filter,
                                        int filterIndex, const char16_t* title, uint32_t options,
                                        const QString& initialDir, int ctl3D, int canCustom) {
    AddParam(QStringLiteral("Title"), title ? qstringFromBstr(title)
                                            : ZDgTransCaption::tr("vux_vuxcomm", "Open", "_vux_OpenDiagTitle").text());
    // The options go out in hexadecimal: 0x84246 becomes the text "0x84246".
    AddParam(QStringLiteral("Options"), QStringLiteral("0x") + QString::number(options, 16));
    AddParam(QStringLiteral("FilterIndex"), QString::number(filterIndex));
    AddParam(QStringLiteral("FileName"), fileName);
    AddParam(QStringLiteral("DefaultExt"), defaultExt);
    AddBoolParam(QStringLiteral("Ctl3D"), ctl3D);
    AddParam(QStringLiteral("Filter"), filter);
    AddParam(QStringLiteral("InitialDir"), initialDir);
    AddBoolParam(QStringLiteral("CanCustom"), canCustom);
    // Bit 24 is 0x1000000. A pair added here comes before one the caller adds later under the same
    // key, so this one wins in ValueOf.
    if (options & (1u << 24)) AddParam(QStringLiteral("IsShowRecentTab"), QStringLiteral("false"));
}
