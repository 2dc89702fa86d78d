// Tearing down: the sidebar neither calls its owner nor touches the configuration from its
// destructor or once the owner's call-back part is gone, and the owner's destruction takes
// sidebar, pages and indicator with it, each once. The configuration lives on the heap, so
// that the sanitizer build reports any use after the owner is gone.
#include <memory>
#include <vector>

#include "sidebar_test_owner.h"

namespace sidebar_widget_destruction_test
{

namespace
{

using namespace sidebarTest;

using SidebarTeardown = cSidebarTest;

class SidebarDestruction : public cSidebarTest, public ::testing::WithParamInterface<bool>
{
protected:
    // A sidebar sliding in (both timers running), the indicator draggable and a destroyed
    // page whose report still waits in the main loop.
    void buildBusySidebar()
    {
        owner->build(2, GetParam());
        wxSidebarWidget* sidebar = owner->sidebar;
        sidebar->setAutoHideTimerDelay(10);
        sidebar->showHiddenWidget(false);
        ASSERT_EQ(sidebar->getCurrentPosition(), autoHiddenWidget::state_sliding_in);
        sidebar->hideHiddenWidget(true);
        sidebar->setFlagIndicatorCanBeDragged(true);
        sidebar->showHiddenWidget(false);
        delete owner->pages[0];
        owner->pages[0] = nullptr;
        owner->log.clear();
    }
};

// Deleting the sidebar reports nothing and leaves the configuration as it was; its
// indicator goes with it, the owner's bar stays.
TEST_P(SidebarDestruction, DeletingTheSidebarCallsNothing)
{
    buildBusySidebar();
    const std::weak_ptr<char> indicator = owner->sidebar->getIndicator()->getLifeToken();
    const std::weak_ptr<char> page = owner->pages[1]->getLifeToken();
    const wxSidebarWidgetConfiguration before = *owner->configuration;

    delete owner->sidebar;
    owner->sidebar = nullptr;
    EXPECT_TRUE(owner->log.empty());
    EXPECT_TRUE(indicator.expired());
    EXPECT_TRUE(page.expired());
    EXPECT_EQ(owner->configuration->sidebarStyle, before.sidebarStyle);
    EXPECT_EQ(owner->configuration->placement, before.placement);
    if (owner->bar != nullptr) {
        EXPECT_EQ(owner->bar->getNumberOfChildren(), 0u);
    }
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_TRUE(owner->log.empty());
}

// Destroying the owner, which holds the configuration and is the call-back, reaches none
// of its parts afterwards and destroys every widget once.
TEST_P(SidebarDestruction, DestroyingTheOwnerCallsNothing)
{
    buildBusySidebar();
    const std::vector<std::weak_ptr<char>> widgets = {
        owner->sidebar->getLifeToken(), owner->sidebar->getIndicator()->getLifeToken(),
        owner->pages[1]->getLifeToken(), owner->mainArea->getLifeToken()};

    delete top;
    top = nullptr;
    EXPECT_TRUE(ownerDestroyed);
    EXPECT_EQ(callsAfterOwnerDestroyed, 0);
    for (const std::weak_ptr<char>& widget : widgets)
        EXPECT_TRUE(widget.expired());
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(callsAfterOwnerDestroyed, 0);
}

// The indicator beside the sidebar belongs to the parent's list of children too. A parent
// that is deleting its children has taken them out of its list before it deletes them one
// by one; then the sidebar leaves the indicator to that parent instead of deleting it a
// second time (the order in which a parent deletes its children is not fixed, so the
// parent's state is set up here by hand).
TEST_F(SidebarTeardown, AParentDeletingItsChildrenDeletesTheIndicator)
{
    owner->build(2, false);
    sidebarIndicatorWidget::cIndicator* indicator = owner->sidebar->getIndicator();
    ASSERT_EQ(indicator->getParentWidgetPtr(), owner);
    const std::weak_ptr<char> life = indicator->getLifeToken();

    owner->childWidgets().erase(indicator);
    delete owner->sidebar;
    owner->sidebar = nullptr;
    ASSERT_FALSE(life.expired());
    delete indicator;
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutIndicatorBar, SidebarDestruction, ::testing::Bool());

// A sidebar that outlives its owner (here a child of another widget) calls nothing and
// leaves the freed configuration alone, whatever it is asked to do.
TEST_F(SidebarTeardown, AnOwnerGoneFirstIsNotCalled)
{
    auto* other = new cOwner(owner);
    other->configuration->sidebarStyle = 2;
    auto* sidebar = new wxSidebarWidget(owner, *other->configuration, *other, "orphan");
    auto* first = new cColourPage(sidebar, red, 10, 10);
    auto* second = new cColourPage(sidebar, green, 10, 10);
    sidebar->pushBackManagedWidget(first, "First", 37);
    sidebar->pushBackManagedWidget(second, "Second", 40);
    delete other;
    ASSERT_TRUE(ownerDestroyed);

    sidebar->showHiddenWidget(true);
    sidebar->switchToPage(1u);
    sidebar->setSidebarStyle(4);
    EXPECT_EQ(sidebar->getSidebarStyle(), 2);
    sidebar->configurationChanged();
    sidebar->closeButtonHit();
    sidebar->permanentButtonHit();
    sidebar->availableSpaceChanged(0, 0, 300, 300, true);
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(sidebar->getHeaderItemRectangle(sidebarWidget::header_pin_button, x, y, w, h));
    click(*sidebar, x + w / 2, y + h / 2);
    delete second;
    ASSERT_TRUE(qvtest::drainMainLoop());
    sidebar->hideHiddenWidget(true);
    EXPECT_EQ(callsAfterOwnerDestroyed, 0);
    EXPECT_EQ(sidebar->getCurrentPage(), first);
    delete sidebar;
}

}  // namespace

}  // namespace sidebar_widget_destruction_test
