// The thread inbox of the control application's pages and controller, over a plain event
// handler: arrival order, one event delivering everything, results before start-up
// dropped, a closed inbox, taking the inbox, foreign events, and producers detached first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <thread>
#include <vector>

#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/core/qv_event_handler.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

namespace thread_inbox_test
{

namespace
{

// The owner the inbox is built over: records what it is handed on the "GUI thread".
class cOwner : public qv3::cQvEventHandler, public cVcuVirtual
{
public:
    cOwner(qv3::cQvGlobalEventTimer& timer, cVcuGuiMainData& data)
        : qv3::cQvEventHandler(timer), model(data)
    {}
    ~cOwner() { detachFromOtherThreads(); }

    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
    void on_timerOccurredInThread() override {}
    void eventuallyRedraw(bool, bool) override {}
    void redrawRequired(bool, bool) override {}
    void on_threadEvent(long id) override { foreign.push_back(id); }

    cVcuGuiMainData& guiMainData() { return model; }
    void executeCallBackActionFromThread(cVcuAction& action)
    {
        delivered.push_back(action.commandId);
    }
    void detachInboxProducers()
    {
        if (detachedCounter != nullptr)
            ++*detachedCounter;
    }

    // Delivers the queued thread events; the number of events delivered.
    size_t deliver()
    {
        bool busy = false;
        const size_t before = delivered.size();
        processThreadAndTimerEvents(busy);
        return delivered.size() - before;
    }

    cVcuGuiMainData& model;
    std::vector<uint32_t> delivered;
    std::vector<long> foreign;
    int* detachedCounter = nullptr;
};

using cInbox = cVcuVirtualWithTreadQueue<cOwner>;

class ThreadInbox : public ::testing::Test
{
protected:
    void arrive(cInbox& inbox, std::vector<uint32_t> codes)
    {
        // From another thread, as the worker and the scanners send.
        std::thread producer([&] {
            for (uint32_t code : codes) {
                cVcuAction action(code);
                inbox.vcuVirtualCallBackFromThread(7, action);
            }
        });
        producer.join();
    }

    qv3::cQvGlobalEventTimer timer;
    cVcuGuiMainData model;
};

TEST_F(ThreadInbox, OneEventDeliversEverythingInOrder)
{
    cInbox inbox(timer, model);
    model.flagStarted = true;
    arrive(inbox, {392, 396, 265});
    EXPECT_TRUE(inbox.delivered.empty());
    inbox.deliver();
    EXPECT_EQ(inbox.delivered, (std::vector<uint32_t>{392, 396, 265}));
    // Nothing is left for a later delivery.
    EXPECT_EQ(inbox.deliver(), 0u);
    EXPECT_TRUE(inbox.foreign.empty());
}

TEST_F(ThreadInbox, ResultsBeforeStartUpAreDropped)
{
    cInbox inbox(timer, model);
    arrive(inbox, {392});
    inbox.deliver();
    EXPECT_TRUE(inbox.delivered.empty());
    model.flagStarted = true;
    inbox.deliver();
    EXPECT_TRUE(inbox.delivered.empty());
    arrive(inbox, {393});
    inbox.deliver();
    EXPECT_EQ(inbox.delivered, (std::vector<uint32_t>{393}));
}

TEST_F(ThreadInbox, TakingAndClosing)
{
    cInbox inbox(timer, model);
    model.flagStarted = true;
    arrive(inbox, {273, 275});
    std::list<cVcuAction> taken{cVcuAction(1)};
    inbox.getThreadQueue(taken);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken.front().commandId, 273u);
    EXPECT_EQ(inbox.deliver(), 0u);

    inbox.closeThreadQueue();
    arrive(inbox, {274});
    EXPECT_EQ(inbox.deliver(), 0u);
    std::list<cVcuAction> kept{cVcuAction(5)};
    inbox.getThreadQueue(kept);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().commandId, 5u);
}

// A thread event of another id goes to the owner and leaves the inbox alone.
TEST_F(ThreadInbox, ForeignEventsLeaveTheInbox)
{
    cInbox inbox(timer, model);
    model.flagStarted = true;
    arrive(inbox, {392});
    std::list<cVcuAction> none;
    inbox.on_threadEvent(42);
    EXPECT_EQ(inbox.foreign, (std::vector<long>{42}));
    EXPECT_TRUE(inbox.delivered.empty());
    inbox.getThreadQueue(none);
    EXPECT_EQ(none.size(), 1u);
}

// Going away: the inbox drops the worker's requests and idle call-back of its own and
// stops the owner's producers before it closes; the worker then calls nobody.
TEST_F(ThreadInbox, DestructionDetachesProducersFirst)
{
    int detached = 0;
    {
        cInbox inbox(timer, model);
        inbox.detachedCounter = &detached;
        model.flagStarted = true;
        model.setMainCallbackObject(&inbox, cVcuAction(396));
        ASSERT_TRUE(model.queueSnmpRequest(&inbox, cVcuAction(301), false));
        // The worker's answer and its idle call-backs reach the inbox (the worker may be
        // idle once before it takes the request, so either may come first).
        const auto seen = [&](uint32_t id) {
            return std::find(inbox.delivered.begin(), inbox.delivered.end(), id) !=
                   inbox.delivered.end();
        };
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(seen(301) && seen(396)) && std::chrono::steady_clock::now() < limit) {
            inbox.deliver();
            std::this_thread::yield();
        }
        EXPECT_TRUE(seen(301));
        EXPECT_TRUE(seen(396));
    }
    EXPECT_EQ(detached, 1);
    // Had the worker kept the inbox as its idle requester, this would call a destroyed
    // object (the sanitizer builds see it).
    ASSERT_TRUE(model.queueSnmpRequest(nullptr, cVcuAction(301), false));
    model.closeExecutionQueue();
}

}  // namespace

}  // namespace thread_inbox_test
