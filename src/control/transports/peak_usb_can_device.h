// cPeakUsbCanDevice: the PEAK PCAN-USB CAN adapter driven directly over USB (16-byte
// command packets, 64-byte message packets on its bulk endpoints); device layer, CAN
// transports.
#pragma once

#include "control/transports/can_frame.h"
#include "control/transports/usb_device.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{

// Endpoints: 0x01 commands out, 0x81 command replies, 0x02 message packets out, 0x82
// message packets in. Every transfer waits at most 100 ms, so neither a silent bus nor
// an adapter that does not answer holds the caller: a read that times out gives true
// without frames. Failed transfers are logged by the USB device's logger; the adapter
// reports by its results. No locking inside: one thread at a time.
class cPeakUsbCanDevice : public cUsbDevice
{
public:
    static constexpr uint32_t kTransferTimeoutMilliseconds = 100;
    static constexpr unsigned kCommandSize = 16;
    static constexpr unsigned kMessageSize = 64;

    cPeakUsbCanDevice();

    // Opens the adapter of the display name ("PeakCAN-USB_0"); false for any other name.
    bool openCan(const std::string& adapterName, unsigned bitRate);
    // Opens the index-th adapter (interface 0 claimed, configuration 1), remembers its
    // bit rate, takes it off the bus, sets `bitRate` (bit/s) and puts it on the bus. False
    // when the adapter cannot be opened or a bit-rate or bus-on command fails; the USB
    // device then stays open until the next opening or closeCan.
    bool openCan(uint32_t index, unsigned bitRate);
    // Off the bus, the bit rate found at opening restored, the USB device closed.
    void closeCan();

    bool switchOn();
    // Bus off, then the controller held in reset; false only when bus off fails.
    bool switchOff();
    // Listen only for true.
    bool silentOn(bool listenOnly);
    // A bit rate of the table (5000 to 1000000 bit/s) sends its timing word; any other
    // number is sent as a raw timing word (its low 16 bits).
    bool setBitrate(unsigned bitRate);
    // The adapter's bit rate (bit/s), or its raw timing word when that is not in the
    // table; 0 and false when the command or its reply fails.
    bool getBitrate(unsigned& bitRate);
    // Zeroes both buffers; returns false.
    bool clearBuffer();

    // Sends the frames in message packets of up to five records. False at the first
    // frame with an extended identifier, flag bits or more than 8 data bytes (its packet
    // is not sent; packets sent before stay sent) or at a failed write.
    bool writeCanRaw(const cCanFrame& frame);
    bool writeCanRaw(const std::vector<cCanFrame>& frames);
    // Empties `frames` and reads one message packet, appending a frame per data record.
    // True also for a packet without data records and for a read that timed out; false
    // for another transfer failure or a status record of an unknown function code (the
    // frames before it stay). Records are decoded only as far as they lie inside the
    // bytes received (at most the 64 of a packet); a data record with more than 8 data
    // bytes is dropped.
    bool readCanRaw(std::vector<cCanFrame>& frames);
    // Not offered: always false, nothing is read.
    bool readCanRaw(cCanFrame& frame);

    // The timing word sent for a bit rate, and the bit rate of a timing word read back.
    static uint16_t getTimingWord(unsigned bitRate);
    static unsigned getBitrateOfTimingWord(uint16_t timingWord);
    // Decodes the records of one received message packet of `packetSize` bytes (at most
    // 64 are looked at) into `frames` (appended); false at a status record of an unknown
    // function code.
    static bool decodeMessagePacket(const unsigned char* packet, unsigned packetSize,
                                    std::vector<cCanFrame>& frames);

    uint16_t getPacketCounter() const { return packetCounter; }
    uint32_t getFoundBitrate() const { return foundBitRate; }

private:
    bool sendCommand(unsigned char function, unsigned char number, unsigned char argument0,
                     unsigned char argument1);
    bool sendMessagePacket(unsigned records);

    unsigned char commandBuffer[kCommandSize] = {};
    unsigned char messageBuffer[kMessageSize] = {};
    uint16_t packetCounter = 0;
    // Bit rate (or raw timing word) read at opening; 0 when none was read.
    uint32_t foundBitRate = 0;
};

}  // namespace qv3
