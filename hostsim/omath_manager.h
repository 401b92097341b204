#pragma once
#include <QVector>
#include <atomic>

#include "../src/host/omath.h"
#include "omath_edit_context.h"
#include "omath_text_stream.h"

namespace hostsim {

class Host;
class TextStory;
struct MathZone;

// The equation manager of one framed shape's text: its equations are the
// story's MathZones (so a transaction's snapshot holds them), each handed
// out as an OMathObject by id. Lookups: the equation at p holds p (start <=
// p < end); the equations in a stretch are the top-level ones that overlap
// it, or for an empty stretch hold its position; the innermost at p is the
// deepest equation or row holding p. Every change of an equation (and of
// the current one) is told to the registered sinks, once at the end while
// notices are held. Text inserted at an equation's border stays outside
// except: while the strategy's math rule is 1 text inserted at an
// equation's end joins it and those around it ending there; text typed
// under ZOMathCreateMathHelper joins the equation typed into. An equation
// array is kind 7. Faults: OMathMgr.createMath, OMathMgr.attachMath,
// OMathMgr.splitMath, OMathMgr.createArrayElement. Removing an equation
// leaves its parts in the equation it was in.
class OMathManager final : public IZOMathMgr, public IZOMathExtendStrategy {
public:
    static constexpr int32_t kArrayKind = 7;
    OMathManager(Host* host, int shapeId);
    ~OMathManager();
    OMathManager(const OMathManager&) = delete;
    OMathManager& operator=(const OMathManager&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT mathAt(int32_t pos, int32_t outermost, IZOMath** out) override;
    HRESULT mathsIn(int32_t start, int32_t length, QVector<IZOMath*>* out) override;
    HRESULT elementAt(int32_t pos, IZOMath** out) override;
    HRESULT editContext(IZOMathEditContext** out) override;
    IZOMathTextStream* mathTextStream() override { return &m_stream; }
    HRESULT registerChangeNotify(IZOMathEditChangeNotify* sink) override;
    HRESULT unregisterChangeNotify(IZOMathEditChangeNotify* sink) override;
    IZOMathExtendStrategy* strategy() override { return this; }
    HRESULT createMath(IZOMath** out) override;
    HRESULT attachMath(IZOMath* math, const GCPRange& range) override;
    HRESULT splitMath(IZOMath* math, int32_t pos, QVector<IZOMath*>* pieces) override;
    HRESULT ungroupToArray(IZOMath* math, const GCPRange& range) override;
    HRESULT createArrayElement(IZOMath* array, const GCPRange& range, int32_t index, IZOMath** out) override;
    HRESULT removeMath(IZOMath* math) override;
    HRESULT normalize(IZOMath* math) override;
    int32_t elementIndex(IZOMath* array, IZOMath* element) override;
    HRESULT prepareStream() override;
    void blockChangeNotify(bool on) override;
    void beginJoin(const GCPRange& replaced) override;
    void endJoin(int32_t length) override;
    // Functions (omath_function.h): the innermost (shortest) one holding
    // pos; a new one over a stretch inside the equation (0x80070057
    // otherwise; fault OMathMgr.createFunction).
    HRESULT getFunctionAt(int32_t pos, IZOMathFunction** out) override;
    HRESULT createFunction(IZOMath* math, const GCPRange& range, int32_t type, IZOMathFunction** out) override;

    void switchMathRule(int32_t rule) override { m_mathRule = rule; }
    void switchFunctionRule(int32_t rule) override { m_functionRule = rule; }
    int32_t mathRule() const override { return m_mathRule; }
    int32_t functionRule() const override { return m_functionRule; }

    // A new handle of the equation of the id (one reference); null when it is gone.
    IZOMath* handleOf(int32_t id);
    // The id behind a handle of this manager; 0 for another object.
    static int32_t idOf(IZOMath* math);
    TextStory* story() const;
    MathZone* zone(int32_t id) const;
    // Tells the sinks now, or at the end while notices are held.
    void changed();
    // The equations ending at pos joining text inserted there (math rule 1).
    void joinAtEnd(int32_t pos, int32_t length);
    OMathEditContext& context() { return m_context; }
    Host* host() const { return m_host; }
    int prepares = 0;
    int notices = 0;
    int updates = 0;

private:
    bool _related(int32_t id, int32_t current) const;
    Host* m_host;
    int m_shapeId;
    std::atomic<int32_t> m_ref{1};
    OMathEditContext m_context;
    OMathTextStream m_stream;
    QVector<IZOMathEditChangeNotify*> m_sinks;
    int m_blocked = 0;
    bool m_pending = false;
    int32_t m_mathRule = 0, m_functionRule = 0;
    GCPRange m_join;
    int32_t m_joinLength = -1;  // the story's length when a join began; -1: none
};

// One equation of a manager, by id; counted, holding its manager.
class OMathObject final : public IZOMath {
public:
    OMathObject(OMathManager* manager, int32_t id);
    ~OMathObject();
    OMathObject(const OMathObject&) = delete;
    OMathObject& operator=(const OMathObject&) = delete;
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    GCPRange range() override;
    int32_t kind() override;
    HRESULT setKind(int32_t kind) override;
    HRESULT parent(IZOMath** out) override;
    bool isDisplay() override;
    int32_t justification() override;
    HRESULT setJustification(int32_t value) override;
    bool isExcluded() override;
    bool isSame(IZOMath* other) override;
    // Counts the layouts asked for (updates); fault OMath.updateMath.
    HRESULT updateMath() override;
    int32_t id() const { return m_id; }
    OMathManager* manager() const { return m_manager; }

private:
    OMathManager* m_manager;
    int32_t m_id;
    std::atomic<int32_t> m_ref{1};
};

}  // namespace hostsim
