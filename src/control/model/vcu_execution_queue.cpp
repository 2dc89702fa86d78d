// The worker queue of the control application.
#include "control/model/vcu_execution_queue.h"

#include "base/threads/qv_scoped_lock.h"
#include "control/core/device.h"
#include "control/actions/vcu_virtual.h"

namespace vcuExecutionQueue
{

void cQueueElement::executeCallBack(bool clearRequester)
{
    if (requester == nullptr)
        return;
    requester->vcuVirtualCallBackFromThread(requestNumber, action);
    if (clearRequester)
        requester = nullptr;
}

}  // namespace vcuExecutionQueue

using vcuExecutionQueue::cQueueElement;

bool cVcuExecutionQueue::cManagerOperations::readGenericDeviceProperties(qv3::cDevice* device)
{
    return manager.readGenericDeviceProperties(device);
}

bool cVcuExecutionQueue::cManagerOperations::readUpdateDeviceProperties(qv3::cDevice* device,
                                                                        bool full)
{
    return manager.readUpdateDeviceProperties(device, full);
}

bool cVcuExecutionQueue::cManagerOperations::writeDeviceProperties(
    qv3::cDevice* device, const std::vector<qv3::cDeviceProperty>& properties)
{
    return manager.writeDeviceProperties(device, properties);
}

bool cVcuExecutionQueue::cManagerOperations::performSnmpWalk(qv3::cDevice* device,
                                                             std::string& fileName)
{
    return manager.performSnmpWalk(device, fileName);
}

void cVcuExecutionQueue::cManagerOperations::closeExecutionQueue()
{
    manager.closeExecutionQueue();
}

cVcuExecutionQueue::cVcuExecutionQueue() = default;

cVcuExecutionQueue::~cVcuExecutionQueue()
{
    if (flagStarted)
        closeExecutionQueue();
}

void cVcuExecutionQueue::setSnmpOperations(vcuExecutionQueue::cSnmpOperations* replacement)
{
    operations = replacement != nullptr ? replacement : &managerOperations;
}

bool cVcuExecutionQueue::queueSnmpRequest(cVcuVirtual* requester, const cVcuAction& action,
                                          bool onlyIfIdle)
{
    unsigned number = 0;
    return queueSnmpRequestImpl(requester, action, number, onlyIfIdle);
}

bool cVcuExecutionQueue::queueSnmpRequestImpl(cVcuVirtual* requester, const cVcuAction& action,
                                              unsigned& requestNumber, bool onlyIfIdle)
{
    requestNumber = 0;
    if (!flagStarted) {
        if (checkIsClosed())
            return false;
        if (!createThread())
            return false;
        flagStarted = true;
    }
    std::vector<qv3::cDevice*> dropped;
    {
        qv3::cQvScopedLock lock(queueLock);
        // A closed queue has no thread to run the request: refuse it rather than keep a
        // request (and its device link) that is never answered.
        if (flagClosed)
            return false;
        if (onlyIfIdle && !queue.empty())
            return false;
        requestNumber = ++requestCounter;
        if (action.commandId == 363) {
            for (const cQueueElement& element : queue) {
                if (element.action.device != nullptr)
                    dropped.push_back(element.action.device);
            }
            queue.clear();
        } else {
            queue.emplace_back(requestNumber, action, requester);
        }
    }
    if (action.commandId == 363) {
        // The answers that would have cleared their flags will not come: a device left
        // marked as being read would never be polled again. The devices of queued
        // requests are alive (they go only on the GUI thread, which is this one).
        for (qv3::cDevice* device : dropped) {
            device->lockAndSetFlagWritingData(false);
            device->lockAndSetFlagReadingData(false);
        }
        return false;
    }
    wakeWorker();
    return true;
}

void cVcuExecutionQueue::removeAllSnmpRequests(cVcuVirtual* requester)
{
    // The waiting requests go first, so that the worker cannot take one of them while
    // this waits for the request being run.
    {
        qv3::cQvScopedLock lock(queueLock);
        queue.remove_if([requester](const cQueueElement& e) { return e.requester == requester; });
        if (requester != nullptr && idleElement.requester == requester)
            idleElement = cQueueElement();
    }
    // The worker holds the execution lock from taking a request until its call-back has
    // returned: once this lock is ours, no call-back to the requester runs or will come.
    qv3::cQvScopedLock execution(executionLock);
}

