// What the connector tools ask of the host beyond shapes: the layer's shapes
// as one range, a connector's route computed from two end descriptions and
// given back as its path. Points are layer units.
#pragma once
#include <QPoint>
#include <QRect>
#include <QVariant>

#include "com.h"
#include "shape.h"

namespace iids {
// Asked of a connector's format.
constexpr GUID IVuxConnectorRouter = GUID::parse("{08B14E68-D0AE-4350-9B56-A267EEF9BE26}");
// Asked of the layer's shape object.
constexpr GUID IVuxLayerShapes = GUID::parse("{4B0E7A52-91C3-4F6D-8E2A-6D1F3C9B07A4}");
}  // namespace iids

// One end of a route: the point, the rectangle the route leaves (the attached
// shape's frame, or a 1 x 1 one at a free end), the direction it leaves in
// (degrees, 0 along +x, 90 along +y) and whether it is attached.
struct VuxConnectorEnd {
    QPoint point;
    QRect rect;
    double angle = 0.0;
    int32_t attached = 0;
};

struct IVuxConnectorRouter : IUnknown {
    // Writes the route into points (room for count points) and sets count to
    // the points used; 0x80070057 when the room is too small.
    virtual HRESULT RouteConnector(const VuxConnectorEnd& start, const VuxConnectorEnd& end, QPoint* points,
                                   int32_t& count) = 0;
    // Gives the connector the path (at least two points) as its geometry.
    virtual HRESULT SetPath(const QPoint* points, int32_t count) = 0;
};

struct IVuxFreeformBuilder;

struct IVuxLayerShapes : IUnknown {
    // An empty index: a range of every shape of the layer, with a reference.
    virtual HRESULT Range(const QVariant& index, oldapi::VuxShapeRange** out) = 0;
    // A new straight line in the box (layer units, from its top-left to its
    // bottom-right corner), with a reference, inside the open transaction.
    virtual HRESULT AddLine(float left, float top, float right, float bottom, oldapi::VuxShape** out) {
        (void)left, (void)top, (void)right, (void)bottom;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // A freeform builder (freeform.h) started at a point (points) with an
    // editing type, with a reference.
    virtual HRESULT StartFreeform(float x, float y, int32_t editingType, IVuxFreeformBuilder** out) {
        (void)x, (void)y, (void)editingType;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // A new OLE object, with a reference, inside the open transaction: its
    // frame (layer units, -1 each: the host's choice), the class to make, the
    // source file (null: a new object of the class), linked to the file or
    // not, and whether it is shown as the icon of the icon file's index with
    // the label (the booleans -1 or 0).
    virtual HRESULT AddOLEObject(float left, float top, float width, float height, const char16_t* className,
                                 const char16_t* fileName, oldapi::VuxTriState link, const char16_t* iconFile,
                                 int32_t iconIndex, const char16_t* iconLabel, oldapi::VuxTriState asIcon,
                                 oldapi::VuxShape** out) {
        (void)left, (void)top, (void)width, (void)height, (void)className, (void)fileName, (void)link;
        (void)iconFile, (void)iconIndex, (void)iconLabel, (void)asIcon;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // A new WordArt of the preset text effect (0-29) with its text, with a
    // reference, inside the open transaction: size in points, bold and italic
    // -1 or 0; a position of -1 (points) leaves the place to the host.
    virtual HRESULT AddTextEffect(int32_t presetTextEffect, const char16_t* font, const char16_t* text, float size,
                                  oldapi::VuxTriState bold, oldapi::VuxTriState italic, float left, float top,
                                  oldapi::VuxShape** out) {
        (void)presetTextEffect, (void)font, (void)text, (void)size, (void)bold, (void)italic, (void)left, (void)top;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Media from files, with a reference, inside the open transaction: four
    // -1 values leave the frame to the host; place1 and place2 are the values
    // the previous insertion's shape gave (both -1 at first).
    virtual HRESULT AddPicture(const char16_t* file, int32_t link, int32_t save, float left, float top, float width,
                               float height, float place1, float place2, oldapi::VuxShape** out) {
        (void)file, (void)link, (void)save, (void)left, (void)top, (void)width, (void)height, (void)place1, (void)place2;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT AddMovie(const char16_t* placeholder, const char16_t* file, int32_t link, int32_t save, float left,
                             float top, float width, float height, float place1, float place2, oldapi::VuxShape** out) {
        (void)placeholder, (void)file, (void)link, (void)save, (void)left, (void)top, (void)width, (void)height;
        (void)place1, (void)place2;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT AddSound(const char16_t* placeholder, const char16_t* file, float left, float top, float width,
                             float height, float place1, float place2, oldapi::VuxShape** out) {
        (void)placeholder, (void)file, (void)left, (void)top, (void)width, (void)height, (void)place1, (void)place2;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
};
