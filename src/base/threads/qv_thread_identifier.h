// Records one thread and tells whether the caller runs on it (for instance the GUI
// thread). Base library.
#pragma once

#include <pthread.h>

namespace qv3
{

class cQvThreadIdentifier
{
public:
    // Records the calling thread.
    cQvThreadIdentifier();
    // Records the calling thread again.
    void initializeThreadId();
    // True when the calling thread is the recorded one.
    bool compareThreadId() const;

private:
    pthread_t threadId;
};

}  // namespace qv3
