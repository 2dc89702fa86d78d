// The command primitives of the power-supply CAN driver (read requests with their
// bookkeeping, output mode and polarity, control-word bits, line reset, log-out, the
// one-byte float pair, the firmware rule), written once over the driver's sink; device
// layer, CAN driver. The members of cRuvexMcbDevice<Bus> of the same names call them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/records/device_property_collection.h"
#include "control/transports/mcb_can_frame.h"

namespace qv3::mcbCommands
{

// What the primitives need of their driver. Called with the device mutex held (or on a
// driver nobody else sees yet, during module-type detection).
class cCommandSink
{
public:
    // Puts the frame on the bus through logAndWriteCanRaw (during a reading pass it is
    // kept and sent once the pass has released the device mutex, in order).
    virtual void commandSinkSendFrame(const cRuvexMcbCanFrame& frame) = 0;
    // The driver's clock (milliseconds since the epoch).
    virtual uint64_t commandSinkGetTimeMs() const = 0;
    // The device's Locked message operations.
    virtual void commandSinkLogCrateMessage(unsigned severity, const std::string& text) = 0;
    virtual void commandSinkLogModuleMessage(unsigned module, unsigned severity,
                                             const std::string& text) = 0;
    virtual void commandSinkLogChannelMessage(unsigned module, unsigned channel, unsigned severity,
                                              const std::string& text) = 0;
    // The module's live-data curves are due (createCurvesLocked).
    virtual void commandSinkCreateCurves(unsigned moduleIndex,
                                         cDevicePropertyCollection& module) = 0;

protected:
    ~cCommandSink() = default;
};

// Replies a two-byte module read gets: 0x2002 ten (the supplies), every other one.
unsigned getExpectedReplies(unsigned short command);

// ---- read requests: frame sent, outstanding count raised, last command and request time
// stored (in that order) -------------------------------------------------------------------
// The bookkeeping of a request just sent: `replies` more outstanding, the last command and
// the request time (the sink's clock).
void countRequest(cCommandSink& sink, cDevicePropertyCollection& module, unsigned replies,
                  unsigned command);
void sendMcbReadCommand(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                        unsigned short cmd);
void sendMcbChannelReadCommand(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                               unsigned short cmd, unsigned char channel);
// Every channel at once (outstanding + channel count), or, for a module with the
// per-channel-read flag, the next channel of the cycle (0x6xxx as 0x4xxx; `more` true
// until the cycle's last channel). Nothing for a module without channels.
void sendMcbMultiChannelReadCommand(cCommandSink& sink, cDevicePropertyCollection& module,
                                    int address, unsigned short cmd, bool& more);
void sendMcsReadCommand(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                        unsigned char cmd, bool option);
// The last command is the command byte as sent (channel in its low four bits).
void sendMcsChannelReadCommand(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                               unsigned char cmd, unsigned char channel, bool option);
void sendMcsMultiChannelReadCommand(cCommandSink& sink, cDevicePropertyCollection& module,
                                    int address, unsigned char cmd, bool& more, bool option);

// ---- setters: a write, then the read-back ----------------------------------------------------
// Refused (false, nothing sent) for a channel not below the module's channel count, a
// mode above 15 or a one-byte module; otherwise 41 40 ch (mode + 1), the read-back of
// 0x4140 and the channel message "Output mode set to " + the mode's text + "."; true.
bool setChannelMode(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                    unsigned moduleIndex, unsigned channel, int mode);
// Refused for a channel not below the channel count, a polarity above 1 or a one-byte
// module; otherwise 41 41 ch (FF for 0, 01 for 1), the read-back and "Output polarity set
// to positive." or "... negative."; true.
bool setChannelPolarity(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                        unsigned moduleIndex, unsigned channel, int polarity);
// Refused for a one-byte module or without a readable control word (551). The low 16 bits
// of the stored word with the bit (modulo 32) set or cleared go out as 0x1001, then its
// read-back; the stored word changes only with the reply.
bool writeModuleControlFlag(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                            unsigned bit, bool on);

// ---- bus-wide ------------------------------------------------------------------------------
// Network commands C8, CC, C4, then F8 with the value 1, all to address 0; nothing counted.
void resetCanLine(cCommandSink& sink);
// D8 00 to every module, in list order, that holds a CAN address (700).
void logOutModules(cCommandSink& sink, const std::vector<cDevicePropertyCollection>& modules);

// ---- one-byte float pair ------------------------------------------------------------------
// Packs |first| and |second| into the four bytes of the one-byte channel write (mantissa,
// power of ten, mantissa, power, big-endian). The fixed powers 3 and -3 are used where they
// give the value exactly (2000 and 0.005: 02 03 05 FD); otherwise each value takes the
// smallest power whose rounded mantissa (halves away from zero) fits 0 to 255 (1500: 150
// and 1). False, `packed` untouched, for a NaN or infinite value or one beyond 255e127.
bool createMcsFloats(double first, double second, unsigned& packed);

// ---- firmware rule ------------------------------------------------------------------------
// Takes the read-plan slots the firmware does not support out of the module's plan (the
// option answers of cConnectionData::checkAvailabilityOfOptions) and sets the measurement
// poll interval: 250 ms for "Q25V4", 150 ms for "Q17W4" and "Q23V4".
void enableOrDisableItemsDependingOnFirmwareVersion(cDevicePropertyCollection& module,
                                                    const std::string& firmwareName,
                                                    double release);

}  // namespace qv3::mcbCommands
