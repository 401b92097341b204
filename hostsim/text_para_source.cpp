#include "text_para_source.h"

#include <atomic>

#include "../src/host/text_edit.h"

#include "host.h"
#include "ref_counted.h"
#include "shape.h"

namespace hostsim {

namespace {

constexpr uint32_t kReadingOrderKey = 0xE0000019u;
constexpr int32_t kRightToLeft = 2;
std::atomic<int> s_live{0};

// One paragraph's reading order, counted.
class ParagraphProps final : public RefCounted<IZTextParaProps> {
public:
    explicit ParagraphProps(int32_t dir) : m_dir(dir) { ++s_live; }
    ~ParagraphProps() override { --s_live; }
    HRESULT getProperty(uint32_t key, int32_t* value) override {
        if (!value) return status::kPointer;
        if (key != kReadingOrderKey) return txstatus::kNotFound;
        *value = m_dir == kRightToLeft ? 1 : 0;
        return 0;
    }

private:
    int32_t m_dir;
};

}  // namespace

int TextParaSource::liveParagraphs() { return s_live; }

HRESULT TextParaSource::paragraphAt(int32_t pos, IZTextParaProps** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s) return status::kFail;
    if (pos < 0 || pos >= s->text.length()) return status::kInvalidArg;
    for (int32_t i = 0; i < s->text.paragraphCount(); ++i) {
        int32_t start = 0, length = 0;
        s->text.paragraphSpan(i, &start, &length);
        if (pos < start + length) {
            *out = new ParagraphProps(s->text.paragraph(i).dir);
            return 0;
        }
    }
    return status::kInvalidArg;
}

}  // namespace hostsim
