// The host's collector of usage events.
#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "com.h"

namespace iids {
constexpr GUID IZUsageCollector = GUID::parse("{5F0B2C84-3E19-4A7D-B6C2-91D4E8A07B36}");
}

struct IZUsageCollector : IUnknown {
    // One event: its name and its key/value strings in order.
    virtual HRESULT Send(const QString& name, const QList<QPair<QString, QString>>& values) = 0;
};
