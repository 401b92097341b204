// What a shape made by a gallery factory answers so that a source can pass
// on what its drawing records say: the text, the record flags and the
// rotation. A shape may answer none of them.
#pragma once
#include <QString>
#include <cstdint>

#include "com.h"
#include "visual.h"

namespace iids {
constexpr GUID IZShapeTextSetup = GUID::parse("{09001C72-A0E1-4D7F-B099-992BE424DEB3}");
constexpr GUID IZShapeFlagSetup = GUID::parse("{599CDE2F-4D6D-4A53-A9CF-E86470F18E6E}");
constexpr GUID IZShapeRotationSetup = GUID::parse("{3F0C6A21-7B9E-4D25-8E41-C2A7D05B9F63}");
}  // namespace iids

struct IZShapeTextSetup : IUnknown {
    virtual HRESULT getText(QString* text) = 0;
    // length: characters of text to take; fontSize: points.
    virtual HRESULT setText(const QString& text, int32_t length, uint32_t fontSize) = 0;
};

// The record flags, each as a getter and its setter.
struct IZShapeFlagSetup : IUnknown {
    virtual bool isGroup() = 0;
    virtual void setGroup(bool on) = 0;
    virtual bool isChild() = 0;
    virtual void setChild(bool on) = 0;
    virtual bool isPatriarch() = 0;
    virtual void setPatriarch(bool on) = 0;
    virtual bool isOleShape() = 0;
    virtual void setOleShape(bool on) = 0;
    virtual bool hasMaster() = 0;
    virtual void setHasMaster(bool on) = 0;
    virtual bool isFlipH() = 0;
    virtual void setFlipH(bool on) = 0;
    virtual bool isFlipV() = 0;
    virtual void setFlipV(bool on) = 0;
    virtual bool isConnector() = 0;
    virtual void setConnector(bool on) = 0;
    virtual bool isBackground() = 0;
    virtual void setBackground(bool on) = 0;
};

struct IZShapeRotationSetup : IUnknown {
    virtual HRESULT setRotation(drawing::Angle* angle) = 0;  // 60000ths of a degree
};
