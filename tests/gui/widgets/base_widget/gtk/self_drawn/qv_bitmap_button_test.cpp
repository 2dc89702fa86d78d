// Self-drawn window-less buttons in a bar of image buttons on a real display: clicks,
// keys, disabled buttons, drop-down menus and split buttons, and the bar's vector
// operations.
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"
#include "self_drawn_test_support.h"

namespace qv_bitmap_button_test
{

namespace
{

using qvtest::cMenuAnswer;
using qvtest::cScreenShot;
using qvtest::cSelfDrawnTest;
using qvtest::runMainLoopUntil;
using qvtest::sendButton;
using qvtest::sendMotion;
using qvtest::warpPointer;

const char* const square16[] = {
    "16 16 2 1",        "a c #0000FF",      "b c #FFFFFF",      "aaaaaaaaaaaaaaaa",
    "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "aaaaaaaaaaaaaaaa",
};

constexpr long imageId = 101;
constexpr long choiceId = 102;  // glyph 4 carries the choice mark
constexpr long splitId = 103;   // glyph 68 is a split button
constexpr long textId = 104;

class BitmapButtons : public cSelfDrawnTest
{
protected:
    void SetUp() override
    {
        cSelfDrawnTest::SetUp();
        if (HasFatalFailure())
            return;
        bar = new cQvGtkBitmapButtonBar(content, true, false);
        image = bar->pushButton(square16, "image", imageId);
        choice = bar->pushButton(4u, "choice", choiceId);
        split = bar->pushButton(68u, "split", splitId);
        text = bar->pushButton("text", textId);
        qv3::cQvMenuEntry menu;
        menu.pushItem(201, "first");
        menu.pushItem(202, "second");
        choice->setMenuEvents(menu);
        qv3::cQvMenuEntry splitMenu;
        splitMenu.pushItem(301, "one");
        split->setMenuEvents(splitMenu);
        bar->resizeWidget(10, 10, 360, 60);
        bar->showWidget();
        bar->generateLayout();
        ASSERT_TRUE(runMainLoopUntil([&] { return bar->checkWidgetIsShown(); }));
        settle();
    }

    // Moves the pointer to (dx, dy) of the button, presses and releases there (or at the
    // release point when given) and lets the commands arrive.
    void click(cQvGtkBitmapButton* button, int dx, int dy, int releaseDx = -1000,
               int releaseDy = -1000)
    {
        const int x = button->posX + dx;
        const int y = button->posY + dy;
        warpPointer(*bar, x, y);
        sendMotion(*bar, x, y);
        sendButton(*bar, GDK_BUTTON_PRESS, 1, x, y);
        int rx = x;
        int ry = y;
        if (releaseDx != -1000) {
            rx = button->posX + releaseDx;
            ry = button->posY + releaseDy;
            warpPointer(*bar, rx, ry);
            sendMotion(*bar, rx, ry);
        }
        sendButton(*bar, GDK_BUTTON_RELEASE, 1, rx, ry);
        settle();
    }
    void centreClick(cQvGtkBitmapButton* button)
    {
        click(button, button->width / 2, button->height / 2);
    }

