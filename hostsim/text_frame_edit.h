#pragma once
#include <QVector>

#include "../src/host/drawing_extension.h"

namespace hostsim {

class Host;

// The editing side of a text frame over shapes, with its edit service: the
// frames among them whose text is edited, select-all given to the edited
// frame's text edit filter, and the visual of the edited frame (else of the
// first shape) for leaving editing.
class TextFrameEdit final : public oldapi::IVuxTextFrameEdit, public oldapi::IVuxTextEditService {
public:
    TextFrameEdit(Host* host, const QVector<int>& shapeIds) : m_host(host), m_ids(shapeIds) {}
    TextFrameEdit(const TextFrameEdit&) = delete;
    TextFrameEdit& operator=(const TextFrameEdit&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    QVector<drawing::AbstractTextFrame*> editedTextObjects() override;
    // 0x80004005 when none of the frames is edited or its layer has no filter.
    HRESULT selectAll() override;
    drawing::AbstractTextframeVisual* textframeVisual() override;

private:
    ~TextFrameEdit() = default;
    // The edited shape among the ids; 0 for none.
    int _edited() const;
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
