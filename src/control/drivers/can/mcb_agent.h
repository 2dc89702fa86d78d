// The emulated power-supply CAN module ("agent"): the request handlers and reply finders
// behind the members of cRuvexMcbDevice<Bus>, written once for every bus kind over the
// driver's module list; device layer, CAN driver.
#pragma once

#include <cstdint>
#include <vector>

#include "control/transports/can_communication_error_type.h"
#include "control/records/device_property_collection.h"
#include "control/transports/mcb_can_frame.h"

namespace qv3::mcbAgent
{

using moduleList = std::vector<cDevicePropertyCollection>;

// Emulated log-on frames go out at most once per this spacing (milliseconds; a call must
// come more than this after the last call that passed).
constexpr uint64_t logOnSpacingMs = 1000;
// The module class an emulated module announces in its log-on frame: two-byte commands,
// firmware "Q17W4".
constexpr unsigned char logOnModuleClass = 26;

// The first module, in list order, whose CAN address (700) equals `address`; null when
// none. `index` is its position, or the number of modules.
cDevicePropertyCollection* findModule(moduleList& modules, unsigned char address, unsigned& index);

// One frame received from the bus: replies are appended (the vector is not cleared),
// `error` is set (0 unless a fault of the table). See cRuvexMcbDevice for the results.
bool handleRequest(moduleList& modules, const cRuvexMcbCanFrame& request,
                   std::vector<cRuvexMcbCanFrame>& replies,
                   vcu::can_communication_error_type& error);
// The log-on frames due at `nowMs`: unless nowMs is more than logOnSpacingMs after
// `lastCallMs`, nothing; otherwise lastCallMs becomes nowMs and every module in state 3 or
// 4 that holds a CAN address sends its log-on frame and is in state 4. Always false.
bool handlePeriodic(moduleList& modules, std::vector<cRuvexMcbCanFrame>& replies, uint64_t nowMs,
                    uint64_t& lastCallMs);

// ---- the reply finders (module by `address`; replies built in `frame` for replyAddress
// and command, copies appended) -------------------------------------------------------------
bool findAndCreateAgentReplyMcbUi16(moduleList& modules, unsigned char address,
                                    deviceProperty::property_type type,
                                    std::vector<cRuvexMcbCanFrame>& replies,
                                    cRuvexMcbCanFrame& frame, int replyAddress,
                                    unsigned short command);
bool findAndCreateAgentReplyMcbUi32(moduleList& modules, unsigned char address,
                                    deviceProperty::property_type type,
                                    std::vector<cRuvexMcbCanFrame>& replies,
                                    cRuvexMcbCanFrame& frame, int replyAddress,
                                    unsigned short command);
bool findAndCreateAgentReplyMcbFloat(moduleList& modules, unsigned char address,
                                     deviceProperty::property_type type,
                                     std::vector<cRuvexMcbCanFrame>& replies,
                                     cRuvexMcbCanFrame& frame, int replyAddress,
                                     unsigned short command);
bool findAndCreateAgentReplyMcbString(moduleList& modules, unsigned char address,
                                      deviceProperty::property_type type,
                                      std::vector<cRuvexMcbCanFrame>& replies,
                                      cRuvexMcbCanFrame& frame, int replyAddress,
                                      unsigned short command);
bool findAndCreateAgentReplyMcsString(moduleList& modules, unsigned char address,
                                      deviceProperty::property_type type,
                                      std::vector<cRuvexMcbCanFrame>& replies,
                                      cRuvexMcbCanFrame& frame, int replyAddress,
                                      unsigned short command);
bool findAndCreateAgentReplyMcbMultiFrameString(moduleList& modules, unsigned char address,
                                                deviceProperty::property_type type,
                                                std::vector<cRuvexMcbCanFrame>& replies,
                                                cRuvexMcbCanFrame& frame, int replyAddress,
                                                unsigned short command);
bool findAndCreateChannelAgentReplyMcbUi16(moduleList& modules, unsigned char address,
                                           unsigned char channel,
                                           deviceProperty::property_type type,
                                           std::vector<cRuvexMcbCanFrame>& replies,
                                           cRuvexMcbCanFrame& frame, int replyAddress,
                                           unsigned short command);
bool findAndCreateChannelAgentReplyMcbUi8(moduleList& modules, unsigned char address,
                                          unsigned char channel, deviceProperty::property_type type,
                                          std::vector<cRuvexMcbCanFrame>& replies,
                                          cRuvexMcbCanFrame& frame, int replyAddress,
                                          unsigned short command);
bool findAndCreateChannelAgentReplyMcbFloat(moduleList& modules, unsigned char address,
                                            unsigned char channel,
                                            deviceProperty::property_type type,
                                            std::vector<cRuvexMcbCanFrame>& replies,
                                            cRuvexMcbCanFrame& frame, int replyAddress,
                                            unsigned short command);
bool findAndCreateChannelAgentReplyMcbFloatUi8(moduleList& modules, unsigned char address,
                                               unsigned char channel,
                                               deviceProperty::property_type type,
                                               std::vector<cRuvexMcbCanFrame>& replies,
                                               cRuvexMcbCanFrame& frame, int replyAddress,
                                               unsigned short command);
bool findAndCreateMultiChannelAgentReplyMcbUi16(moduleList& modules, unsigned char address,
                                                uint64_t mask, deviceProperty::property_type type,
                                                std::vector<cRuvexMcbCanFrame>& replies,
                                                cRuvexMcbCanFrame& frame, int replyAddress,
                                                unsigned short command);
bool findAndCreateMultiChannelAgentReplyMcbUi8(moduleList& modules, unsigned char address,
                                               uint64_t mask, deviceProperty::property_type type,
                                               std::vector<cRuvexMcbCanFrame>& replies,
                                               cRuvexMcbCanFrame& frame, int replyAddress,
                                               unsigned short command);
bool findAndCreateMultiChannelAgentReplyMcbFloat(moduleList& modules, unsigned char address,
                                                 uint64_t mask, deviceProperty::property_type type,
                                                 std::vector<cRuvexMcbCanFrame>& replies,
                                                 cRuvexMcbCanFrame& frame, int replyAddress,
                                                 unsigned short command);
bool findAndCreateMultiChannelAgentReplyMcbFloatUi8(moduleList& modules, unsigned char address,
                                                    uint64_t mask,
                                                    deviceProperty::property_type type,
                                                    std::vector<cRuvexMcbCanFrame>& replies,
                                                    cRuvexMcbCanFrame& frame, int replyAddress,
                                                    unsigned short command);

}  // namespace qv3::mcbAgent
