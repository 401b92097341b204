#include "bridges/core_object.h"

#include <algorithm>

namespace {

// The listener operation and notification code of each pending-change list.
constexpr int32_t kChangeCodes[4] = {objnotify::kInserted, objnotify::kRemoved, objnotify::kChanged,
                                     objnotify::kReordered};

void callListener(IZCoreObjectListener* listener, size_t list, IZCoreObject* object) {
    switch (list) {
    case 0: listener->onInserted(object); break;
    case 1: listener->onRemoved(object); break;
    case 2: listener->onChanged(object); break;
    default: listener->onReordered(object); break;
    }
}

// Appends every descendant of object, depth first, each with a reference so
// that none goes away while the closing runs; marks each as being destroyed.
void collectDescendants(IZObjectRelation* relation, int32_t count, std::vector<zv_comptr<IZCoreObject>>* out) {
    for (int32_t i = 0; i < count; ++i) {
        IZCoreObject* child = relation->childAt(i);
        if (!child) continue;
        out->emplace_back(child);
        ZCoreObjectImpl* impl = ZCoreObjectImpl::from(child);
        if (!impl) continue;  // a host object: its subtree is its own
        if (impl->isBeingDestroyed()) continue;  // already closing (or a cycle)
        impl->markBeingDestroyed();
        collectDescendants(impl, child->childCount(), out);
    }
}

}  // namespace

// ---- ZCoreObjectNotifyFilter ---------------------------------------------------------

int32_t ZCoreObjectNotifyFilter::registerListener(uint32_t key, IZCoreObjectListener* listener, void* context) {
    if (!listener) return 0;
    ZCoreObjectNotify& entry = m_listeners[key];
    if (entry.listener) return 0;
    entry = ZCoreObjectNotify{listener, context};
    return 1;
}

IZCoreObjectListener* ZCoreObjectNotifyFilter::removeListener(uint32_t key, IZCoreObjectListener* listener) {
    auto it = m_listeners.find(key);
    if (it == m_listeners.end() || !listener || it->second.listener != listener) return nullptr;
    m_listeners.erase(it);
    return listener;
}

IZCoreObjectListener* ZCoreObjectNotifyFilter::getListener(uint32_t key) { return m_listeners[key].listener; }

bool ZCoreObjectNotifyFilter::offer(uint32_t first, uint32_t last, IZCoreObject* object,
                                    const vuxNotify& notify) const {
    for (uint32_t key = first; key <= last; ++key) {
        auto it = m_listeners.find(key);
        if (it != m_listeners.end() && it->second.listener &&
            it->second.listener->onNotify(object, notify, it->second.context))
            return true;
        if (key == last) break;  // last may be the largest key
    }
    return false;
}

// ---- IZObjectRelation ----------------------------------------------------------------

HRESULT ZCoreObjectImpl::addChild(IZCoreObject* child) {
    if (!child || child == _self()) return status::kInvalidArg;
    if (std::find(m_children.begin(), m_children.end(), child) != m_children.end()) return status::S_FALSE_;
    child->AddRef();
    m_children.push_back(child);
    return status::S_OK_;
}

HRESULT ZCoreObjectImpl::removeChild(IZCoreObject* child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return status::S_FALSE_;
    m_children.erase(it);
    // Only a listed child carries the object's reference; a closing object has
    // already taken its children out of the list, so this never releases twice.
    child->Release();
    return status::S_OK_;
}

IZCoreObject* ZCoreObjectImpl::childAt(int32_t index) {
    if (index < 0 || size_t(index) >= m_children.size()) return nullptr;
    return m_children[size_t(index)];
}

void ZCoreObjectImpl::broadcast(const vuxNotify& notify) {
    std::vector<zv_comptr<IZCoreObject>> children(m_children.begin(), m_children.end());
    for (auto& child : children) child->dispatchToReceivers(notify);
    _dispatchToReceivers(notify);
}

// ---- IZReferenceHandle -----------------------------------------------------------------

HRESULT ZCoreObjectImpl::addHolder(IZReferenceHolder* holder) {
    if (!holder) return status::kInvalidArg;
    if (m_destroyed) return status::kUnexpected;
    m_holders.push_back(holder);
    _self()->AddRef();
    return status::S_OK_;
}

HRESULT ZCoreObjectImpl::removeHolder(IZReferenceHolder* holder, bool keepReference) {
    auto it = std::find(m_holders.begin(), m_holders.end(), holder);
    if (it == m_holders.end()) return status::S_FALSE_;
    m_holders.erase(it);
    if (std::find(m_holders.begin(), m_holders.end(), holder) == m_holders.end()) _dropPending(holder);
    // The reference the adding took; none can be given back while the object
    // is torn down. Last: it may end the object.
    if (!keepReference && !m_destroyed) _self()->Release();
    return status::S_OK_;
}

