// Drag and drop between two widgets of one window, driven from outside by xdotool: the
// bytes reach the target in the agreed format, the drag completes once, and the data
// object is owned by the source in every case.
#include <string>
#include <utility>
#include <vector>

#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_data_object.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

namespace gtk_qv_drag_and_drop_test
{

namespace
{

using qvClipboard::gtkQvDataObject;
using qvClipboard::gtkQvTextDataObject;
using qvtest::cGtkTest;
using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;
using qvtest::runXdotool;

// A text object that counts its deletion.
class cCountedTextObject : public gtkQvTextDataObject
{
public:
    cCountedTextObject(const char* text, int& counter)
        : gtkQvTextDataObject(qv3::cQvString(text)), deletions(counter)
    {}
    ~cCountedTextObject() override { ++deletions; }
    int& deletions;
};

// Starts a drag of its text on the first motion with the left button held.
class cSource : public gtkQvWidget
{
public:
    cSource(gtkQvWidget* parent, int& deletions)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, -1),
          objectDeletions(deletions)
    {
        registerEventHandlers(true, true, true, false, false, false);
    }
    void on_leftDown(int, int) override { pressed = true; }
    // A second drag soon after the first starts with what counts as a double click.
    void on_doubleLeftDown(int, int) override { pressed = true; }
    void on_leftUp(int, int) override { pressed = false; }
    void on_motion(int, int) override
    {
        if (!pressed || started)
            return;
        started =
            executeDragAndDrop(new cCountedTextObject(text.c_str(), objectDeletions), nullptr, 0);
        pressed = false;
    }
    void on_dragComplete() override
    {
        ++completions;
        objectAtCompletion = getDragObject() != nullptr;
    }

    std::string text = "payload \xC3\xA9";
    bool pressed = false;
    bool started = false;
    int completions = 0;
    bool objectAtCompletion = true;
    int& objectDeletions;
};

class cTarget : public gtkQvWidget
{
public:
    explicit cTarget(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, -1)
    {
        registerEventHandlers(true, true, true, false, false, false);
    }
    bool on_drop(int x, int y, const std::string& format, const char* data,
                 unsigned length) override
    {
        drops.push_back(format + ":" + std::string(data, length));
        lastX = x;
        lastY = y;
        return accept;
    }
    std::vector<std::string> drops;
    int lastX = -1;
    int lastY = -1;
    bool accept = true;
};

class gtkQvDragAndDropTest : public cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 400, 200);
        content = new cTarget(top);
        source = new cSource(content, deletions);
        target = new cTarget(content);
        source->resizeWidget(10, 10, 150, 150);
        target->resizeWidget(230, 10, 150, 150);
        top->setContents("drag and drop", content);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil([&] { return target->checkWidgetIsShown(); }));
        ASSERT_TRUE(drainMainLoop());
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }
    // Presses on the source, moves over the target in steps and releases there, each step
    // from outside once the program has handled the one before: the press must have been
    // taken (the widget takes the pointer then) before the motion that starts the drag.
    void dragFromSourceToTarget()
    {
        const int completionsBefore = source->completions;
        const std::string window = qvtest::xWindowId(top->getDrawableWindow());
        const auto moveTo = [&](int x, int y) {
            return std::vector<std::string>{"mousemove", "--sync",          "--window",
                                            window,      std::to_string(x), std::to_string(y)};
        };
        // The first move makes sure that the waiting move moves the pointer.
        ASSERT_TRUE(runXdotool({"mousemove", "--window", window, "61", "61", "mousemove", "--sync",
                                "--window", window, "60", "60", "mousedown", "1"}));
        ASSERT_TRUE(runMainLoopUntil([&] { return source->pressed; }));
        ASSERT_TRUE(drainMainLoop());
        ASSERT_TRUE(runXdotool(moveTo(80, 62)));
        ASSERT_TRUE(runMainLoopUntil([&] { return source->started; }));
        for (const auto& [x, y] : {std::pair{150, 64}, {260, 66}, {300, 70}, {302, 71}}) {
            ASSERT_TRUE(runXdotool(moveTo(x, y)));
            ASSERT_TRUE(drainMainLoop());
        }
        ASSERT_TRUE(runXdotool({"mouseup", "1"}));
        // A failed drop ends after the drag icon slid back.
        EXPECT_TRUE(runMainLoopUntil([&] { return source->completions > completionsBefore; }));
        ASSERT_TRUE(drainMainLoop());
    }

    gtkQvTopWidget* top = nullptr;
    cTarget* content = nullptr;
    cSource* source = nullptr;
    cTarget* target = nullptr;
    int deletions = 0;
};