void cVcuExecutionQueue::setMainCallbackObject(cVcuVirtual* requester, const cVcuAction& action)
{
    {
        qv3::cQvScopedLock lock(queueLock);
        idleElement = cQueueElement(0, action, requester);
        // A new requester hears of an idle worker too.
        flagIdleReported = false;
    }
    if (requester != nullptr && flagStarted)
        wakeWorker();
}

void cVcuExecutionQueue::closeExecutionQueue()
{
    setMainCallbackObject(nullptr, cVcuAction(0));
    operations->closeExecutionQueue();
    {
        qv3::cQvScopedLock lock(queueLock);
        if (flagClosed)
            return;
        // Closed before waiting: the worker takes no further request once the running
        // one is done.
        queue.clear();
        flagClosed = true;
    }
    {
        // Waits for the request being run and its call-back.
        qv3::cQvScopedLock execution(executionLock);
    }
    requestThreadStop();
    wakeWorker();
    // The run ends at its next pass; it is joined, never cancelled.
    joinThread();
}

bool cVcuExecutionQueue::writeDeviceData(qv3::cDevice* device,
                                         const std::vector<qv3::cDeviceProperty>& properties)
{
    // The manager serves one thread at a time: wait for the request being run.
    qv3::cQvScopedLock execution(executionLock);
    return operations->writeDeviceProperties(device, properties);
}

size_t cVcuExecutionQueue::getNumberOfQueuedRequests()
{
    qv3::cQvScopedLock lock(queueLock);
    return queue.size();
}

bool cVcuExecutionQueue::checkIsClosed()
{
    qv3::cQvScopedLock lock(queueLock);
    return flagClosed;
}

void cVcuExecutionQueue::wakeWorker()
{
    {
        std::lock_guard<std::mutex> lock(wakeMutex);
        flagWake = true;
    }
    wakeCondition.notify_one();
}

void cVcuExecutionQueue::idlePause()
{
    std::unique_lock<std::mutex> lock(wakeMutex);
    wakeCondition.wait(lock, [this] { return flagWake; });
    flagWake = false;
}

void cVcuExecutionQueue::executeThread()
{
    for (;;) {
        bool taken = false;
        cQueueElement element;
        {
            qv3::cQvScopedLock execution(executionLock);
            {
                qv3::cQvScopedLock lock(queueLock);
                if (flagClosed)
                    return;
                if (!queue.empty()) {
                    element = std::move(queue.front());
                    queue.pop_front();
                    taken = true;
                    flagIdleReported = false;
                } else if (!flagIdleReported) {
                    // Once per idle period: the requester learns that the worker ran
                    // idle, then the worker sleeps until a request or closing wakes it.
                    flagIdleReported = true;
                    if (idleElement.requester != nullptr) {
                        // The requester gets its own copy: it may keep or change it.
                        cVcuAction idle = idleElement.action;
                        idleElement.requester->vcuVirtualCallBackFromThread(0, idle);
                    }
                }
            }
            if (taken) {
                executeActionInThread(element);
                element.executeCallBack(true);
            }
        }
        if (!taken)
            idlePause();
    }
}

void cVcuExecutionQueue::executeActionInThread(cQueueElement& element)
{
    cVcuAction& action = element.action;
    qv3::cDevice* device = action.device;
    switch (action.commandId) {
    case 362:
        action.commandId = 255;
        break;
    case 366: {
        std::string fileName;
        if (operations->performSnmpWalk(device, fileName)) {
            action.setStringReturnValue(fileName, 0);
            action.commandId = 295;
        } else {
            action.commandId = 294;
        }
        break;
    }
    case 367:
        if (!action.properties.empty())
            static_cast<void>(operations->writeDeviceProperties(device, action.properties));
        action.commandId = 265;
        break;
    case 368:
    case 370:
    case 372:
        action.commandId = 265;
        break;
    case 389:
        action.commandId = operations->readGenericDeviceProperties(device) ? 395 : 394;
        break;
    case 390:
        action.commandId = operations->readUpdateDeviceProperties(device, true) ? 392 : 393;
        break;
    case 391:
        action.commandId = operations->readUpdateDeviceProperties(device, false) ? 392 : 393;
        break;
    default:
        break;
    }
}
