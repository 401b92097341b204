#pragma once
#include <QRect>
#include <QStringList>

#include "../src/host/osr_caret.h"

namespace hostsim {

class Host;

// The caret of a web-extension layer: each setter and update call is kept
// in order (`calls`: "x 10", "y 20", "height 16", "width 1", "update 0");
// an update takes the values set into rect and logs `osr-caret X,Y,W,H`.
class OsrCaret final : public ICaret {
public:
    explicit OsrCaret(Host* host) : m_host(host) {}
    void setX(int32_t x) override;
    void setY(int32_t y) override;
    void setHeight(int32_t height) override;
    void setWidth(int32_t width) override;
    void update(int32_t flags) override;

    QStringList calls;
    QRect rect;  // as of the last update

private:
    Host* m_host;
    int32_t m_x = 0, m_y = 0, m_height = 0, m_width = 0;
};

}  // namespace hostsim
