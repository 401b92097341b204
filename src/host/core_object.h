// The host object model's core object: the interface every object of the
// host's object tree carries (fills, shapes' formats, ranges, ...), and the
// interfaces by which such objects keep their children, their reference
// holders, their listeners and their notify receivers.
#pragma once
#include <cstdint>
#include <vector>

#include "com.h"
#include "notifier.h"

namespace iids {
constexpr GUID IZCoreObject = GUID::parse("{6CA4820B-918E-4C9F-804E-3F45B11F5E60}");
}  // namespace iids

struct IZCoreObject;
struct IZCoreObjectListener;
struct IZNotifyReceiver;
struct IZReferenceHolder;

// Notification codes of the object model.
namespace objnotify {
constexpr int32_t kSubtree = 14;   // sent to each child by notifySubtree
constexpr int32_t kClosing = 17;   // the object's subtree is being closed
// Published changes (publishChanges), one code per change list.
constexpr int32_t kInserted = 22;  // first list
constexpr int32_t kRemoved = 21;   // second list
constexpr int32_t kChanged = 24;   // third list
constexpr int32_t kReordered = 23; // fourth list
}  // namespace objnotify

// Class codes the core object answers.
namespace objclass {
constexpr uint32_t kObject = 0x8000000F;
constexpr uint32_t kFamily = 0x80000011;
}  // namespace objclass

// A notification between objects of the model; source is the object it is
// about. The record is the sender's: receivers copy what they keep.
class vuxObjectNotify : public vuxNotify {
public:
    vuxObjectNotify(int32_t code, IZCoreObject* source) : vuxNotify(code, nullptr, 0), m_source(source) {}
    IZCoreObject* source() const { return m_source; }

private:
    IZCoreObject* m_source;
};

// A listener registered on an object under a key; a reference holder may
// offer one too. The object does not own it.
struct IZCoreObjectListener {
    virtual ~IZCoreObjectListener() = default;
    // A notification about object; true when the listener takes it, which
    // ends the chain of listeners it was offered to.
    virtual bool onNotify(IZCoreObject* object, const vuxNotify& notify, void* context) = 0;
    // Published changes, one operation per change list (first to fourth).
    virtual void onInserted(IZCoreObject* object) = 0;
    virtual void onRemoved(IZCoreObject* object) = 0;
    virtual void onChanged(IZCoreObject* object) = 0;
    virtual void onReordered(IZCoreObject* object) = 0;
};

// A receiver of the events an object dispatches. The object does not own it.
struct IZNotifyReceiver {
    virtual ~IZNotifyReceiver() = default;
    // 0 stops the dispatch; any other answer passes the event on.
    virtual int32_t onNotify(IZCoreObject* sender, const vuxNotify& notify, void* context) = 0;
};

// The scope change a holder is asked to agree to; each kind has its change
// list in ZPendingChanges.
enum class ZScopeChange : int32_t { Inserted = 1, Removed = 2, Changed = 3, Reordered = 4 };

// What the holders that agreed to a scope change answer; empty when none did.
struct ZScopeAnswer {
    IZCoreObject* object = nullptr;
    int64_t value = 0;
    bool empty() const { return object == nullptr && value == 0; }
};

// An object that holds a reference to a core object (a range, a selection,
// a host view of it). The object does not own it.
struct IZReferenceHolder {
    virtual ~IZReferenceHolder() = default;
    // A notification about the held object (closing, published changes).
    virtual void onObjectNotify(IZCoreObject* object, const vuxNotify& notify) = 0;
    // The held object let the holder go (detachAll).
    virtual void onDetached(IZCoreObject* object) = 0;
    // True when the holder agrees to the change; it may fill the answer.
    virtual bool onScopeRequest(IZCoreObject* object, ZScopeChange change, ZScopeAnswer* answer) = 0;
    // The holder's listener, or null when it offers none.
    virtual IZCoreObjectListener* listener() = 0;
};

// One pending change: the object it is about and the holder to tell.
struct ZChangeEntry {
    IZCoreObject* object = nullptr;
    IZReferenceHolder* holder = nullptr;
};

// Pending changes, one list per ZScopeChange kind (index kind - 1).
struct ZPendingChanges {
    std::vector<ZChangeEntry> lists[4];
    bool empty() const {
        for (const auto& l : lists)
            if (!l.empty()) return false;
        return true;
    }
};

