// cVcuExecutionQueue: the worker queue of the control application; SNMP device requests
// (reads, writes, walks, ordered deletions) run one at a time on one worker thread in
// arrival order, and each requester is called back from that thread. Control application
// model.
#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "base/threads/qv_mutex.h"
#include "base/threads/qv_thread.h"
#include "control/records/device_property.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "control/actions/vcu_action.h"

class cVcuVirtual;

namespace qv3
{
class cDevice;
}

namespace vcuExecutionQueue
{

// One queued request.
class cQueueElement
{
public:
    cQueueElement() = default;
    cQueueElement(unsigned number, const cVcuAction& request, cVcuVirtual* caller)
        : requestNumber(number), action(request), requester(caller)
    {}

    // Calls the requester's vcuVirtualCallBackFromThread(number, action) when there is
    // one; with clearRequester the link is emptied afterwards.
    void executeCallBack(bool clearRequester);

    unsigned requestNumber = 0;  // 0 for the idle element
    cVcuAction action{0};        // the request; on completion the result
    cVcuVirtual* requester = nullptr;
};

// The four SNMP operations the worker runs and the closing signal. The queue runs them
// through its own manager; tests put a fake in its place.
class cSnmpOperations
{
public:
    virtual ~cSnmpOperations() = default;
    virtual bool readGenericDeviceProperties(qv3::cDevice* device) = 0;
    virtual bool readUpdateDeviceProperties(qv3::cDevice* device, bool full) = 0;
    virtual bool writeDeviceProperties(qv3::cDevice* device,
                                       const std::vector<qv3::cDeviceProperty>& properties) = 0;
    virtual bool performSnmpWalk(qv3::cDevice* device, std::string& fileName) = 0;
    // Any thread: operations in progress end early, later ones fail.
    virtual void closeExecutionQueue() = 0;
};

}  // namespace vcuExecutionQueue

// Threads: the GUI thread queues, removes, sets the idle call-back and closes; the worker
// thread runs the requests and every call-back, the idle one included. Lock order: the
// execution lock before the queue lock (removal and closing take them one after the
// other, the queue lock first, so that nothing waiting is taken while they wait). The worker holds the execution lock from taking a
// request until its call-back has returned (the idle call-back runs with both locks held):
// call-backs only copy the action away, and never queue, remove, close or wait for the GUI
// thread. Requesters and the devices of their requests stay alive while a request of
// theirs is queued or running; removeAllSnmpRequests ends that.
class cVcuExecutionQueue : public qv3::cQvThread
{
public:
    cVcuExecutionQueue();
    // Closes the queue when its thread was ever started.
    ~cVcuExecutionQueue() override;
    cVcuExecutionQueue(const cVcuExecutionQueue&) = delete;
    cVcuExecutionQueue& operator=(const cVcuExecutionQueue&) = delete;

    // Queues a copy of the action for the requester (null: nobody is called back). The
    // first request starts the worker thread. Refused (false, number 0) with onlyIfIdle
    // while a request waits (one being run does not count), after the queue was closed
    // and when the thread cannot start; code 363 empties the queue, uses up a number and
    // answers false. Numbers start at 1.
    bool queueSnmpRequest(cVcuVirtual* requester, const cVcuAction& action, bool onlyIfIdle);
    bool queueSnmpRequestImpl(cVcuVirtual* requester, const cVcuAction& action,
                              unsigned& requestNumber, bool onlyIfIdle);
    // Drops every queued request of the requester (and the idle call-back when it is the
    // requester's) and returns once no call-back to it runs: none will come afterwards.
    // Never from a call-back.
    void removeAllSnmpRequests(cVcuVirtual* requester);
    // The idle call-back: called with number 0 and a copy of the action once each time
    // the queue runs empty (and once for a requester set while it is empty); the idle
    // worker then sleeps until a request or closing wakes it. A null requester switches
    // it off.
    void setMainCallbackObject(cVcuVirtual* requester, const cVcuAction& action);
    // Switches the idle call-back off, tells the manager to stop, waits for a running
    // request and its call-back, drops the queued requests, refuses later ones and joins
    // the thread (which is asked to stop, never cancelled). A second call returns at once.
    void closeExecutionQueue();
    // Writes at once on the calling thread through the manager, after a running request
    // (takes the execution lock); the manager's result.
    bool writeDeviceData(qv3::cDevice* device, const std::vector<qv3::cDeviceProperty>& properties);

    void executeThread() override;
    // Runs one request and rewrites its code into the result code.
    void executeActionInThread(vcuExecutionQueue::cQueueElement& element);

    // Requests waiting, not counting one being run.
    size_t getNumberOfQueuedRequests();
    bool checkIsClosed();
    // Puts other operations in place of the manager's (tests); null returns to the
    // manager. Only before the first request.
    void setSnmpOperations(vcuExecutionQueue::cSnmpOperations* operations);

    // The manager that runs every request; its time-outs may be set before the first one.
    qv3::cSnmpManager snmpManager;

private:
    // The manager behind the operations interface.
    class cManagerOperations : public vcuExecutionQueue::cSnmpOperations
    {
    public:
        explicit cManagerOperations(qv3::cSnmpManager& snmp) : manager(snmp) {}
        bool readGenericDeviceProperties(qv3::cDevice* device) override;
        bool readUpdateDeviceProperties(qv3::cDevice* device, bool full) override;
        bool writeDeviceProperties(qv3::cDevice* device,
                                   const std::vector<qv3::cDeviceProperty>& properties) override;
        bool performSnmpWalk(qv3::cDevice* device, std::string& fileName) override;
        void closeExecutionQueue() override;

    private:
        qv3::cSnmpManager& manager;
    };

    // Wakes an idle worker at once (a new request, a new idle requester, closing).
    void wakeWorker();
    // Sleeps until woken.
    void idlePause();

    cManagerOperations managerOperations{snmpManager};
    vcuExecutionQueue::cSnmpOperations* operations = &managerOperations;
    unsigned requestCounter = 0;                        // guarded by queueLock
    std::list<vcuExecutionQueue::cQueueElement> queue;  // guarded by queueLock
    bool flagClosed = false;                            // guarded by queueLock
    bool flagStarted = false;                           // GUI thread
    qv3::cQvMutex queueLock{"cVcuExecutionQueue::queue"};
    qv3::cQvMutex executionLock{"cVcuExecutionQueue::execution"};
    vcuExecutionQueue::cQueueElement idleElement;  // guarded by queueLock
    bool flagIdleReported = false;                 // guarded by queueLock
    std::mutex wakeMutex;
    std::condition_variable wakeCondition;
    bool flagWake = false;  // guarded by wakeMutex
};
