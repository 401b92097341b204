#pragma once
#include <QMap>
#include <QString>
#include <QVariant>

#include "../src/host/dialog_host.h"
#include "bounded_list.h"

namespace hostsim {

class Host;

class ExtensionService final : public IZExtensionService {
public:
    explicit ExtensionService(Host* host) : m_host(host) {}
    QVariant query(const QString& name, const QMap<QString, QVariant>& params) override;
    // The answer to each name; an invalid QVariant for a name not listed.
    QMap<QString, QVariant> answers;

    // Requests with a parameter map (message_dialog.cpp): kept, logged
    // `extension request MODE KEYS`; each mode answers requestAnswers' value
    // (0x80004001 for a mode not listed).
    HRESULT request(int32_t mode, const QMap<QString, QVariant>& params) override;
    struct Request {
        int32_t mode = 0;
        QMap<QString, QVariant> params;
    };
    BoundedList<Request> requests;
    QMap<int32_t, HRESULT> requestAnswers;
private:
    Host* m_host;
};

inline int64_t heldBytes(const ExtensionService::Request& r) { return int64_t(sizeof(r)) + 64 * r.params.size(); }

}  // namespace hostsim
