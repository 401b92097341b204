/*
 * Gives an object-model object its bookkeeping on top of interface I: listeners kept one per key,
 * notify receivers in order of registration, and reference holders. Closing ties them together, as
 * closeSubtree marks the object, tells the holders, then dispatches the same notification to the
 * receivers. The tree questions have fixed answers. The pointers are stored plainly, without any
 * reference being taken.
 */
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "../src/host/core_object.h"

namespace hostsim {

// The core-object part every object-model object of the stand-in carries:
// class codes, listeners, notify receivers and reference holders. The
// stand-in's objects have neither parent, owner nor children.
template <class I>
class CoreObjectPart : public I {
public:
    uint32_t classCode() override { return objclass::kObject; }
    uint32_t familyCode() override { return objclass::kFamily; }
    IZCoreObject* parent() override { return nullptr; }
    IZCoreObject* owner() override { return nullptr; }
    // A negative index is refused before the cast to size_t, which would turn it into a huge
    // number.
    IZReferenceHolder* holderAt(int32_t index) override {
        return (index >= 0 && size_t(index) < m_holders.size()) ? m_holders[size_t(index)] : nullptr;
    }
    int32_t holderCount() override { return int32_t(m_holders.size()); }
    HRESULT closeSubtree() override {
        // The flag is set before anyone is told, so a holder or receiver that calls closeSubtree
        // again gets S_OK_ at once instead of a second round of notifications.
        if (m_closing) return status::S_OK_;
        m_closing = true;
        const vuxObjectNotify closing(objnotify::kClosing, this);
        // Iterates over a copy, because a holder may change m_holders from inside its callback.
        for (IZReferenceHolder* h : std::vector<IZReferenceHolder*>(m_holders)) h->onObjectNotify(this, closing);
        dispatchToReceivers(closing);
        return status::S_OK_;
    }
    bool isBeingDestroyed() override { return m_closing; }
    bool hasNoHolders() override { return m_holders.empty(); }
    // One listener per key: a taken key returns 0 and keeps its first listener and context.
    int32_t registerListener(uint32_t key, IZCoreObjectListener* listener, void* context) override {
        Listener& l = m_listeners[key];
        if (l.listener) return 0;
        l = Listener{listener, context};
        return 1;
    }
    // The listener must match the one stored under the key; otherwise nothing is removed and null
    // comes back.
    IZCoreObjectListener* removeListener(uint32_t key, IZCoreObjectListener* listener) override {
        const auto it = m_listeners.find(key);
        if (it == m_listeners.end() || !listener || it->second.listener != listener) return nullptr;
        m_listeners.erase(it);
        return listener;
    }
    IZCoreObjectListener* getListener(uint32_t key) override { return m_listeners[key].listener; }
    // Works on a copy of the list; the first receiver that returns 0 stops the dispatch, and later
    // ones hear nothing.
    int32_t dispatchToReceivers(const vuxNotify& notify) override {
        for (const Receiver& r : std::vector<Receiver>(m_receivers))
            if (r.receiver && r.receiver->onNotify(this, notify, r.context) == 0) return 0;
        return 1;
    }
    // A null receiver, or one already in the list, returns 0; a second context for the same
    // receiver is not stored.
    int32_t addNotifyReceiver(IZNotifyReceiver* receiver, void* context) override {
        if (!receiver) return 0;
        for (const Receiver& r : m_receivers)
            if (r.receiver == receiver) return 0;
        m_receivers.push_back(Receiver{receiver, context});
        return 1;
    }
    int32_t removeNotifyReceiver(IZNotifyReceiver* receiver) override {
        for (auto it = m_receivers.begin(); it != m_receivers.end(); ++it)
            if (it->receiver == receiver) {
                m_receivers.erase(it);
                return 1;
            }
        return 0;
    }
    int32_t isModelObject() override { return 1; }
    int32_t childCount() override { return 0; }
    HRESULT notifySubtree() override { return status::S_OK_; }
    bool checkWithParent() override { return true; }
    HRESULT visitSubtree() override { return status::S_OK_; }

    std::vector<IZReferenceHolder*> m_holders;  // not owned; none unless a test adds them

    // Nothing was registered with it and it is not closing: it is as made.
    bool untouchedPart() const { return m_holders.empty() && m_listeners.empty() && m_receivers.empty() && !m_closing; }

private:
    struct Listener {
        IZCoreObjectListener* listener = nullptr;
        void* context = nullptr;
    };
    struct Receiver {
        IZNotifyReceiver* receiver;
        void* context;
    };
    std::map<uint32_t, Listener> m_listeners;
    std::vector<Receiver> m_receivers;
    bool m_closing = false;
};

}  // namespace hostsim
