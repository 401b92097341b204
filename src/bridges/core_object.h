// The library's base for host object-model objects: the core-object
// interface on top of the object's own interface T, and the tree parts
// (relation, reference handle, scope) that keep the object in the host's
// object tree. The concrete class is made through zbase::ZComObject.
#pragma once
#include <map>
#include <type_traits>
#include <vector>

#include "host/core_object.h"

// One listener registered under a key.
struct ZCoreObjectNotify {
    IZCoreObjectListener* listener = nullptr;
    void* context = nullptr;
};

// The object's listeners, by key in key order.
class ZCoreObjectNotifyFilter {
public:
    // 1 when registered; 0 when the key has a listener (the first is kept) or
    // listener is null.
    int32_t registerListener(uint32_t key, IZCoreObjectListener* listener, void* context);
    IZCoreObjectListener* removeListener(uint32_t key, IZCoreObjectListener* listener);
    // A new key gets an empty entry.
    IZCoreObjectListener* getListener(uint32_t key);
    // Offers the notification about object to the listeners under first ..
    // last in turn; true when one takes it. Adds no entries.
    bool offer(uint32_t first, uint32_t last, IZCoreObject* object, const vuxNotify& notify) const;
    void clear() { m_listeners.clear(); }

private:
    std::map<uint32_t, ZCoreObjectNotify> m_listeners;
};

// The state and behaviour of the base that do not depend on T.
class ZCoreObjectImpl : public IZObjectRelation, public IZReferenceHandle, public IZObjectScope {
public:
    ZCoreObjectImpl(const ZCoreObjectImpl&) = delete;
    ZCoreObjectImpl& operator=(const ZCoreObjectImpl&) = delete;

    // The base of an object of the host's tree, or null for objects that do
    // not carry it.
    static ZCoreObjectImpl* from(IZCoreObject* object) { return dynamic_cast<ZCoreObjectImpl*>(object); }

    // IZObjectRelation
    HRESULT addChild(IZCoreObject* child) override;
    HRESULT removeChild(IZCoreObject* child) override;
    IZCoreObject* childAt(int32_t index) override;
    bool isAlive() override { return !m_beingDestroyed && !m_destroyed; }
    bool isBeingDestroyed() override { return m_beingDestroyed; }
    void markBeingDestroyed() override { m_beingDestroyed = true; }
    void broadcast(const vuxNotify& notify) override;

    // IZReferenceHandle
    HRESULT addHolder(IZReferenceHolder* holder) override;
    HRESULT removeHolder(IZReferenceHolder* holder, bool keepReference) override;
    void detachAll() override;

    // IZObjectScope
    bool requestScopeChange(ZScopeChange change, ZScopeAnswer* answer) override;
    void takePendingChanges(ZPendingChanges* out) override;

    // Moves the object under parent (null: out of the tree). The new parent
    // takes a reference to it, the old one gives its reference back.
    virtual HRESULT setParent(IZCoreObject* parent);
    // Tells the holders of the pending changes; true when there were any.
    virtual bool publishChanges();
    // The parent's IZObjectService answer; E_FAIL when the parent has none.
    virtual HRESULT invokeParentService(int32_t operation, int64_t argument, void* data);
    virtual bool hasOwner() { return m_owner != nullptr; }

    // Not referenced: the owner outlives the object.
    void setOwner(IZCoreObject* owner) { m_owner = owner; }

protected:
    ZCoreObjectImpl() = default;
    ~ZCoreObjectImpl() override = default;

    // The object's core-object interface.
    virtual IZCoreObject* _self() = 0;

    // Bodies of the IZCoreObject operations.
    IZCoreObject* _parent() const { return m_parent; }
    IZCoreObject* _owner() const { return m_owner; }
    IZReferenceHolder* _holderAt(int32_t index) const;
    int32_t _holderCount() const { return int32_t(m_holders.size()); }
    HRESULT _closeSubtree();
    bool _hasNoHolders() const { return m_holders.empty(); }
    ZCoreObjectNotifyFilter& _notifyFilter() { return m_notify; }
    int32_t _dispatchToReceivers(const vuxNotify& notify);
    int32_t _addNotifyReceiver(IZNotifyReceiver* receiver, void* context);
    int32_t _removeNotifyReceiver(IZNotifyReceiver* receiver);
    int32_t _childCount() const { return int32_t(m_children.size()); }
    HRESULT _notifySubtree();
    bool _checkWithParent();
    HRESULT _visitSubtree();

