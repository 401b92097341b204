#pragma once
#include <QRect>
#include <QString>

#include "../src/host/web_extension.h"

namespace hostsim {

class Host;

// How a web extension is shown: its edit state (entering and leaving it are
// logged as `webext NAME edit on|off`), where it is drawn in its layer's
// coordinates, and the presses it was readied for.
class WebExtensionVisual final : public drawing::WebExtensionOsrVisual {
public:
    WebExtensionVisual(Host* host, const QString& name);

    bool isEditState() override;
    void enterEditState() override;
    void leaveEditState() override;
    QRect viewRect() override;
    void preparePress(int32_t option) override;

    QString name;
    QRect rect{0, 0, 400, 200};
    bool editing = false;
    int prepared = 0;          // presses readied
    int32_t lastOption = -1;   // the option of the last one

private:
    void _log(const QString& what);
    Host* m_host;
};

}  // namespace hostsim
