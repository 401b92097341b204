#pragma once
#include "../src/host/text_edit_host.h"

namespace hostsim {

class Host;

// The text of one framed shape as the text engine sees it: the story's
// length, read-only while the shape has prop readonly, the host's cached
// text-transaction tool, and the transaction tool's open state. Its word
// search stops at word starts (QTextBoundaryFinder's words), as users expect
// Ctrl+arrows to.
class TextStream final : public drawing::AbstractTextStream {
public:
    TextStream(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}
    int32_t length() const override;
    char16_t charAt(int32_t pos) const override;
    bool isReadOnly() const override;
    IZTextTransactionTool* transactionTool() override;
    bool isTransactionExecuting() const override;
    bool paragraphRange(int32_t pos, int32_t* start, int32_t* length) const override;
    HRESULT wordBoundary(int32_t pos, int32_t direction, int32_t* out) const override;

private:
    Host* m_host;
    int m_shapeId;
};

}  // namespace hostsim