// A drag onto a widget that accepts text delivers the bytes in the first text format the
// source offers, at the drop position, and completes once, after which the object is gone.
TEST_F(gtkQvDragAndDropTest, DragDeliversBytesAndCompletesOnce)
{
    target->setWidgetAcceptsStringDrops(qvSystemSettings::dnd_both);
    dragFromSourceToTarget();
    EXPECT_TRUE(source->started);
    EXPECT_EQ(target->drops, std::vector<std::string>{"text/plain:payload \xC3\xA9"});
    EXPECT_EQ(target->lastX, 302 - 230);
    EXPECT_EQ(target->lastY, 71 - 10);
    EXPECT_TRUE(content->drops.empty());
    EXPECT_EQ(source->completions, 1);
    EXPECT_FALSE(source->objectAtCompletion);
    EXPECT_EQ(source->getDragObject(), nullptr);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(root->dropTargetWidget, nullptr);
}

// A target that accepts only "STRING" receives the text converted to ISO 8859-1 and back.
TEST_F(gtkQvDragAndDropTest, StringTargetArrivesInProgramEncoding)
{
    target->setWidgetAcceptsDrops("STRING", qvSystemSettings::dnd_both, false);
    dragFromSourceToTarget();
    EXPECT_EQ(target->drops, std::vector<std::string>{"STRING:payload \xC3\xA9"});
    EXPECT_EQ(source->completions, 1);
}

// A refused drop and a target without matching formats still end the drag once; the
// widget without formats never sees on_drop.
TEST_F(gtkQvDragAndDropTest, RefusedDropsCompleteOnce)
{
    target->setWidgetAcceptsStringDrops(qvSystemSettings::dnd_both);
    target->accept = false;
    dragFromSourceToTarget();
    EXPECT_EQ(target->drops.size(), 1u);
    EXPECT_EQ(source->completions, 1);
    EXPECT_EQ(deletions, 1);

    target->clearWidgetDropFormats();
    EXPECT_FALSE(target->getAcceptDrops());
    target->setWidgetAcceptsHtmlDrops(qvSystemSettings::dnd_both);
    target->drops.clear();
    source->started = false;
    dragFromSourceToTarget();
    EXPECT_TRUE(source->started);
    EXPECT_TRUE(target->drops.empty());
    EXPECT_EQ(source->completions, 2);
    EXPECT_EQ(deletions, 2);
}

// Outside a button or motion handler no drag starts, and the object handed over is
// deleted rather than left to the caller.
TEST_F(gtkQvDragAndDropTest, DragOutsideAHandlerTakesTheObject)
{
    int counted = 0;
    EXPECT_FALSE(source->executeDragAndDrop(new cCountedTextObject("x", counted), nullptr, 0));
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(source->getDragObject(), nullptr);
    EXPECT_FALSE(source->executeDragAndDrop(nullptr, nullptr, 0));
    EXPECT_EQ(source->completions, 0);
}

// Drop formats: registering turns the target on; clearing turns it off and empties the
// list; registering again keeps only the new formats.
TEST_F(gtkQvDragAndDropTest, DropFormatRegistration)
{
    EXPECT_FALSE(target->getAcceptDrops());
    target->setWidgetAcceptsFileNameDrops(qvSystemSettings::dnd_external);
    target->setWidgetAcceptsDrops("ostrel/lmzWaveXml", qvSystemSettings::dnd_internal, true);
    EXPECT_TRUE(target->getAcceptDrops());
    std::vector<std::string> names;
    for (const auto& format : target->getDropFormats().getFormats())
        names.push_back(format.name + "/" + std::to_string(format.type));
    EXPECT_EQ(names, (std::vector<std::string>{"ostrel/lmzWaveXml/14", "text/uri-list/10",
                                               "DROPFILES_DND/10"}));
    target->clearWidgetDropFormats();
    EXPECT_FALSE(target->getAcceptDrops());
    EXPECT_EQ(target->getDropFormats().getNumberOfFormatsAllDragSource(), 0u);
    target->setWidgetAcceptsStringDrops(qvSystemSettings::dnd_both);
    EXPECT_TRUE(target->getAcceptDrops());
    EXPECT_EQ(target->getDropFormats().getNumberOfFormatsAllDragSource(), 4u);
}

}  // namespace

}  // namespace gtk_qv_drag_and_drop_test
