// A worker thread that runs a numbered job of an owner object. Base library.
#pragma once

#include <string>

#include "base/threads/qv_thread.h"

namespace qv3
{

// The owner fills `owner` and `job` before createThread(); the thread then calls
// owner->executeThread(job). The owner stops and joins the thread before it goes away.
template <class OwnerType>
class cQvThreadLauncher : public cQvThread
{
public:
    cQvThreadLauncher() = default;
    explicit cQvThreadLauncher(const std::string& name) : cQvThread(name) {}

    void executeThread() override
    {
        if (owner != nullptr)
            owner->executeThread(job);
    }

    OwnerType* owner = nullptr;
    unsigned int job = 0;
};

}  // namespace qv3
