#pragma once
#include <memory>

#include "../src/host/text_edit_host.h"
#include "text_story.h"

namespace hostsim {

class Host;

// A stretch of one frame's story handed out by its text stream: it follows
// the story's edits before and inside it (text_story.h) for as long as it
// is held, and deletes what it covers then; fault TextRange.deleteText.
class TextStreamRange final : public IZTextRange {
public:
    TextStreamRange(Host* host, int shapeId, std::shared_ptr<FollowedSpan> span);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override;
    int32_t start() override { return m_span->start; }
    int32_t length() override { return m_span->length; }
    HRESULT deleteText(int32_t flag) override;

private:
    ~TextStreamRange() = default;
    Host* m_host;
    int m_shapeId;
    std::shared_ptr<FollowedSpan> m_span;
    uint32_t m_refs = 1;
};

}  // namespace hostsim
