// The host objects the move tools use beyond shapes and handles: the
// document's incremental-backup recorder, callout formats and the connector
// router's geometry. Included by hostsim.h; hostsim/README.md ("Move-tool
// services") states what each one does and the other choices made for them.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <vector>

#include "../src/host/callout.h"
#include "../src/host/connector_route.h"
#include "../src/host/inc_backup.h"
#include "../src/host/visual.h"

namespace hostsim {

class Host;
class ShapeRef;
struct Shape;

// Callouts are the shapes of these geometry numbers; their points are the
// property `callout` ("x,y x,y ..." in the shape's own box, layer units).
bool isCalloutGeometry(int type);

// The four connection sites of a frame (own coordinates): 0 top, 1 left,
// 2 bottom, 3 right edge midpoints. Connectors, lines and groups have none.
QVector<drawing::ConnectionSite> frameConnectionSites(const QRectF& frame);
bool hasConnectionSites(int type);
// The sites of a shape that has them: the frame's edge midpoints.
constexpr int kFrameConnectionSites = 4;

// The document's incremental-backup recorder. It takes records while
// Host::recorder is on; each finished record is kept in `records` and logged
// as "record CLASS.METHOD ARGS".
class IncRecorder final : public IZIncRecoverFuncProxy {
public:
    explicit IncRecorder(Host* host) : m_host(host) {}
    ~IncRecorder() override;
    IncRecorder(const IncRecorder&) = delete;
    IncRecorder& operator=(const IncRecorder&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t IsRecordEnabled() override;
    int32_t IsRecordEnabledQuiet() override;
    int32_t CheckBlocked(int32_t recording) override;
    HRESULT NoteMarker(const char* marker, int32_t value) override;
    HRESULT BeginRecord(int32_t value) override;
    HRESULT FinishRecord(int32_t value) override;
    IUnknown* GetCurrentObject() override;
    int32_t OfferRecord(IncApiCallRecord* record, oldapi::VuxShape* shape, bool recordFlag) override;

    // A finished record as the recorder keeps it.
    struct Record {
        QString className, method, signature;
        QVariantList args;   // float or int per argument
        QList<int32_t> kinds;  // each argument's tag
        QByteArray bytes;    // the serialised shape
        int shapeId = 0;     // 0 when offered without a shape
        bool recordFlag = false;
    };

    bool present = true;          // false: the document has no recorder
    int currentObjectId = 0;      // the shape whose bytes the recorder already holds (0 none)
    QByteArray currentObjectBytes;  // those bytes, handed out by the serialiser helper
    bool declineRecords = false;  // OfferRecord answers 1
    QVector<Record> records;      // finished, in order
    QStringList markers;          // "Api Calling 1", ...
    int begins = 0, finishes = 0;
    int serializations = 0;       // ShapeRef::Serialize calls
    int32_t refCount() const { return m_ref; }
    // Offered records not yet finished.
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending {
        IncApiCallRecord* record;  // owned
        int shapeId;
        bool recordFlag;
    };
    Host* m_host;
    int32_t m_ref = 1;  // the host's
    std::vector<Pending> m_pending;
};

// A callout's format over its shape's `callout` points (one object per
// get_Callout; it dies with its last reference).
class CalloutFormat final : public IVuxCalloutFormat {
public:
    explicit CalloutFormat(ShapeRef* shape);  // takes a reference
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT get_PointCount(int32_t& count) override;
    HRESULT GetPoint(int32_t index, QPointF& out) override;
    HRESULT CalcRubber(int32_t index, const QPoint& layerPoint, VuxRubberStruct& out) override;
    HRESULT SetAdjustValues(const int32_t* values, int32_t count) override;

    // The points of a shape's `callout` property.
    static QVector<QPointF> pointsOf(const Shape& s);
    static QString pointsText(const QVector<QPointF>& points);

private:
    ~CalloutFormat();
    ShapeRef* m_shape;
    int32_t m_ref = 1;
};

}  // namespace hostsim
