// The viewer action record: what its constructors set, what clearing keeps, the real
// arguments of text commands and independent copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_action.h"

namespace zovu_diridada_action_test
{

// The flags and names of a record as one text: act, all, plot, bool and the string arguments.
std::string describeAction(const wxZovuDiridadaAction& a)
{
    std::string text = "act=" + std::to_string(a.commandId) +
                       " all=" + std::to_string(a.allWindows) + " plot=" + a.plotName +
                       " bool=" + std::to_string(a.boolArgument) +
                       " strings=" + std::to_string(a.stringArguments.size());
    if (!a.stringArguments.empty())
        text += ":" + a.getStringArgument(0);
    return text;
}

TEST(ZovuDiridadaAction, Constructors)
{
    struct cCase
    {
        wxZovuDiridadaAction action;
        const char* expected;
    };
    const cCase cases[] = {
        {wxZovuDiridadaAction(), "act=0 all=0 plot= bool=0 strings=0"},
        {wxZovuDiridadaAction(std::string("P1"), 405), "act=405 all=0 plot=P1 bool=0 strings=0"},
        {wxZovuDiridadaAction(std::string("P1"), 406, true),
         "act=406 all=0 plot=P1 bool=1 strings=0"},
        {wxZovuDiridadaAction(true, 70), "act=70 all=1 plot= bool=0 strings=0"},
        {wxZovuDiridadaAction(true, 137, true), "act=137 all=1 plot= bool=1 strings=0"},
        {wxZovuDiridadaAction(false, 55, std::string("out.png")),
         "act=55 all=0 plot= bool=0 strings=1:out.png"},
        {wxZovuDiridadaAction(std::string("P2"), 56, std::string("out.png")),
         "act=56 all=0 plot=P2 bool=0 strings=1:out.png"},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(describeAction(c.action), c.expected);
        EXPECT_EQ(c.action.sourceWidget, nullptr);
        EXPECT_FALSE(c.action.targetFound || c.action.changedFlag || c.action.useWindowUnderMouse ||
                     c.action.deferToQueue);
        EXPECT_TRUE(c.action.doubleArgs.empty());
    }
}

wxZovuDiridadaAction filledAction()
{
    wxZovuDiridadaAction a(std::string("P"), 427, true);
    a.allWindows = true;
    a.targetFound = true;
    a.changedFlag = true;
    a.useWindowUnderMouse = true;
    a.deferToQueue = true;
    a.sourceWidget = reinterpret_cast<gtkQvWidget*>(&a);
    a.doubleArgs = {1.5, 0.0, std::numeric_limits<double>::quiet_NaN()};
    a.setStringArgument("s", 0);
    a.setIntArgument(7, 0);
    a.curveDescription.style.realLineWidth = 4;
    return a;
}

TEST(ZovuDiridadaAction, ClearingKeepsTheCurve)
{
    wxZovuDiridadaAction a = filledAction();
    a.clearFlags();
    EXPECT_EQ(describeAction(a), "act=427 all=0 plot=P bool=0 strings=1:s");
    EXPECT_EQ(a.sourceWidget, nullptr);
    EXPECT_FALSE(a.targetFound || a.changedFlag || a.useWindowUnderMouse || a.deferToQueue);
    EXPECT_EQ(a.doubleArgs.size(), 3u);
    EXPECT_EQ(a.intArguments.size(), 1u);

    a = filledAction();
    a.clear();
    EXPECT_EQ(describeAction(a), "act=0 all=0 plot= bool=0 strings=0");
    EXPECT_EQ(a.sourceWidget, nullptr);
    EXPECT_TRUE(a.doubleArgs.empty());
    EXPECT_TRUE(a.intArguments.empty());
    EXPECT_FALSE(a.targetFound || a.deferToQueue);
    EXPECT_EQ(a.curveDescription.style.realLineWidth, 4);
}

TEST(ZovuDiridadaAction, DoubleArguments)
{
    const wxZovuDiridadaAction a = filledAction();
    EXPECT_EQ(a.getDoubleArg(0, 9.0), 1.5);
    EXPECT_EQ(a.getDoubleArg(5, 2.5), 2.5);
    EXPECT_TRUE(a.getDoubleArgAsBool(0, false));
    EXPECT_FALSE(a.getDoubleArgAsBool(1, true));
    // NaN is not 0.
    EXPECT_TRUE(a.getDoubleArgAsBool(2, false));
    EXPECT_TRUE(a.getDoubleArgAsBool(3, true));
    EXPECT_FALSE(a.getDoubleArgAsBool(3, false));
}

TEST(ZovuDiridadaAction, CopiesAreIndependent)
{
    const wxZovuDiridadaAction original = filledAction();
    wxZovuDiridadaAction copy = original;
    copy.plotName = "Q";
    copy.doubleArgs[0] = -1;
    copy.setStringArgument("t", 0);
    copy.curveDescription.style.realLineWidth = 2;
    EXPECT_EQ(original.plotName, "P");
    EXPECT_EQ(original.doubleArgs[0], 1.5);
    EXPECT_EQ(original.getStringArgument(0), "s");
    EXPECT_EQ(original.curveDescription.style.realLineWidth, 4);
    EXPECT_EQ(copy.sourceWidget, original.sourceWidget);
}

}  // namespace zovu_diridada_action_test