// The core object. Operations in the host's order after IUnknown.
struct IZCoreObject : IUnknown {
    virtual uint32_t classCode() = 0;        // objclass::kObject
    virtual uint32_t familyCode() = 0;       // objclass::kFamily
    virtual IZCoreObject* parent() = 0;
    virtual IZCoreObject* owner() = 0;
    // The reference holder at index, or null when out of range.
    virtual IZReferenceHolder* holderAt(int32_t index) = 0;
    virtual int32_t holderCount() = 0;
    // Marks the object and its descendants as being destroyed, tells their
    // holders, sends each descendant objnotify::kClosing and releases the
    // children.
    virtual HRESULT closeSubtree() = 0;
    virtual bool isBeingDestroyed() = 0;
    virtual bool hasNoHolders() = 0;
    // 1 when registered, 0 when the key already has a listener.
    virtual int32_t registerListener(uint32_t key, IZCoreObjectListener* listener, void* context) = 0;
    // Removes the listener under key when it is the given one and returns
    // it; null otherwise.
    virtual IZCoreObjectListener* removeListener(uint32_t key, IZCoreObjectListener* listener) = 0;
    // The listener under key (null when none); a new key gets an empty entry.
    virtual IZCoreObjectListener* getListener(uint32_t key) = 0;
    // Passes the event to the notify receivers in order until one answers 0.
    // 1 when every receiver passed it on, 0 when one stopped it.
    virtual int32_t dispatchToReceivers(const vuxNotify& notify) = 0;
    // 1 when added, 0 when the receiver is already there.
    virtual int32_t addNotifyReceiver(IZNotifyReceiver* receiver, void* context) = 0;
    // 1 when found and removed, else 0.
    virtual int32_t removeNotifyReceiver(IZNotifyReceiver* receiver) = 0;
    virtual int32_t isModelObject() = 0;     // always 1
    virtual int32_t childCount() = 0;
    // Sends each child objnotify::kSubtree through this object's listeners
    // under keys 0, 1 and 2, then recurses into the child.
    virtual HRESULT notifySubtree() = 0;
    // True when every ancestor agrees (true with no parent).
    virtual bool checkWithParent() = 0;
    virtual HRESULT visitSubtree() = 0;
};

// The object's place in the object tree.
struct IZObjectRelation {
    virtual ~IZObjectRelation() = default;
    // Adding holds a reference to the child; removing releases it while the
    // object is alive.
    virtual HRESULT addChild(IZCoreObject* child) = 0;
    virtual HRESULT removeChild(IZCoreObject* child) = 0;
    // The child at index, or null when out of range.
    virtual IZCoreObject* childAt(int32_t index) = 0;
    // Neither being destroyed nor destroyed.
    virtual bool isAlive() = 0;
    virtual bool isBeingDestroyed() = 0;
    virtual void markBeingDestroyed() = 0;
    // Sends the notification to every child's receivers, then to this
    // object's receivers.
    virtual void broadcast(const vuxNotify& notify) = 0;
};

// The list of the object's reference holders.
struct IZReferenceHandle {
    virtual ~IZReferenceHandle() = default;
    // Appends the holder; the object takes a reference for it.
    virtual HRESULT addHolder(IZReferenceHolder* holder) = 0;
    // Takes the holder out and gives back the reference its adding took,
    // unless keepReference (the caller then owns that reference).
    virtual HRESULT removeHolder(IZReferenceHolder* holder, bool keepReference) = 0;
    // Removes every holder and tells each (onDetached).
    virtual void detachAll() = 0;
};

// Scope changes the reference holders agree to.
struct IZObjectScope {
    virtual ~IZObjectScope() = default;
    // Asks every holder; those that agree get a pending entry in the change's
    // list. When none agrees, *answer is reset to empty. True when one agreed.
    virtual bool requestScopeChange(ZScopeChange change, ZScopeAnswer* answer) = 0;
    // Moves the pending changes out into *out.
    virtual void takePendingChanges(ZPendingChanges* out) = 0;
};

// A service an object offers the objects below it (a child's
// invokeParentService reaches it through QueryInterface on the parent).
struct IZObjectService : IUnknown {
    virtual HRESULT invokeService(int32_t operation, int64_t argument, void* data) = 0;
};

namespace iids {
constexpr GUID IZObjectService = GUID::parse("{5223BFBF-9E9B-4716-B863-E44D2AA75DB6}");
}  // namespace iids
