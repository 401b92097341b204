// Dragging shapes out of a view and dropping data on a layer: the host's
// in-memory byte stream, the drop target a layer registers, the drag the
// host runs, and the host's format-name security for transfer data.
#pragma once
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <cstdint>

#include "com.h"
#include "fwd.h"

class QMimeData;
struct IZDocument;
namespace drawing { class AbstractShape; }

namespace iids {
constexpr GUID IZStream = GUID::parse("{6E1D3B52-0C7A-4F2E-9B14-5A8C2D7E4F31}");
constexpr GUID IZDropTarget = GUID::parse("{9B2F4C61-3D8E-4A15-B7C2-1E6F0A9D3B58}");
constexpr GUID IZDropTargetManager = GUID::parse("{2C7E5A14-8F3B-4D69-A1E0-7B4D9C2F6E83}");
constexpr GUID IDropSource = GUID::parse("{00000121-0000-0000-C000-000000000046}");
}  // namespace iids

// A seekable byte stream. Seek's origin: 0 the start, 1 the position, 2 the end.
struct IZStream : IUnknown {
    virtual HRESULT Read(void* buffer, uint32_t size, uint32_t* read) = 0;
    virtual HRESULT Write(const void* buffer, uint32_t size, uint32_t* written) = 0;
    virtual HRESULT Seek(int64_t move, uint32_t origin, uint64_t* position) = 0;
    virtual HRESULT SetSize(uint64_t size) = 0;
    virtual HRESULT Commit(uint32_t flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT Stat(uint64_t* size) = 0;
};

namespace dropeffect {
constexpr uint32_t kNone = 0;
constexpr uint32_t kCopy = 1;
constexpr uint32_t kMove = 2;

// What a drop does of what its source allows: a move unless Ctrl asks for a
// copy, a copy where no move is allowed, else nothing.
constexpr uint32_t byKeys(uint32_t allowed, bool ctrl) {
    if ((allowed & kMove) && !ctrl) return kMove;
    return (allowed & kCopy) ? kCopy : kNone;
}
}  // namespace dropeffect

// The source side of a drag: whether the drag goes on, and its cursor.
// keyState: 0x1 and 0x2 the mouse buttons, 0x8 Ctrl, 0x20 Alt.
struct IDropSource : IUnknown {
    virtual HRESULT QueryContinueDrag(int escapePressed, uint32_t keyState) = 0;
    virtual HRESULT GiveFeedback(uint32_t effect) = 0;
};

namespace dragdrop {
constexpr HRESULT kDrop = 0x40100;
constexpr HRESULT kCancel = 0x40101;
constexpr HRESULT kUseDefaultCursors = 0x40102;
}  // namespace dragdrop

// What the host hands its layer's drop target.
struct VuxDropParam {
    uint8_t keyState = 0;  // 0x4: Ctrl
    int32_t x = 0, y = 0;  // device pixels
    uint32_t* effect = nullptr;  // in: the allowed effects; out: the chosen one
    static constexpr uint8_t kCtrl = 0x4;
};

struct IZDropTarget : IUnknown {
    virtual HRESULT DragEnter(const QMimeData* data, VuxDropParam& param) = 0;
    virtual HRESULT DragOver(VuxDropParam& param) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(const QMimeData* data, VuxDropParam& param) = 0;
};

// A layer's drop-target manager (LayerUilControl::getDropTargetManager).
struct IZDropTargetManager : IUnknown {
    // Held by the manager; its status.
    virtual HRESULT registerDropTarget(IZDropTarget* target) = 0;
    // Under a priority of the host's (0xFFFFFFFF: a text frame's target).
    virtual HRESULT registerDropTarget(IZDropTarget* target, uint32_t priority) {
        (void)priority;
        return registerDropTarget(target);
    }
};

// The drag the host runs for a shape-tree control (ShapeTreeControl::getDragHost).
struct IZDragHost {
    virtual ~IZDragHost() = default;
    // Takes the data; runs the host's event loop until the drag ends and
    // answers the action the drop chose (a dropeffect).
    virtual uint32_t exec(QMimeData* data, uint32_t allowed, uint32_t defaultAction) = 0;
    // Whether the drag under way is the one this control started.
    virtual bool isOwnDrag() = 0;
    // Whether the control takes dropped data of this kind at all.
    virtual bool acceptsData(const QMimeData* data) { return (void)data, true; }
    // False before a drag starts; true when the drag is taken back into its view.
    virtual void setDragInView(bool inView) = 0;
    // Where the pointer holds the dragged image; before exec.
    virtual void setHotSpot(const QPoint& spot) { (void)spot; }
    // The drawing shape's own drag query, which the application's check of a
    // drag of one shape asks (with the document's drag queries).
    virtual bool shapeAsksDrag(drawing::AbstractShape* shape) { return (void)shape, false; }
};

// An in-memory stream, with a reference.
extern "C" HRESULT _XCreateFastStreamSpecial(IZStream** out);
// The module handle of the running process's library.
extern "C" void* _vux_GetModuleHandle();

// The host's names of transfer formats in a secured document, and its
// encryption of their bytes.
bool IsNeedBeEncrypted(IZDocument* document);
QString GetEncryptedMimeType(const QString& name);
QString GetDecryptedMimeType(const QString& name);
bool IsEnableCopySecurity();
bool EncryptMimeData(const QByteArray& context, const QByteArray& data, QByteArray& out);