    cQvGtkBitmapButtonBar* bar = nullptr;
    cQvGtkBitmapButton* image = nullptr;
    cQvGtkBitmapButton* choice = nullptr;
    cQvGtkBitmapButton* split = nullptr;
    cQvGtkBitmapButton* text = nullptr;
};

// Image buttons are the image plus 10, at least the theme's button size; a drop-down
// menu makes a button as wide as high plus the mark; a button without image starts from
// 10 x 10. Tool tips and labels are the text.
TEST_F(BitmapButtons, SizesAndNames)
{
    const int themeSize = root->getSystemMetric(qvSystemSettings::metric_button_height);
    EXPECT_EQ(image->minimumWidth, std::max(26, themeSize));
    EXPECT_EQ(image->minimumHeight, std::max(26, themeSize));
    EXPECT_EQ(image->maximumWidth, image->minimumWidth + 4);
    EXPECT_EQ(choice->minimumWidth, choice->minimumHeight + 10);
    EXPECT_EQ(choice->maximumWidth, choice->minimumWidth);
    EXPECT_TRUE(split->getFlagSplitButton());
    EXPECT_EQ(split->getSplitButtonSize(), 10);
    EXPECT_FALSE(choice->getFlagSplitButton());
    int textWidth = 0;
    int textHeight = 0;
    bar->getWidgetTextExtent("text", textWidth, textHeight);
    EXPECT_EQ(text->minimumWidth, std::max(60, textWidth + 10));
    EXPECT_EQ(text->minimumHeight, std::max(20, textHeight + 10));
    EXPECT_EQ(image->getToolTipText(), "image");
    EXPECT_EQ(image->getWidgetLabel(), "image");
    EXPECT_EQ(bar->getLabel(textId), "text");
    EXPECT_EQ(bar->getWidgetLabel(), "Button Bar");
}

// A click delivers the id of an enabled button to the bar's parent; a disabled button
// delivers nothing, and neither does a release after the pointer left the button.
TEST_F(BitmapButtons, ClicksDeliverTheIdOfEnabledButtonsOnly)
{
    struct cCase
    {
        const char* what;
        bool enabled;
        bool releaseOutside;
        std::vector<long> commands;
    };
    const cCase cases[] = {
        {"enabled", true, false, {imageId}},
        {"disabled", false, false, {}},
        {"released outside", true, true, {}},
        {"enabled again", true, false, {imageId}},
    };
    for (const cCase& c : cases) {
        content->events.clear();
        bar->enableButton(imageId, c.enabled);
        EXPECT_EQ(bar->getFlagButtonEnabled(imageId), c.enabled) << c.what;
        if (c.releaseOutside)
            click(image, image->width / 2, image->height / 2, image->width + 40, image->height / 2);
        else
            centreClick(image);
        EXPECT_EQ(commands(), c.commands) << c.what;
        EXPECT_FALSE(image->getFlagClicked()) << c.what;
    }
}

// Two quick clicks are two clicks: the second press, which the toolkit sees as a double
// click, presses the button as well.
TEST_F(BitmapButtons, QuickSecondClickIsNotLost)
{
    centreClick(image);
    centreClick(image);
    EXPECT_EQ(commands(), (std::vector<long>{imageId, imageId}));
}

// Space and Return on the focused button deliver its id; not when it is disabled, and
// no other key does.
TEST_F(BitmapButtons, KeysDeliverTheIdOfEnabledButtonsOnly)
{
    struct cCase
    {
        qvSystemSettings::key_code_type key;
        bool enabled;
        bool used;
        std::vector<long> commands;
    };
    const cCase cases[] = {
        {qvSystemSettings::key_space, true, true, {textId}},
        {qvSystemSettings::key_return, true, true, {textId}},
        {qvSystemSettings::key_tab, true, false, {}},
        {qvSystemSettings::key_space, false, false, {}},
        {qvSystemSettings::key_return, false, false, {}},
    };
    ASSERT_TRUE(bar->setFocusToButton(textId));
    for (const cCase& c : cases) {
        content->events.clear();
        text->setFlagEnabled(c.enabled);
        EXPECT_EQ(text->forwardKeyDown(c.key, ""), c.used) << c.key << " " << c.enabled;
        settle();
        EXPECT_EQ(commands(), c.commands) << c.key << " " << c.enabled;
    }
}

// A right press only shows the pressed look; no right release delivers the id.
TEST_F(BitmapButtons, RightPressOnlyLooksPressed)
{
    const int x = image->posX + image->width / 2;
    const int y = image->posY + image->height / 2;
    warpPointer(*bar, x, y);
    sendMotion(*bar, x, y);
    sendButton(*bar, GDK_BUTTON_PRESS, 3, x, y);
    EXPECT_TRUE(image->getFlagClicked());
    sendButton(*bar, GDK_BUTTON_RELEASE, 3, x, y);
    settle();
    EXPECT_TRUE(commands().empty());
}

// A button with a drop-down menu and no split part opens the menu on a click; the chosen
// entry's id is delivered, not the button's.
TEST_F(BitmapButtons, MenuButtonOpensItsMenu)
{
    cMenuAnswer answer(1);
    centreClick(choice);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.itemCount, 2);
    EXPECT_TRUE(runMainLoopUntil([&] { return !commands().empty(); }));
    EXPECT_EQ(commands(), std::vector<long>{202});
    EXPECT_FALSE(root->getFlagContextMenuIsShown());
}

// A split button delivers its own id from the main part and opens its menu only from
// the split part at its right end.
TEST_F(BitmapButtons, SplitButtonMenuFromTheSplitPartOnly)
{
    {
        cMenuAnswer noMenu(-1);
        // click() has let everything on its way happen: a menu would have been answered.
        click(split, 4, split->height / 2);
        EXPECT_FALSE(noMenu.answered);
        EXPECT_EQ(commands(), std::vector<long>{splitId});
    }
    content->events.clear();
    cMenuAnswer answer(0);
    click(split, split->width - 4, split->height / 2);
    EXPECT_TRUE(answer.answered);
    EXPECT_TRUE(runMainLoopUntil([&] { return !commands().empty(); }));
    EXPECT_EQ(commands(), std::vector<long>{301});
}

// The bar's vector operations by command id: checks, tool tips, menu entries, default
// mark, visibility with a new layout, and neutral answers for unknown ids.
TEST_F(BitmapButtons, VectorOperationsByCommandId)
{
    bar->setFlagChecked(imageId, true);
    EXPECT_TRUE(bar->getFlagChecked(imageId));
    EXPECT_FALSE(bar->getFlagChecked(9999));
    bar->setButtonTooltip(textId, "new tip");
    EXPECT_EQ(text->getToolTipText(), "new tip");
    bar->checkMenuEntry(choiceId, 201, true);
    bool checked = true;
    EXPECT_TRUE(bar->findOutIsChecked(choiceId, 202, checked));
    EXPECT_FALSE(checked);
    bar->enableMenuEntry(choiceId, 202, false);
    EXPECT_FALSE(choice->menuEvents.findMenuEntryForId(202)->flagEnabled);
    EXPECT_TRUE(bar->setDefaultButton(textId));
    EXPECT_EQ(bar->getDefaultButtonEventId(), textId);

    const int textX = text->posX;
    EXPECT_TRUE(bar->showButton(choiceId, false));
    EXPECT_FALSE(bar->showButton(choiceId, false));
    EXPECT_FALSE(bar->getFlagButtonShown(choiceId));
    EXPECT_TRUE(bar->getFlagButtonShown(9999));
    EXPECT_LT(text->posX, textX);
    int x = 0;
    int y = 0;
    EXPECT_FALSE(bar->getButtonPositionForMenu(9999, x, y));
    ASSERT_TRUE(bar->getButtonPositionForMenu(textId, x, y));
    int barX = 0;
    int barY = 0;
    bar->getWidgetScreenPosition(barX, barY);
    EXPECT_EQ(x, barX + text->posX);
    EXPECT_EQ(y, barY + text->posY + text->height);

    // One column instead of one row, in the same order.
    bar->setFlagHorizontal(false);
    bar->resizeWidget(10, 10, 60, 200);
    bar->generateLayout();
    EXPECT_EQ(text->posX, image->posX);
    EXPECT_GT(text->posY, split->posY);
    EXPECT_GT(split->posY, image->posY);

    bar->removeAllItems();
    EXPECT_TRUE(bar->buttons().empty());
    EXPECT_TRUE(bar->getAlienWidgets().empty());
    // The grid starts again from nothing.
    bar->pushButton("again", 105);
    EXPECT_EQ(bar->createSizer()->nbOfCols, 1u);
    EXPECT_EQ(bar->createSizer()->nbOfRows, 1u);
}

// A bar packed against the far end has an expander before its first button; separators
// are 10 pixels of space; the buttons' size can be fixed for later pushes.
TEST_F(BitmapButtons, FarEndBarWithSeparator)
{
    auto* farBar = new cQvGtkBitmapButtonBar(content, true, true);
    farBar->setButtonSize(40, 30);
    auto* first = farBar->pushButton("a", 1);
    farBar->pushSeparator();
    auto* second = farBar->pushButton("b", 2);
    EXPECT_EQ(first->minimumWidth, 40);
    EXPECT_EQ(first->maximumHeight, 30);
    cQvBoxSizer* sizer = farBar->createSizer();
    ASSERT_EQ(sizer->nbOfCols, 4u);
    cQvBoxSizerVirtual* expander = sizer->getManagedWidget(0);
    cQvBoxSizerVirtual* separator = sizer->getManagedWidget(2);
    ASSERT_NE(expander, nullptr);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(expander->boxSizerVirtualGetLabel(), "expander");
    EXPECT_EQ(sizer->getManagedWidget(1), first);
    EXPECT_EQ(separator->boxSizerVirtualGetLabel(), "separator");
    EXPECT_TRUE(sizer->colIsGrowable[0]);
    EXPECT_FALSE(sizer->colIsGrowable[2]);
    farBar->resizeWidget(0, 100, 300, 40);
    farBar->showWidget();
    farBar->generateLayout();
    int x = 0;
    int y = 0;
    int expanderWidth = 0;
    int separatorWidth = 0;
    int h = 0;
    expander->boxSizerVirtualGetWidgetPositionAndSize(x, y, expanderWidth, h);
    separator->boxSizerVirtualGetWidgetPositionAndSize(x, y, separatorWidth, h);
    EXPECT_EQ(separatorWidth, 10);
    // The expander takes the spare room and packs the buttons against the right edge.
    EXPECT_GT(expanderWidth, 150);
    EXPECT_GT(first->posX, 150);
    EXPECT_GT(second->posX + second->width, 280);
}

// In the classic look a tool-bar button at rest draws no face, so the bar shows through;
// any other button at rest is filled with theme colour 27.
TEST_F(BitmapButtons, ClassicFaceAtRest)
{
    warpPointer(*content, 390, 290);
    const unsigned faceColour = root->getSystemColor(27) & 0xFFFFFF;
    const unsigned barColour = 0x405060;
    ASSERT_NE(faceColour, barColour);
    bar->setWidgetBackgroundColour(barColour);
    for (bool toolbarButton : {true, false}) {
        image->setFlagToolbarButton(toolbarButton);
        bar->redrawRequired(true, true);
        ASSERT_TRUE(runMainLoopUntil([&] { return !bar->flagRedrawRequired; }));
        gdk_flush();
        const cScreenShot shot(bar->getDrawableWindow());
        // Inside the face, left of the image, away from the rounded corners.
        const unsigned pixel = shot.pixel(image->posX + 3, image->posY + image->height / 2);
        EXPECT_EQ(pixel, toolbarButton ? barColour : faceColour) << toolbarButton;
    }
}

}  // namespace

}  // namespace qv_bitmap_button_test
