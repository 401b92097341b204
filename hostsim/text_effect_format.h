#pragma once
#include <QString>
#include <QVector>

#include "../src/host/word_art.h"

namespace hostsim {

class Host;

// Whether every shape of ids is a WordArt (none: false).
bool allWordArt(Host* host, const QVector<int>& ids);

// The text effect of a WordArt or of a range of WordArts, kept in each
// shape's props (hostsim/README.md): getters give the shapes' common value or
// -2, setters write every shape. Answers iids::TextEffect.
class TextEffectFormat final : public oldapi::VuxTextEffectFormat {
public:
    TextEffectFormat(Host* host, const QVector<int>& ids) : m_host(host), m_ids(ids) {}
    // The name of the first shape it stands for.
    QString shapeName() const;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Alignment(int32_t& v) override;
    HRESULT put_Alignment(int32_t v) override;
    HRESULT get_NormalizedHeight(oldapi::VuxTriState& v) override;
    HRESULT put_NormalizedHeight(oldapi::VuxTriState v) override;
    HRESULT get_PresetShape(int32_t& v) override;
    HRESULT put_PresetShape(int32_t v) override;
    HRESULT get_PresetTextEffect(int32_t& v) override;
    HRESULT put_PresetTextEffect(int32_t v) override;
    HRESULT get_RotatedChars(oldapi::VuxTriState& v) override;
    HRESULT put_RotatedChars(oldapi::VuxTriState v) override;
    HRESULT get_Tracking(float& v) override;
    HRESULT put_Tracking(float v) override;
    HRESULT ToggleVerticalText() override;

private:
    ~TextEffectFormat() override = default;
    HRESULT _get(const char* op, const char* key, int32_t& out);
    HRESULT _put(const char* op, const char* key, int32_t value, int32_t first, int32_t last);
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
