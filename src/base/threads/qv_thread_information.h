// Diagnostic hooks for registering threads and mutexes; they record nothing.
// Base library.
#pragma once

namespace qv3
{

class cQvThread;
class cQvMutex;

namespace qvThread
{

class cQvThreadInformation
{
public:
    void registerThread(cQvThread* /*thread*/) {}
    void unregisterThread(cQvThread* /*thread*/) {}
    void registerMutex(cQvMutex* /*mutex*/) {}
    void unregisterMutex(cQvMutex* /*mutex*/) {}
    void printMutexStatus() const {}
};

}  // namespace qvThread
}  // namespace qv3
