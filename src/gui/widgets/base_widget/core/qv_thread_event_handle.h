// Handle through which other threads post thread events to a widget; posting to a widget
// that is gone does nothing. Widget toolkit core.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "base/threads/qv_mutex.h"

namespace qv3
{

class cQvEventHandler;

namespace qvEventHandler
{

// The part of an event handler that other threads reach. It lives as long as any handle
// refers to it; `handler` is cleared under the mutex before the handler goes away, so a
// thread holding the mutex and seeing a handler may call into it.
struct cSharedState
{
    cQvMutex mutex{"cQvEventHandler"};
    cQvEventHandler* handler = nullptr;
    std::deque<long> queue;  // thread-event ids, oldest first
    uint64_t nextDue = 0;    // earliest due time of the armed timers (ms)
    bool hasNext = false;    // nextDue is published
};

}  // namespace qvEventHandler

// Copyable; may be kept and used by any thread, also after the handler was destroyed.
class cQvThreadEventHandle
{
public:
    cQvThreadEventHandle() = default;

    // Queues id for on_threadEvent on the GUI thread and wakes the widget. False (and
    // nothing queued) when the handle is empty or the handler is being or has been
    // destroyed.
    bool insertThreadEvent(long id) const;
    // True while the handler can still receive thread events.
    bool checkIsValid() const;

private:
    friend class cQvEventHandler;
    explicit cQvThreadEventHandle(std::shared_ptr<qvEventHandler::cSharedState> shared)
        : state(std::move(shared))
    {}

    std::shared_ptr<qvEventHandler::cSharedState> state;
};

}  // namespace qv3
