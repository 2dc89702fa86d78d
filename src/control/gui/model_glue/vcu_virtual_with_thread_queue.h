// cVcuVirtualWithTreadQueue<T>: gives a page or the main controller a thread-safe inbox:
// results of other threads (worker queue, save and scan threads) are copied in under a
// mutex and handed to T::executeCallBackActionFromThread on the GUI thread, in arrival
// order, while the application runs; control application window.
#pragma once

#include <list>
#include <utility>

#include "base/threads/qv_mutex.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/core/qv_thread_event_handle.h"

// T derives from qv3::cQvEventHandler and cVcuVirtual and provides
// executeCallBackActionFromThread(cVcuAction&), guiMainData() (the shared model) and
// detachInboxProducers() (stops and waits for the threads of its own that report here,
// besides the worker queue, which the inbox detaches itself).
//
// Lock order: the inbox mutex, then the widget's thread-event lock. The GUI thread holds
// the inbox mutex only while it copies and empties the list, never while T runs, so T may
// queue new worker requests from executeCallBackActionFromThread.
template <class T>
class cVcuVirtualWithTreadQueue : public T
{
public:
    static constexpr long threadEventInbox = 100001;

    template <class... Arguments>
    explicit cVcuVirtualWithTreadQueue(Arguments&&... arguments)
        : T(std::forward<Arguments>(arguments)...), eventHandle(this->threadEventHandle())
    {}

    // Detaches the producers first (the worker queue's requests and idle call-back, then
    // T's own threads), so that no thread calls in while the inbox and its mutex go.
    ~cVcuVirtualWithTreadQueue()
    {
        this->detachFromOtherThreads();
        this->guiMainData().removeAllSnmpRequests(this);
        this->detachInboxProducers();
        closeThreadQueue();
    }

    // Any thread: a copy of the action joins the inbox; a closed inbox drops it. A thread
    // event is posted only when the inbox was empty: the event delivers everything that
    // arrives until the GUI thread takes the inbox. The request number is not kept.
    void vcuVirtualCallBackFromThread(unsigned /*requestNumber*/, cVcuAction& action) override
    {
        qv3::cQvScopedLock lock(inboxMutex);
        if (!flagOpen)
            return;
        inbox.push_back(action);
        if (inbox.size() == 1)
            eventHandle.insertThreadEvent(threadEventInbox);
    }

    // GUI thread: each event delivers everything waiting, in order, each result only
    // while the model's started flag is set (tested anew before each).
    void on_threadEvent(long id) override
    {
        if (id != threadEventInbox) {
            T::on_threadEvent(id);
            return;
        }
        std::list<cVcuAction> waiting;
        getThreadQueue(waiting);
        for (cVcuAction& action : waiting) {
            if (this->guiMainData().flagStarted)
                this->executeCallBackActionFromThread(action);
        }
    }

    // Replaces the list by the waiting results (an open inbox only) and empties the inbox.
    void getThreadQueue(std::list<cVcuAction>& list)
    {
        qv3::cQvScopedLock lock(inboxMutex);
        if (flagOpen)
            list = std::move(inbox);
        inbox.clear();
    }

    // Drops the waiting results; later arrivals are dropped too.
    void closeThreadQueue()
    {
        qv3::cQvScopedLock lock(inboxMutex);
        inbox.clear();
        flagOpen = false;
    }

private:
    qv3::cQvMutex inboxMutex{"cVcuVirtualWithTreadQueue"};
    std::list<cVcuAction> inbox;
    bool flagOpen = true;
    qv3::cQvThreadEventHandle eventHandle;
};
