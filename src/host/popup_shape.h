// Popup-shape sources: objects that offer groups of insertable shapes to the
// host's shape gallery and create them on request, and the lists in which they
// are handed to the host's command items.
#pragma once
#include <QString>

#include "com.h"

class QPainter;

namespace iids {
constexpr GUID IZPopupShape = GUID::parse("{1B7210CD-9785-4701-B1CB-BF29A43F4428}");
constexpr GUID IZPopupShapeImpEx = GUID::parse("{064801C7-2D5A-4586-832D-E11B5B21F19A}");
constexpr GUID IZPopupShapes = GUID::parse("{1D054159-FDC4-4E43-97DD-36736FB4944D}");
}  // namespace iids

// Natural alignment: a string member packed to 4 bytes would sit misaligned.
struct PopupShapeGroupInfo {
    QString name;
    QString tip;
    int32_t groupType = -1;  // 0..8 for the built-in groups, -1 for none
};

struct PopupShapeItemInfo {
    int32_t id = 0;
    QString name;
};

// Item kinds of IZPopupShapeImpEx::GetItemKind.
namespace popupkind {
constexpr int32_t kShape = 0;
constexpr int32_t kCurve = 1;
constexpr int32_t kPolygon = 2;
constexpr int32_t kScribble = 3;
constexpr int32_t kTextBox = 4;
constexpr int32_t kVerticalTextBox = 5;
}  // namespace popupkind

// Shape types of GetShapeType: kLegacyBase plus a legacy drawing-record type
// for resource libraries, a preset shape number below it.
namespace popuptype {
constexpr int32_t kLegacyBase = 0x1000;
constexpr int32_t kFreeform = 231;
}  // namespace popuptype

struct IZPopupShape : IUnknown {
    virtual HRESULT GetGroupCount(uint32_t* count) = 0;
    virtual HRESULT GetStyleCode(uint32_t* code) = 0;
    virtual HRESULT GetGroupInfo(int32_t group, PopupShapeGroupInfo* info) = 0;
    virtual HRESULT GetItemCount(int32_t group, uint32_t* count) = 0;
    virtual HRESULT GetItemInfo(int32_t group, int32_t item, PopupShapeItemInfo* info) = 0;
    // rect: left, top, right, bottom; dark: a 32-bit boolean.
    virtual HRESULT DrawItem(QPainter* painter, const int32_t* rect, int32_t group, int32_t item, int32_t dark) = 0;
    virtual HRESULT FindItemById(int32_t id, uint16_t* groupPos, uint16_t* itemPos) = 0;
};

// One creation's shape maker, handed out by the host's shape container. The
// caller deletes it right after the call. Each creation operation returns the
// new host shape (with one reference) or null.
class ShapeFactory {
public:
    virtual IUnknown* createLine(int32_t type, bool option) = 0;             // no arrowheads
    virtual IUnknown* createArrow(int32_t type, bool option) = 0;            // arrowhead at one end
    virtual IUnknown* createDoubleArrow(int32_t type, bool option) = 0;      // arrowheads at both ends
    virtual IUnknown* createPreset(int32_t type, bool option) = 0;
    virtual IUnknown* createArc(int32_t type, bool option) = 0;              // arcs, brackets, braces
    virtual IUnknown* createFreeform(int32_t type, bool option) = 0;         // type is 0
    virtual IUnknown* createTextBox(int32_t type, bool option, int32_t reserved) = 0;
    virtual IUnknown* createPresetEx(int32_t type, bool option) = 0;         // the further presets
    virtual IUnknown* createFromRecords(const void* data, uint32_t size) = 0;  // not used here
    virtual IUnknown* createFromStream(IUnknown* stream) = 0;               // drawing data in a stream
    virtual ~ShapeFactory() = default;
};

// The host's shape container: the object a source creates its shapes in.
struct IZShapeContainer : IUnknown {
    // A new factory for one creation; the caller deletes it. Null when the
    // container cannot make one.
    virtual ShapeFactory* newShapeFactory() = 0;
};

struct IZPopupShapeImpEx : IUnknown {
    virtual int32_t GetShapeCount(int32_t group, int32_t item) = 0;
    // option is passed on to the shape factory as a boolean; out receives the
    // new shape's interface with one reference.
    virtual HRESULT CreateShape(int32_t group, int32_t item, int32_t shapeIndex, IZShapeContainer* container,
                                int32_t option, IUnknown** out) = 0;
    virtual int32_t GetShapeType(int32_t group, int32_t item, int32_t shapeIndex) = 0;
    virtual int32_t GetItemKind(int32_t group, int32_t item) = 0;
    virtual HRESULT GetAspectRatio(int32_t group, int32_t item, float* ratio) = 0;
    virtual HRESULT GetShapeSize(int32_t group, int32_t item, int32_t shapeIndex, uint32_t* width,
                                 uint32_t* height) = 0;
};

struct IZPopupShapes : IUnknown {
    virtual HRESULT GetCount(uint32_t* count) = 0;
    // Returns the new entry's index.
    virtual int32_t Add(IZPopupShape* source) = 0;
    // 1 when index is out of range; else the entry with one reference.
    virtual HRESULT GetItem(int32_t index, IZPopupShape** out) = 0;
    // The first index holding source, or -1.
    virtual int32_t IndexOf(IZPopupShape* source) = 0;
};
