// The bus-independent steps of the CAN driver's reading pass: request bookkeeping of the
// replies, missing replies, the write queue turned into frames and the polling of the
// modules along the read plan; device layer, CAN driver. The pass itself
// (cRuvexMcbDevice<Bus>::canDeviceVirtualReadData, mcb_device_reading_impl.h) calls them
// with the device mutex held.
#pragma once

#include <cstdint>
#include <vector>

#include "control/records/connection_data.h"
#include "control/drivers/can/mcb_commands.h"
#include "control/drivers/can/mcb_read_plan.h"

namespace qv3::mcbReadingPass
{

// A request whose replies have not all come this long after it went out is given up: its
// count is cleared and its read-plan slot's failure counter raised (milliseconds). Long
// enough for 32 modules answering 16 channels each on a 125 kbit/s bus.
constexpr uint64_t replyTimeOutMs = 1000;
// A description (0x1209) whose last part was 5 characters long is complete once this long
// has passed after that part without another (milliseconds).
constexpr uint64_t descriptionQuietMs = 50;
// No frame for this long on an open bus: the connection is lost (milliseconds).
constexpr uint64_t watchdogMs = 3000;
// A closed bus is reopened at most once per this interval (milliseconds).
constexpr uint64_t reopenIntervalMs = 1000;
// This many writes refused by the adapter in a row close the bus.
constexpr unsigned adapterFailureLimit = 5;
// Read-plan slots are skipped from this many failures on.
constexpr unsigned slotFailureLimit = 3;
// A module's connection state (701) after the line reset of a reopened bus, until it logs
// on again (5); modules are polled only while logged on.
constexpr int module_log_on_wanted = 3;

// Clears a module's outstanding requests, last command, channel counters and read plan, so
// that it is identified and polled anew.
void resetRequestBookkeeping(cDevicePropertyCollection& module);

// The bookkeeping of a reply from a known module, before its value is decoded: the
// last-reply time becomes `nowMs` and a reply to the last command lowers the outstanding
// count by one (never below 0). Description parts (0x1209) are counted by noteDecodedReply.
void noteReply(cDevicePropertyCollection& module, unsigned command, uint64_t nowMs);
// After decoding: the last description part ends the request; a module-level reply
// without a value raises the failure counter of the slot it answers; a value resets a
// failure counter below the limit (a slot the firmware took out stays out).
void noteDecodedReply(cDevicePropertyCollection& module, unsigned command,
                      const mcbReadPlan::cDecodeResult& result);

// Gives up requests past replyTimeOutMs and completes quiet descriptions.
void checkReplyTimeOuts(std::vector<cDevicePropertyCollection>& modules, uint64_t nowMs);

// What the write queue asked of the connection.
struct cQueueOutcome
{
    bool reconnect = false;      // 145 or 146: log out, close, forget the modules
    bool changeBitRate = false;  // 146
    unsigned bitRate = 0;        // 146: the new rate in bit/s
};

// Takes the executable writes out of the queue in order: a device-level entry (no module
// addressed) at once, a module's entry only while the module has no outstanding request
// and at most one per module per call. Entries of a busy module stay, in order; entries
// that have no frames (unknown types, modules without CAN address, a module index out of
// range is device level) are dropped. 145 is dropped while `statusIsOk` (the effective
// status is 8); 145 and 146 end the walk with the outcome set. Writes are followed by the
// read-back of what they changed.
void executeWrites(mcbCommands::cCommandSink& sink, cConnectionData& data, bool statusIsOk,
                   cQueueOutcome& outcome);
// One write to a module or channel; false when the type has no frames for it (nothing sent).
bool executeModuleWrite(mcbCommands::cCommandSink& sink, cDevicePropertyCollection& module,
                        unsigned moduleIndex, const cDeviceProperty& property);

// Sends every logged-on, idle module with a CAN address its next read-plan request (see
// mcb_read_plan.h for the order and timing); slots that failed slotFailureLimit times are
// skipped, and channel slots of a module without channels are skipped (or, while the
// module has not told its channel count, read once for every channel to learn them).
void pollModules(mcbCommands::cCommandSink& sink, std::vector<cDevicePropertyCollection>& modules,
                 uint64_t nowMs);

}  // namespace qv3::mcbReadingPass
