// The equations of a framed shape's text, kept in its story.
#include "omath_manager.h"

#include <algorithm>

#include "host.h"
#include "omath_function.h"
#include "shape.h"
#include "text_story.h"

namespace hostsim {

namespace {

// Answers IUnknown only: the equation services are reached by their owners, never queried.
template <class I>
HRESULT _queryUnknown(I* self, const GUID& iid, void** out) {
    // The output is cleared before the id is compared, so a refused query leaves null behind. A
    // successful one adds the reference that the caller must release.
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IUnknown*>(self);
    self->AddRef();
    return status::S_OK_;
}

}  // namespace

// The manager keeps the shape's id and not a pointer to it, so it can outlive the shape. The edit
// context and the stream are members built around this manager and share its lifetime.
OMathManager::OMathManager(Host* host, int shapeId)
    : m_host(host), m_shapeId(shapeId), m_context(this), m_stream(this) {}

OMathManager::~OMathManager() = default;

HRESULT OMathManager::QueryInterface(const GUID& iid, void** out) { return _queryUnknown(this, iid, out); }

uint32_t OMathManager::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// Looks the shape up anew on each call and gives null once it is gone, which is why the methods
// here test the story before they use it.
TextStory* OMathManager::story() const {
    Shape* s = m_host->model.find(m_shapeId);
    return s ? &s->text : nullptr;
}

// Id 0 stands for no equation and finds nothing, so a top-level parent id or the id of a foreign
// handle can be passed in without a test. The pointer leads into the story's list and must not be
// used after an insertion or removal there, which can move the entries.
MathZone* OMathManager::zone(int32_t id) const {
    TextStory* t = story();
    if (!t || id == 0) return nullptr;
    for (MathZone& m : t->maths)
        if (m.id == id) return &m;
    return nullptr;
}

// Makes a new handle on each call, with one reference owned by the caller. Two handles to one
// equation are therefore different pointers, to be compared with isSame.
IZOMath* OMathManager::handleOf(int32_t id) { return zone(id) ? new OMathObject(this, id) : nullptr; }

// Null and handles of another class both give 0, which zone() then fails to find, so the methods
// taking a handle turn them away through their ordinary check.
int32_t OMathManager::idOf(IZOMath* math) {
    auto* object = dynamic_cast<OMathObject*>(math);
    return object ? object->id() : 0;
}

void OMathManager::changed() {
    // While notices are blocked, changes are only remembered as a flag, not counted. Three changes
    // inside a block lead to one notice when it ends.
    if (m_blocked > 0) {
        m_pending = true;
        return;
    }
    ++notices;
    // Goes through a copy of the list, because a sink may register or unregister from within its
    // callback and would otherwise change the list under the loop.
    const QVector<IZOMathEditChangeNotify*> sinks = m_sinks;
    for (IZOMathEditChangeNotify* sink : sinks) sink->OnMathEditChange();
}

void OMathManager::blockChangeNotify(bool on) {
    if (on) {
        ++m_blocked;
        return;
    }
    // Blocks nest: after two calls with true, only the second call with false lets the notice out.
    // The flag is cleared before changed() runs, so a change made by a sink starts afresh. An
    // unmatched call with false does nothing, since the count is tested before it is lowered.
    if (m_blocked > 0 && --m_blocked == 0 && m_pending) {
        m_pending = false;
        changed();
    }
}

// Success with a null result means that no equation holds pos, or that the shape is gone. The end
// is exclusive: an equation with start 5 and length 3 holds 5 to 7 but not 8.
HRESULT OMathManager::mathAt(int32_t pos, int32_t outermost, IZOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* t = story();
    if (!t) return status::S_OK_;
    const MathZone* found = nullptr;
    // Parents come before their parts, so the last holder is the innermost.
    for (const MathZone& m : t->maths) {
        if (pos < m.start || pos >= m.end()) continue;
        // With outermost set, the first top-level equation around pos ends the search; otherwise
        // the loop runs on so that a deeper one can replace the last found.
        if (outermost && m.parent == 0) {
            found = &m;
            break;
        }
        if (!outermost) found = &m;
    }
    if (found) *out = new OMathObject(this, found->id);
    return status::S_OK_;
}

HRESULT OMathManager::elementAt(int32_t pos, IZOMath** out) { return mathAt(pos, 0, out); }

HRESULT OMathManager::mathsIn(int32_t start, int32_t length, QVector<IZOMath*>* out) {
    // The caller's list is emptied without releasing what was in it. Each handle put in carries a
    // reference that the caller must release.
    if (!out) return status::kPointer;
    out->clear();
    TextStory* t = story();
    if (!t) return status::S_OK_;
    for (const MathZone& m : t->maths)
        if (m.isTopLevelMeeting(start, length)) out->append(new OMathObject(this, m.id));
    return status::S_OK_;
}

HRESULT OMathManager::editContext(IZOMathEditContext** out) {
    if (!out) return status::kPointer;
    // The context is a member and not a new object, so every caller gets the same one, with a
    // reference added for each.
    m_context.AddRef();
    *out = &m_context;
    return status::S_OK_;
}

HRESULT OMathManager::registerChangeNotify(IZOMathEditChangeNotify* sink) {
    if (!sink) return status::kInvalidArg;
    // A sink registered twice is kept once, so it hears each change once and a single unregister
    // takes it out.
    if (!m_sinks.contains(sink)) m_sinks.append(sink);
    return status::S_OK_;
}

HRESULT OMathManager::unregisterChangeNotify(IZOMathEditChangeNotify* sink) {
    return m_sinks.removeAll(sink) > 0 ? status::S_OK_ : status::kFail;
}

HRESULT OMathManager::createMath(IZOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // No notice is sent here, because the text has not changed yet; attachMath sends it once the
    // equation has a place.
    TextStory* t = story();
    if (!t || m_host->faults.shouldFail(QStringLiteral("OMathMgr.createMath"))) return status::kFail;
    MathZone m;
    m.id = t->nextMathId++;
    // Not yet in the text: it has no characters until attached.
    m.start = -1;
    t->maths.append(m);
    *out = new OMathObject(this, m.id);
    return status::S_OK_;
}

HRESULT OMathManager::attachMath(IZOMath* math, const GCPRange& range) {
    TextStory* t = story();
    MathZone* m = zone(idOf(math));
    // The last character of the story must stay outside the equation: in a text of length 10 the
    // exclusive end may be at most 9. An empty range is refused too.
    if (!t || !m || range.start < 0 || range.length <= 0 || range.end() > t->length() - 1 ||
        m_host->faults.shouldFail(QStringLiteral("OMathMgr.attachMath")))
        return status::kInvalidArg;
    m->start = range.start;
    m->length = range.length;
    changed();
    return status::S_OK_;
}

// Cuts an equation in two at pos, which must lie strictly inside so that neither piece is empty.
// An equation with start 10 and length 10 cut at 14 leaves 10 with length 4 and a second piece at
// 14 with length 6. The first piece keeps the id, so existing handles to the equation now mean
// that piece. The two handles in pieces belong to the caller.
HRESULT OMathManager::splitMath(IZOMath* math, int32_t pos, QVector<IZOMath*>* pieces) {
    if (!pieces) return status::kPointer;
    pieces->clear();
    TextStory* t = story();
    MathZone* m = zone(idOf(math));
    if (!t || !m || pos <= m->start || pos >= m->end() ||
        m_host->faults.shouldFail(QStringLiteral("OMathMgr.splitMath")))
        return status::kInvalidArg;
    // The copy carries over the kind, parent, justification and other settings, so that only the
    // id and the stretch need setting. Its length must be worked out before the first piece is
    // shortened, since m->end() moves with it.
    MathZone second = *m;
    second.id = t->nextMathId++;
    second.start = pos;
    second.length = m->end() - pos;
    m->length = pos - m->start;
    // The id is saved because the insertion below can move the list, after which m must not be
    // used.
    const int32_t firstId = m->id;
    // The parts after pos go with the second piece; one across pos is split too.
    QVector<int32_t> across;
    // Only direct parts are looked at. The crossing ones are noted by id and split later, as
    // splitting them inserts into the list this loop is going through.
    for (MathZone& part : t->maths) {
        if (part.parent != firstId) continue;
        if (part.start >= pos) part.parent = second.id;
        else if (part.end() > pos) across.append(part.id);
    }
    const int index = int(std::find_if(t->maths.begin(), t->maths.end(),
                                       [&](const MathZone& z) { return z.id == firstId; }) - t->maths.begin());
    // Placing the second piece straight after the first keeps it ahead of its own parts, the order
    // mathAt relies on to find the innermost equation.
    t->maths.insert(index + 1, second);
    for (int32_t id : across) {
        // handleOf already gives a reference of its own, so the pointer adopts it instead of
        // adding another.
        zv_comptr<IZOMath> part = zv_comptr<IZOMath>::adopt(handleOf(id));
        QVector<IZOMath*> partPieces;
        if (SUCCEEDED(splitMath(part.get(), pos, &partPieces))) {
            // The later half of a split part was copied with the first piece as its parent, so it
            // is moved under the second here. Deeper levels are handled by the same recursion.
            if (MathZone* z = zone(idOf(partPieces.value(1)))) z->parent = second.id;
        }
        for (IZOMath* p : partPieces) p->Release();
    }
    pieces->append(new OMathObject(this, firstId));
    pieces->append(new OMathObject(this, second.id));
    changed();
    return status::S_OK_;
}

HRESULT OMathManager::ungroupToArray(IZOMath* math, const GCPRange& range) {
    TextStory* t = story();
    MathZone* m = zone(idOf(math));
    if (!t || !m || range.start < 0 || range.length <= 0 || range.end() > t->length() - 1) return status::kInvalidArg;
    // Any equation can be turned into an array this way: it takes the new stretch and the array
    // kind but keeps its id, so handles to it stay good. Rows are added afterwards with
    // createArrayElement.
    m->start = range.start;
    m->length = range.length;
    m->kind = kArrayKind;
    changed();
    return status::S_OK_;
}

// Adds a row inside the array's stretch. An empty range is allowed, so a row may start without
// characters, but it may not reach outside the array.
HRESULT OMathManager::createArrayElement(IZOMath* array, const GCPRange& range, int32_t index, IZOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* t = story();
    MathZone* a = zone(idOf(array));
    if (!t || !a || range.length < 0 || range.start < a->start || range.end() > a->end() ||
        m_host->faults.shouldFail(QStringLiteral("OMathMgr.createArrayElement")))
        return status::kInvalidArg;
    MathZone row;
    row.id = t->nextMathId++;
    row.start = range.start;
    row.length = range.length;
    row.kind = omathkind::kArrayElement;
    row.parent = a->id;
    row.justification = a->justification;
    // Rows go after the array and its rows before them, in row order.
    QVector<int> rows;
    int at = -1;
    for (int i = 0; i < t->maths.size(); ++i) {
        if (t->maths[i].id == a->id) at = i;
        if (t->maths[i].parent == a->id && t->maths[i].kind == omathkind::kArrayElement) rows.append(i);
    }
    // An index in range puts the new row before the row now there; a negative or too large one
    // puts it after the last. With rows at list places 1 and 3, index 1 gives place 3 and index 5
    // gives place 4. Without rows it goes right behind the array. The place is worked out before
    // the insertion, while the noted positions still hold.
    const int place = index >= 0 && index < rows.size() ? rows[index] : (rows.isEmpty() ? at + 1 : rows.last() + 1);
    // What the array held inside the row's stretch becomes the row's.
    for (MathZone& part : t->maths)
        if (part.parent == a->id && part.kind != omathkind::kArrayElement && part.start >= row.start &&
            part.end() <= row.end())
            part.parent = row.id;
    t->maths.insert(place, row);
    *out = new OMathObject(this, row.id);
    changed();
    return status::S_OK_;
}

// Counts from 0 over the array's direct rows in list order, which is the order createArrayElement
// keeps. Other parts of the array are skipped and not counted; an element that is not one of its
// rows gives -1.
int32_t OMathManager::elementIndex(IZOMath* array, IZOMath* element) {
    TextStory* t = story();
    const int32_t a = idOf(array), e = idOf(element);
    if (!t || a == 0) return -1;
    int32_t n = 0;
    for (const MathZone& m : t->maths) {
        if (m.parent != a || m.kind != omathkind::kArrayElement) continue;
        if (m.id == e) return n;
        ++n;
    }
    return -1;
}

HRESULT OMathManager::removeMath(IZOMath* math) {
    TextStory* t = story();
    const int32_t id = idOf(math);
    if (!t || !zone(id)) return status::kInvalidArg;
    // Its parts stay, in the equation it was in.
    const int32_t parent = zone(id)->parent;
    for (int i = 0; i < t->maths.size(); ++i) {
        // The parts are handed to the removed equation's parent, or become top-level when that is
        // 0, so no part is left naming an id that is gone. The step back on the next line keeps
        // the loop from skipping the entry that moves up.
        if (t->maths[i].parent == id) t->maths[i].parent = parent;
        if (t->maths[i].id == id) t->maths.remove(i--);
    }
    // The edit context must not go on naming an equation that no longer exists.
    if (m_context.currentId() == id) m_context.reset();
    changed();
    return status::S_OK_;
}

HRESULT OMathManager::normalize(IZOMath* math) {
    MathZone* m = zone(idOf(math));
    if (!m) return status::kInvalidArg;
    if (MathZone* p = zone(m->parent)) {
        // Both ends are clamped to the parent's stretch. In a parent from 10 to 20, a part from 8
        // to 25 becomes 10 to 20, and one from 25 to 30 becomes empty at 20. A top-level equation
        // is left alone, and no notice is sent.
        const int32_t a = std::clamp(m->start, p->start, p->end()), b = std::clamp(m->end(), p->start, p->end());
        m->start = a;
        m->length = b - a;
    }
    return status::S_OK_;
}

HRESULT OMathManager::prepareStream() {
    ++prepares;
    return status::S_OK_;
}

// True when the two are the same equation or one holds the other at some depth. The first loop
// climbs from current looking for id, the second from id looking for current; two rows of one
// array are not related.
bool OMathManager::_related(int32_t id, int32_t current) const {
    for (int32_t at = current; at != 0;) {
        if (at == id) return true;
        const MathZone* z = zone(at);
        at = z ? z->parent : 0;
    }
    for (int32_t at = id; at != 0;) {
        if (at == current) return true;
        const MathZone* z = zone(at);
        at = z ? z->parent : 0;
    }
    return false;
}

void OMathManager::beginJoin(const GCPRange& replaced) {
    TextStory* t = story();
    m_join = replaced;
    // The length before the edit is what endJoin measures against; -1 marks that there was no
    // story and turns the join off.
    m_joinLength = t ? t->length() : -1;
}

// Takes text just typed into the equations touching it, if they are related to the one being
// edited. If the story had 20 characters, 3 were replaced and 2 typed, it must now have 19;
// otherwise something else changed and nothing is joined. The stored length is reset first, so a
// second call without beginJoin does nothing.
void OMathManager::endJoin(int32_t length) {
    TextStory* t = story();
    const int32_t before = m_joinLength;
    m_joinLength = -1;
    const int32_t current = m_context.currentId();
    // Only when exactly the text typed went in over the stretch.
    if (!t || before < 0 || current == 0 || t->length() != before - m_join.length + length || length <= 0) return;
    const int32_t pos = m_join.start;
    bool any = false;
    for (MathZone& m : t->maths) {
        if (!_related(m.id, current)) continue;
        // With 2 characters typed at 5, an equation ending at 5 grows by 2 at its end, and one
        // starting at 7 is pulled back to start at 5. Equations already covering the new text
        // match neither case and are left as they are.
        if (m.end() == pos) {
            m.length += length;
            any = true;
        } else if (m.start == pos + length) {
            m.start = pos;
            m.length += length;
            any = true;
        }
    }
    if (any) changed();
}

void OMathManager::joinAtEnd(int32_t pos, int32_t length) {
    TextStory* t = story();
    if (!t || m_mathRule != 1 || length <= 0) return;
    // Each equation ending at pos grows, nested ones as well, so a part that ended with its parent
    // still does. Empty ones are passed over, and the notice is left to the caller.
    for (MathZone& m : t->maths)
        if (m.length > 0 && m.end() == pos) m.length += length;
}

// ---- functions -----------------------------------------------------------------------

HRESULT OMathManager::getFunctionAt(int32_t pos, IZOMathFunction** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* t = story();
    if (!t) return status::S_OK_;
    const MathFunction* found = nullptr;
    for (const MathFunction& f : t->functions)
        if (f.start <= pos && pos < f.end() && (!found || f.length < found->length)) found = &f;
    if (found) *out = new OMathFunctionObject(this, found->id);
    return status::S_OK_;
}

HRESULT OMathManager::createFunction(IZOMath* math, const GCPRange& range, int32_t type, IZOMathFunction** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* t = story();
    const MathZone* m = zone(idOf(math));
    // The equation must already be attached to the text, and the function has to lie wholly inside
    // it. Touching both ends is allowed, so a function may fill its equation.
    if (!t || !m || m->start < 0 || range.length <= 0 || range.start < m->start || range.end() > m->end() ||
        m_host->faults.shouldFail(QStringLiteral("OMathMgr.createFunction")))
        return status::kInvalidArg;
    MathFunction f;
    f.id = t->nextFunctionId++;
    f.start = range.start;
    f.length = range.length;
    f.type = type;
    f.math = m->id;
    t->functions.append(f);
    *out = new OMathFunctionObject(this, f.id);
    changed();
    return status::S_OK_;
}

// ---- an equation ----------------------------------------------------------------------

OMathObject::OMathObject(OMathManager* manager, int32_t id) : m_manager(manager), m_id(id) { m_manager->AddRef(); }

OMathObject::~OMathObject() { m_manager->Release(); }

HRESULT OMathObject::QueryInterface(const GUID& iid, void** out) { return _queryUnknown(this, iid, out); }

uint32_t OMathObject::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

GCPRange OMathObject::range() {
    const MathZone* m = m_manager->zone(m_id);
    // An equation created but not yet attached has a start of -1 and gives the empty range, just
    // as one that is gone does.
    return m && m->start >= 0 ? GCPRange{m->start, m->length} : GCPRange{};
}

int32_t OMathObject::kind() {
    const MathZone* m = m_manager->zone(m_id);
    return m ? m->kind : 0;
}

HRESULT OMathObject::setKind(int32_t kind) {
    MathZone* m = m_manager->zone(m_id);
    if (!m) return status::kFail;
    // The notice goes out only when the value really changes, so setting the same kind again does
    // not wake the sinks.
    if (m->kind != kind) {
        m->kind = kind;
        m_manager->changed();
    }
    return status::S_OK_;
}

HRESULT OMathObject::parent(IZOMath** out) {
    if (!out) return status::kPointer;
    const MathZone* m = m_manager->zone(m_id);
    *out = m ? m_manager->handleOf(m->parent) : nullptr;
    return status::S_OK_;
}

bool OMathObject::isDisplay() {
    const MathZone* m = m_manager->zone(m_id);
    return m && m->display;
}

int32_t OMathObject::justification() {
    const MathZone* m = m_manager->zone(m_id);
    return m ? m->justification : 0;
}

HRESULT OMathObject::setJustification(int32_t value) {
    MathZone* m = m_manager->zone(m_id);
    if (!m) return status::kFail;
    if (m->justification != value) {
        m->justification = value;
        m_manager->changed();
    }
    return status::S_OK_;
}

bool OMathObject::isExcluded() {
    const MathZone* m = m_manager->zone(m_id);
    return m && m->excluded;
}

HRESULT OMathObject::updateMath() {
    if (!m_manager->zone(m_id) || m_manager->host()->faults.shouldFail(QStringLiteral("OMath.updateMath")))
        return status::kFail;
    // Only counts the request; the equation itself stays as it is and no notice is sent.
    ++m_manager->updates;
    return status::S_OK_;
}

bool OMathObject::isSame(IZOMath* other) {
    auto* o = dynamic_cast<OMathObject*>(other);
    // Compares the manager as well as the id, because ids are numbered within each story and two
    // shapes can both have an equation 1.
    return o && o->m_manager == m_manager && o->m_id == m_id;
}

}  // namespace hostsim
