// The network CAN gateway page, which this edition does not create, in process: its fields
// and defaults, ports refused before a lookup, a lookup of a silent gateway on a loopback
// address ending with its completion text, and an interrupt ending without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/gui/connections/vcu_network_can_bus_scanner.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_test.h"
#include "../support/recording_owner.h"

namespace network_can_bus_scanner_test
{

namespace
{

using cGatewayPage = cVcuVirtualWithTreadQueue<qv3::cVcuNetworkCanBusScanner>;

class NetworkCanGatewayPage : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        model.flagStarted = true;  // the editions that show the page are set by no flag here
        top = new gtkQvTopWidget(*root, nullptr, 600, 300);
        page = new cGatewayPage(top, model, owner);
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }
    void run(uint32_t code)
    {
        cVcuAction action(code);
        EXPECT_FALSE(page->executeAction(action));
    }
    void setPorts(const std::string& send, const std::string& receive)
    {
        page->getAddressField()->setText("127.0.0.2");
        page->getSendPortField()->setText(send);
        page->getReceivePortField()->setText(receive);
    }

    cVcuGuiMainData model;
    qvtest::cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    cGatewayPage* page = nullptr;
};

TEST_F(NetworkCanGatewayPage, DefaultsAndRefusedPorts)
{
    EXPECT_EQ(page->getAddressField()->getText(), "192.168.0.10");
    EXPECT_EQ(page->getSendPortField()->getText(), "10002");
    EXPECT_EQ(page->getReceivePortField()->getText(), "10001");
    const std::pair<const char*, const char*> refused[] = {
        {"abc", "10001"}, {"10002", ""}, {"0", "10001"}, {"10002", "65536"}, {"-1", "10001"}};
    for (const auto& [send, receive] : refused) {
        SCOPED_TRACE(std::string(send) + " " + receive);
        owner.actions.clear();
        setPorts(send, receive);
        run(364);
        EXPECT_FALSE(page->getLookup().getFlagRunning());
        EXPECT_TRUE(owner.hasText(13, "The ports must be numbers from 1 to 65535."));
    }
}

// No gateway answers on 127.0.0.2: the lookup ends complete, found nothing and enables the
// page's buttons; an interrupted lookup says so and never reports completion.
TEST_F(NetworkCanGatewayPage, LookupCompletesOrIsInterrupted)
{
    setPorts("47211", "47212");
    run(364);
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [&] { return owner.hasText(15, "Network CAN lookup complete."); }));
    EXPECT_EQ(page->getLookup().expectedInterfaceType, vcu::interface_network_can);
    const std::vector<uint32_t> codes = owner.codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), 163u), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), 256u), codes.end());
    EXPECT_TRUE(model.foundDevices.empty());

    owner.actions.clear();
    run(364);
    ASSERT_TRUE(page->getLookup().getFlagRunning());
    run(365);
    EXPECT_TRUE(owner.hasText(15, "Newtork CAN lookup interrupted."));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !page->getLookup().getFlagRunning(); }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_FALSE(owner.hasText(15, "Network CAN lookup complete."));
    run(80);  // closing with nothing running
}

}  // namespace

}  // namespace network_can_bus_scanner_test
