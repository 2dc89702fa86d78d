// Thread identifier.
#include "base/threads/qv_thread_identifier.h"

namespace qv3
{

cQvThreadIdentifier::cQvThreadIdentifier() : threadId(pthread_self()) {}

void cQvThreadIdentifier::initializeThreadId()
{
    threadId = pthread_self();
}

bool cQvThreadIdentifier::compareThreadId() const
{
    return pthread_equal(pthread_self(), threadId) != 0;
}

}  // namespace qv3