void ZCoreObjectImpl::detachAll() {
    std::vector<IZReferenceHolder*> holders;
    holders.swap(m_holders);
    for (auto& list : m_pending.lists) list.clear();
    if (holders.empty()) return;
    const bool alive = !m_destroyed;
    IZCoreObject* self = _self();
    if (alive) self->AddRef();  // keeps the object while the holders are told
    for (IZReferenceHolder* h : holders) h->onDetached(self);
    if (!alive) return;
    for (size_t i = 0; i < holders.size(); ++i) self->Release();
    self->Release();  // last: may end the object
}

// ---- IZObjectScope ---------------------------------------------------------------------

bool ZCoreObjectImpl::requestScopeChange(ZScopeChange change, ZScopeAnswer* answer) {
    ZScopeAnswer local;
    if (!answer) answer = &local;
    const int32_t kind = int32_t(change);
    bool accepted = false;
    // A holder asking again from inside the request gets no second round.
    if (kind >= 1 && kind <= 4 && !m_inScope && !m_destroyed) {
        m_inScope = true;
        IZCoreObject* self = _self();
        const std::vector<IZReferenceHolder*> holders = m_holders;
        for (IZReferenceHolder* h : holders) {
            if (h->onScopeRequest(self, change, answer)) {
                accepted = true;
                m_pending.lists[kind - 1].push_back(ZChangeEntry{self, h});
            }
        }
        m_inScope = false;
    }
    if (!accepted) *answer = ZScopeAnswer{};
    return accepted;
}

void ZCoreObjectImpl::takePendingChanges(ZPendingChanges* out) {
    if (!out) return;
    *out = std::move(m_pending);
    m_pending = ZPendingChanges{};
}

void ZCoreObjectImpl::_dropPending(IZReferenceHolder* holder) {
    for (auto& list : m_pending.lists)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [holder](const ZChangeEntry& e) { return e.holder == holder; }),
                   list.end());
}

// ---- Virtual operations ----------------------------------------------------------------

HRESULT ZCoreObjectImpl::setParent(IZCoreObject* parent) {
    IZCoreObject* self = _self();
    if (parent == m_parent) return status::S_FALSE_;
    if (parent == self) return status::kInvalidArg;
    if (m_destroyed) return status::kUnexpected;
    IZCoreObject* old = m_parent;
    self->AddRef();  // the old parent may hold the last reference
    if (parent) {
        if (ZCoreObjectImpl* p = from(parent)) p->addChild(self);
    }
    if (old) {
        if (ZCoreObjectImpl* p = from(old)) p->removeChild(self);
    }
    m_parent = parent;
    self->Release();
    return status::S_OK_;
}

bool ZCoreObjectImpl::publishChanges() {
    ZPendingChanges changes;
    takePendingChanges(&changes);
    const bool any = !changes.empty();
    for (size_t list = 0; list < 4; ++list) {
        for (const ZChangeEntry& e : changes.lists[list]) {
            if (!e.holder) continue;
            if (IZCoreObjectListener* l = e.holder->listener()) callListener(l, list, e.object);
            e.holder->onObjectNotify(e.object, vuxObjectNotify(kChangeCodes[list], e.object));
        }
    }
    return any;
}

HRESULT ZCoreObjectImpl::invokeParentService(int32_t operation, int64_t argument, void* data) {
    if (!m_parent) return status::kFail;
    zv_comptr<IZObjectService> service;
    if (FAILED(m_parent->QueryInterface(iids::IZObjectService, service.putVoid())) || !service)
        return status::kFail;
    return service->invokeService(operation, argument, data);
}

// ---- IZCoreObject bodies ---------------------------------------------------------------

IZReferenceHolder* ZCoreObjectImpl::_holderAt(int32_t index) const {
    if (index < 0 || size_t(index) >= m_holders.size()) return nullptr;
    return m_holders[size_t(index)];
}

HRESULT ZCoreObjectImpl::_closeSubtree() {
    _close(m_notifyLock == 0);
    return status::S_OK_;
}

