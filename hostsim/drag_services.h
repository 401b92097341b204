// What the move tool asks of the host beyond shapes and handles: the answers a
// drag reads (range kind and properties, drag-out mode and area, the pending
// state), the notifiers of the document and the application, the shape lists
// and the transfer data of a duplicate. Included by hostsim.h;
// hostsim/README.md ("Drag services") states what each one does.
#pragma once
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QVector>

#include "../src/host/notifier.h"
#include "../src/host/visual.h"

class QMimeData;

namespace hostsim {

class Host;

// Logs "notify CODE PARAM" and keeps every notification posted to it.
class HostNotifier final : public IZNotifier {
public:
    explicit HostNotifier(Host* host) : m_host(host) {}
    HRESULT postNotify(const vuxNotify& notify) override;

    struct Posted {
        int32_t code;
        int64_t param;
    };
    QList<Posted> posted;

private:
    Host* m_host;
};

// A list of shapes turned into a range (RootGroup::createShapeList); it dies
// with its last reference.
class ShapeList final : public IVuxShapeList {
public:
    explicit ShapeList(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT Clear() override;
    HRESULT Add(oldapi::VuxShape* shape) override;
    HRESULT GetRange(oldapi::VuxShapeRange** out) override;

private:
    ~ShapeList() = default;
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

struct DragServices {
    explicit DragServices(Host* host) : documentNotifier(host), appNotifier(host) {}

    HostNotifier documentNotifier;  // IZDocument::getNotifier
    HostNotifier appNotifier;       // IZApplication::getNotifier
    int32_t rangeKind = 4;          // every range's kind: an ordinary selection
    QMap<int32_t, int32_t> rangeProperties{{9, 1}};  // 9: copying with Ctrl allowed
    int32_t dragOutMode = 0;        // the shape-tree control's drag-out mode
    QRectF dragArea;                // null: the visible part of the view
    bool pendingState = false;      // the application's pending state
    int pendingResolved = 0;        // resolvePendingState calls
    bool localUilTracked = false;   // the shape-tree control's answer
    int localUilEntered = 0, localUilLeft = 0;  // the layer control's notes
    int selectionUpdates = 0;       // IZOpWorkSpace::OnSelectionUpdated calls
    int trackedMoves = 0;           // IZOpWorkSpace::TrackMove calls
};

// The stand-in's transfer data: the shapes of a range with everything inside them.
extern const char* const kShapesMimeType;

class ShapeRef;
// A shape with the property `placement` offers a placement check that answers
// the property's value; other shapes offer none (0x80004002).
HRESULT queryPlacementCheck(ShapeRef* shape, void** out);
// A shape with the property `shapeex=0` answers no shape extension.
bool refusesShapeEx(const ShapeRef* shape);

}  // namespace hostsim
