// The action record of the control application.
#include "control/actions/vcu_action.h"

cVcuAction::cVcuAction(uint32_t code) : qv3::cQvAction(code) {}

cVcuAction::cVcuAction(uint32_t code, const qv3::cDeviceProperty& property)
    : qv3::cQvAction(code), properties{property}
{}

namespace
{

// Request code and the code under which the controller passes it on. Stored numbers:
// pages, the controller and the worker queue exchange them.
struct cForwardedCode
{
    uint32_t request;
    uint32_t forwarded;
};

// Consecutive runs of the table: `count` request codes from `first` map to codes from
// `target` in order.
struct cForwardedRun
{
    uint32_t first;
    uint32_t count;
    uint32_t target;
};

constexpr cForwardedRun forwardedRuns[] = {
    {8, 1, 82},    {13, 1, 78},   {14, 3, 92},   {17, 3, 103},  {20, 3, 107},  {23, 1, 106},
    {39, 2, 88},   {41, 1, 96},   {42, 2, 90},   {44, 6, 97},   {50, 3, 110},  {53, 1, 115},
    {54, 1, 85},   {55, 1, 123},  {56, 7, 124},  {64, 1, 136},  {65, 4, 132},  {72, 1, 142},
    {74, 4, 144},  {195, 1, 302}, {196, 3, 304}, {199, 1, 148}, {200, 1, 307}, {201, 1, 317},
    {202, 3, 319}, {205, 4, 322}, {209, 1, 149}, {210, 5, 326}, {215, 4, 313}, {219, 1, 366},
    {222, 2, 367}, {226, 1, 370}, {228, 1, 372}, {235, 6, 333}, {241, 4, 343}, {245, 1, 351},
    {246, 1, 350}, {247, 7, 352}, {267, 6, 374}, {280, 1, 380}, {281, 1, 380}, {283, 1, 381},
    {284, 1, 168}, {285, 6, 382}, {293, 1, 388}, {397, 1, 398}, {399, 1, 400}, {401, 1, 402},
    {403, 1, 404}, {405, 1, 406},
};

// An index as the action carries it: the unsigned 32-bit form widened, so -1 arrives as
// 4294967295.
int64_t widenedIndex(int index)
{
    return static_cast<int64_t>(static_cast<uint32_t>(index));
}

// The level of a show-details code: 0 system (53, 115), 1 crate (196, 304), 2 module
// (197, 305), 3 channel (198, 306); -1 for any other code.
int showDetailsLevel(uint32_t code)
{
    switch (code) {
    case 53:
    case 115:
        return 0;
    case 196:
    case 304:
        return 1;
    case 197:
    case 305:
        return 2;
    case 198:
    case 306:
        return 3;
    default:
        return -1;
    }
}

}  // namespace

uint32_t cVcuAction::getForwardedCode(uint32_t code)
{
    for (const cForwardedRun& run : forwardedRuns) {
        if (code >= run.first && code < run.first + run.count)
            return run.target + (code - run.first);
    }
    return code;
}

void cVcuAction::fromProperty(const qv3::cDeviceProperty& property)
{
    clear();
    device = nullptr;
    secondReference = 0;
    properties.clear();
    const int type = property.type;
    auto withProperty = [this, &property](uint32_t code) {
        commandId = code;
        properties.push_back(property);
    };
    if (type == 23) {
        withProperty(53);
    } else if (type == 24) {
        withProperty(74);
    } else if (type == 26) {
        withProperty(75);
        intArguments.push_back(widenedIndex(property.leadingIndex));
    } else if (type == 29) {
        commandId = 196;
        intArguments = {widenedIndex(property.deviceId)};
    } else if (type == 38) {
        commandId = 197;
        intArguments = {widenedIndex(property.deviceId), widenedIndex(property.moduleIndex)};
    } else if (type == 41) {
        commandId = 198;
        intArguments = {widenedIndex(property.deviceId), widenedIndex(property.moduleIndex),
                        widenedIndex(property.channelIndex)};
    } else if (type == 42) {
        commandId = 199;
        intArguments = {widenedIndex(property.deviceId), widenedIndex(property.moduleIndex),
                        widenedIndex(property.channelIndex), widenedIndex(property.leadingIndex)};
    } else if (type >= 70 && type <= 91) {
        withProperty(214);
    }
}

void cVcuAction::convertToFwdAction()
{
    commandId = getForwardedCode(commandId);
}

void cVcuAction::convertToShowSettingsAction()
{
    const int level = showDetailsLevel(commandId);
    commandId = level < 0 ? 0 : 313 + static_cast<uint32_t>(level);
}

void cVcuAction::convertToShowSettingsCallbackAction()
{
    const int level = showDetailsLevel(commandId);
    commandId = level < 0 ? 0 : 215 + static_cast<uint32_t>(level);
}