void ZCoreObjectImpl::_close(bool holdSelf) {
    IZCoreObject* self = _self();
    if (holdSelf) {
        self->AddRef();  // a holder or receiver may let go of the object
        ++m_destroyNesting;
    }
    m_beingDestroyed = true;
    std::vector<zv_comptr<IZCoreObject>> collected;
    collectDescendants(this, _childCount(), &collected);

    // Every holder of a closing object hears of it: the object's own, then
    // those of each descendant built on this base.
    const vuxObjectNotify closing(objnotify::kClosing, self);
    const std::vector<IZReferenceHolder*> holders = m_holders;
    for (IZReferenceHolder* h : holders) h->onObjectNotify(self, closing);
    for (auto& object : collected) {
        ZCoreObjectImpl* impl = from(object.get());
        if (!impl) continue;
        const vuxObjectNotify notify(objnotify::kClosing, object.get());
        const std::vector<IZReferenceHolder*> theirs = impl->m_holders;
        for (IZReferenceHolder* h : theirs) h->onObjectNotify(object.get(), notify);
    }

    for (auto it = collected.rbegin(); it != collected.rend(); ++it)
        (*it)->dispatchToReceivers(vuxObjectNotify(objnotify::kClosing, it->get()));
    collected.clear();

    _releaseChildren();
    if (holdSelf) {
        --m_destroyNesting;
        self->Release();  // last: may end the object
    }
}

void ZCoreObjectImpl::_releaseChildren() {
    std::vector<IZCoreObject*> children;
    children.swap(m_children);
    for (IZCoreObject* child : children) {
        // A child that outlives the object must not point back at it.
        if (ZCoreObjectImpl* impl = from(child)) {
            if (impl->m_parent == _self()) impl->m_parent = nullptr;
        }
        child->Release();
    }
}

int32_t ZCoreObjectImpl::_dispatchToReceivers(const vuxNotify& notify) {
    IZCoreObject* self = _self();
    ++m_notifyDepth;
    int32_t result = 1;
    // By index: a receiver may add receivers (appended, reached in this pass)
    // or remove them (cleared, skipped) while it runs.
    for (size_t i = 0; i < m_receivers.size(); ++i) {
        const Receiver r = m_receivers[i];
        if (!r.receiver) continue;
        if (r.receiver->onNotify(self, notify, r.context) == 0) {
            result = 0;
            break;
        }
    }
    if (--m_notifyDepth == 0 && m_receiversPendingRemoval) {
        m_receivers.erase(std::remove_if(m_receivers.begin(), m_receivers.end(),
                                         [](const Receiver& r) { return r.receiver == nullptr; }),
                          m_receivers.end());
        m_receiversPendingRemoval = false;
    }
    return result;
}

int32_t ZCoreObjectImpl::_addNotifyReceiver(IZNotifyReceiver* receiver, void* context) {
    if (!receiver) return 0;
    for (const Receiver& r : m_receivers)
        if (r.receiver == receiver) return 0;
    m_receivers.push_back(Receiver{receiver, context});
    return 1;
}

int32_t ZCoreObjectImpl::_removeNotifyReceiver(IZNotifyReceiver* receiver) {
    if (!receiver) return 0;
    for (auto it = m_receivers.begin(); it != m_receivers.end(); ++it) {
        if (it->receiver != receiver) continue;
        if (m_notifyDepth > 0) {
            it->receiver = nullptr;
            it->context = nullptr;
            m_receiversPendingRemoval = true;
        } else {
            m_receivers.erase(it);
        }
        return 1;
    }
    return 0;
}

HRESULT ZCoreObjectImpl::_notifySubtree() {
    if (!_checkWithParent()) return status::kFail;
    std::vector<zv_comptr<IZCoreObject>> children(m_children.begin(), m_children.end());
    for (auto& child : children) {
        const vuxObjectNotify notify(objnotify::kSubtree, child.get());
        m_notify.offer(0, 2, child.get(), notify);
        child->notifySubtree();
    }
    return status::S_OK_;
}

bool ZCoreObjectImpl::_checkWithParent() { return m_parent ? m_parent->checkWithParent() : true; }

HRESULT ZCoreObjectImpl::_visitSubtree() {
    if (!_checkWithParent()) return status::kFail;
    std::vector<zv_comptr<IZCoreObject>> children(m_children.begin(), m_children.end());
    for (auto& child : children) child->visitSubtree();
    return status::S_OK_;
}

void ZCoreObjectImpl::_destroy() {
    m_destroyed = true;
    m_notifyLock = 1;  // the count is 0: no reference to itself from here on
    if (m_owner) _close(false);
    // Without an owner the children are still the object's to give back.
    _releaseChildren();
    m_notify.clear();
    m_receivers.clear();
    m_holders.clear();
}
