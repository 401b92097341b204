#pragma once
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;
class IdSelection;
class ShapeRange;

// The document's selection (host-owned: counted, never deleted by Release).
// Its ranges are kept, as a host keeps the range of its selection: the same
// range object is handed out again while neither the selected ids nor the
// shapes changed.
class Selection final : public IZSelection {
public:
    explicit Selection(Host* host) : m_host(host) {}
    ~Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT get_ShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_ChildShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT get_HasChildShapeRange(oldapi::VuxTriState& v) override;
    uint32_t getSelectionKind() override { return kind; }
    uint32_t kind = 0;  // the host names no kind
    uint32_t selectionId() override { return id; }
    uint32_t id = 1;
    int32_t queryEnabled() override { return enabled; }
    int32_t enabled = 1;
    bool rangeless = false;  // get_ShapeRange succeeds with no range (the shape commands' tests)
    // New when the selected ids, the chosen children or the shapes' version
    // changed since the last answer; 0 while a failure is armed (its call
    // count is part of what a caller would see).
    uint64_t changeStamp() override;

private:
    struct KeptRange {
        ShapeRange* range = nullptr;  // one reference, the selection's
        uint64_t ids = 0;             // the selection's stamp it was made at
        uint64_t shapes = 0;          // and the shapes' version
    };
    // The kept range of ids when it is still theirs, else a new one kept.
    ShapeRange* _range(KeptRange& kept, const IdSelection& ids);
    Host* m_host;
    int32_t m_ref = 1;
    KeptRange m_top, m_child;
    struct Seen {
        uint64_t top = 0, child = 0, shapes = 0;
        bool operator==(const Seen& o) const { return top == o.top && child == o.child && shapes == o.shapes; }
    };
    Seen m_seen;
    uint64_t m_changeStamp = 0;
};

}  // namespace hostsim
