// The stand-in stroke-modelling library that the ink tool loads at run time.
// Its smoothing is the stand-in's own and the simplest there is: every input
// point passes through as one result, its pressure unchanged.
#include <memory>
#include <vector>

#include "host/stroke_model.h"

namespace {

class PassThroughModel final : public inkmodel::Model {
public:
    int32_t configure(const inkmodel::Config* config) override {
        if (config) m_config = *config;
        m_pending.clear();
        return 0;
    }
    int32_t addInput(const inkmodel::Point* input, int32_t) override {
        if (input) m_pending.push_back(*input);
        return 0;
    }
    int32_t results(std::vector<inkmodel::Point>* out) override {
        if (!out) return -1;
        out->insert(out->end(), m_pending.begin(), m_pending.end());
        m_pending.clear();
        return 0;
    }

private:
    inkmodel::Config m_config;
    std::vector<inkmodel::Point> m_pending;
};

// The models handed out. The terminate call gets its slot already cleared,
// so it cannot say which model ends: the library frees them all once every
// model handed out has been terminated.
struct Models {
    std::vector<std::unique_ptr<PassThroughModel>> live;
    int outstanding = 0;
};

Models& models() {
    static Models m;
    return m;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) inkmodel::Model* GetStrokeModel(inkmodel::Model**) {
    Models& m = models();
    m.live.push_back(std::make_unique<PassThroughModel>());
    ++m.outstanding;
    return m.live.back().get();
}

extern "C" __attribute__((visibility("default"))) void TerminateStrokeModel(inkmodel::Model**) {
    Models& m = models();
    if (m.outstanding > 0 && --m.outstanding == 0) m.live.clear();
}
