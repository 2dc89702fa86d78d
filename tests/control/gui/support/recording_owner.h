// An owner for the control window's page tests: it records every request that climbs out of
// a page or field and answers each with the same value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "control/actions/vcu_action.h"
#include "control/actions/vcu_virtual.h"

namespace qvtest
{

class cRecordingOwner : public cVcuVirtual
{
public:
    explicit cRecordingOwner(bool answerGiven = true) : answer(answerGiven) {}

    bool vcuVirtualCallBack(cVcuAction& action) override
    {
        actions.push_back(action);
        return answer;
    }
    using cVcuVirtual::vcuVirtualCallBack;

    std::vector<uint32_t> codes() const
    {
        std::vector<uint32_t> list;
        for (const cVcuAction& action : actions)
            list.push_back(action.commandId);
        return list;
    }
    size_t count(uint32_t code) const
    {
        return static_cast<size_t>(
            std::count_if(actions.begin(), actions.end(),
                          [code](const cVcuAction& action) { return action.commandId == code; }));
    }
    // The first action of the code, or none.
    const cVcuAction* find(uint32_t code) const
    {
        for (const cVcuAction& action : actions)
            if (action.commandId == code)
                return &action;
        return nullptr;
    }
    // Code and first integer argument (-1 without one) of every action.
    std::vector<std::pair<uint32_t, int64_t>> calls() const
    {
        std::vector<std::pair<uint32_t, int64_t>> list;
        for (const cVcuAction& action : actions)
            list.emplace_back(action.commandId,
                              action.intArguments.empty() ? -1 : action.intArguments[0]);
        return list;
    }
    // The texts of the actions of the code (string argument 0).
    std::vector<std::string> texts(uint32_t code) const
    {
        std::vector<std::string> list;
        for (const cVcuAction& action : actions)
            if (action.commandId == code)
                list.push_back(std::string(action.getStringArgument(0)));
        return list;
    }
    bool hasText(uint32_t code, const std::string& text) const
    {
        const std::vector<std::string> list = texts(code);
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    // Every text of every action, for checks that something never shows.
    std::string allTexts() const
    {
        std::string all;
        for (const cVcuAction& action : actions)
            all += std::string(action.getStringArgument(0)) + "\n";
        return all;
    }

    std::vector<cVcuAction> actions;
    bool answer;
};

}  // namespace qvtest
