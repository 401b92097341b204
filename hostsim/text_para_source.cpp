#include "text_para_source.h"

#include <atomic>

#include "../src/host/text_edit.h"

#include "host.h"
#include "ref_counted.h"
#include "shape.h"

namespace hostsim {

namespace {

constexpr uint32_t kReadingOrderKey = 0xE0000019u;
constexpr uint32_t kOutlineLevelKey = 0xE0000010u;
constexpr int32_t kRightToLeft = 2;
std::atomic<int> s_live{0};

// One paragraph's reading order and outline level, counted.
class ParagraphProps final : public RefCounted<IZTextParaProps> {
public:
    ParagraphProps(int32_t dir, int32_t level) : m_dir(dir), m_level(level) { ++s_live; }
    ~ParagraphProps() override { --s_live; }
    HRESULT getProperty(uint32_t key, int32_t* value) override {
        if (!value) return status::kPointer;
        if (key == kOutlineLevelKey) {
            *value = m_level;
            return 0;
        }
        if (key != kReadingOrderKey) return txstatus::kNotFound;
        *value = m_dir == kRightToLeft ? 1 : 0;
        return 0;
    }

private:
    int32_t m_dir, m_level;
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
            const ParaProps p = s->text.paragraph(i);
            *out = new ParagraphProps(p.dir, p.level);
            return 0;
        }
    }
    return status::kInvalidArg;
}

}  // namespace hostsim