    // Run by the most derived base's destructor, while _self() still answers.
    void _destroy();

private:
    struct Receiver {
        IZNotifyReceiver* receiver = nullptr;  // null: removed during a dispatch
        void* context = nullptr;
    };

    void _close(bool holdSelf);
    void _releaseChildren();
    void _dropPending(IZReferenceHolder* holder);

    ZCoreObjectNotifyFilter m_notify;
    std::vector<Receiver> m_receivers;
    bool m_receiversPendingRemoval = false;
    IZCoreObject* m_parent = nullptr;  // not referenced: the parent holds the object
    IZCoreObject* m_owner = nullptr;   // not referenced
    std::vector<IZCoreObject*> m_children;       // each referenced
    std::vector<IZReferenceHolder*> m_holders;   // each holding one reference to the object
    ZPendingChanges m_pending;
    bool m_inScope = false;
    bool m_beingDestroyed = false;
    bool m_destroyed = false;
    int32_t m_destroyNesting = 0;
    uint16_t m_notifyLock = 0;       // set while the object is torn down: no self references
    uint16_t m_notifyDepth = 0;      // nesting of dispatchToReceivers
};

// The core-object base over the object interface T (which derives from
// IZCoreObject). The derived class supplies the rest of T and, when it
// answers more interfaces, its own _InternalQueryInterface.
template <class T>
class ZCoreObject : public T, public ZCoreObjectImpl {
    static_assert(std::is_base_of<IZCoreObject, T>::value, "T must be a core-object interface");

public:
    uint32_t classCode() override { return objclass::kObject; }
    uint32_t familyCode() override { return objclass::kFamily; }
    IZCoreObject* parent() override { return _parent(); }
    IZCoreObject* owner() override { return _owner(); }
    IZReferenceHolder* holderAt(int32_t index) override { return _holderAt(index); }
    int32_t holderCount() override { return _holderCount(); }
    HRESULT closeSubtree() override { return _closeSubtree(); }
    bool isBeingDestroyed() override { return ZCoreObjectImpl::isBeingDestroyed(); }
    bool hasNoHolders() override { return _hasNoHolders(); }
    int32_t registerListener(uint32_t key, IZCoreObjectListener* listener, void* context) override {
        return _notifyFilter().registerListener(key, listener, context);
    }
    IZCoreObjectListener* removeListener(uint32_t key, IZCoreObjectListener* listener) override {
        return _notifyFilter().removeListener(key, listener);
    }
    IZCoreObjectListener* getListener(uint32_t key) override { return _notifyFilter().getListener(key); }
    int32_t dispatchToReceivers(const vuxNotify& notify) override { return _dispatchToReceivers(notify); }
    int32_t addNotifyReceiver(IZNotifyReceiver* receiver, void* context) override {
        return _addNotifyReceiver(receiver, context);
    }
    int32_t removeNotifyReceiver(IZNotifyReceiver* receiver) override { return _removeNotifyReceiver(receiver); }
    int32_t isModelObject() override { return 1; }
    int32_t childCount() override { return _childCount(); }
    HRESULT notifySubtree() override { return _notifySubtree(); }
    bool checkWithParent() override { return _checkWithParent(); }
    HRESULT visitSubtree() override { return _visitSubtree(); }

    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    HRESULT _InternalQueryInterface(const GUID& iid, void** out) {
        if (iid == iids::IUnknown || iid == iids::IZCoreObject) {
            *out = static_cast<T*>(this);
            return status::S_OK_;
        }
        *out = nullptr;
        return status::kNoInterface;
    }

protected:
    ZCoreObject() = default;
    ~ZCoreObject() override { _destroy(); }

    IZCoreObject* _self() override { return static_cast<T*>(this); }
};
