// The flag explanation texts and the status-flag text file.
#include "control/gui/status_flags/vcu_flag_explanations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include "base/files/qv_file_path.h"
#include "control/records/device_property.h"

namespace vcuFlagExplanations
{

namespace
{

std::string longName(int type)
{
    return qv3::cDeviceProperty::getTypeAsString(type, "");
}

std::string quoted(int type)
{
    return "\"" + longName(type) + "\"";
}

// Closing sentences, each a paragraph of its own.
enum closing : unsigned
{
    close_kill = 1,
    close_reporting = 2,
    close_past_event = 4,
    close_clear_events = 8,
    close_emergency = 16,
    close_summary = 32,
};

const char* const killSentence =
    "If the \"Kill\" option has been enabled for the module, the channel will be shut down.";
const char* const reportingSentence =
    "This flag defines how the corresponding event is reported at module level.";
const char* const pastEventSentence = "This flag is set if the corresponding status flag was "
                                      "active in the past. It must be cleared by the user.";
const char* const clearEventsSentence =
    "The channel events have to be cleared before the channel can be switched on again.";
const char* const emergencySentence =
    "The emergency has to be cleared before the channel can be switched on again.";
const char* const summarySentence = "If this flag is active the module's status flags \"Sum "
                                    "Error\" and \"Module Error\" will also be set.";
const char* const arcAvailability = "Arc detection is not available for all power supplies.";

// One entry: heading words, body paragraphs (lines inside a paragraph separated by line
// feeds), closings, and whether the last paragraph ends without a line end.
struct cEntry
{
    const char* heading = nullptr;
    std::vector<std::string> body;
    unsigned closings = 0;
    bool openEnd = false;
};

std::string assemble(int type, const cEntry& entry)
{
    std::string text = "\n";
    text += entry.heading;
    text += " " + quoted(type) + ".\n";
    for (size_t i = 0; i < entry.body.size(); ++i) {
        text += "\n" + entry.body[i];
        if (!(entry.openEnd && i + 1 == entry.body.size()))
            text += "\n";
    }
    const auto add = [&text, &entry](unsigned flag, const char* sentence) {
        if ((entry.closings & flag) != 0)
            text += std::string("\n") + sentence + "\n";
    };
    if ((entry.closings & close_kill) != 0)
        add(close_kill, killSentence);
    else if ((entry.closings & close_reporting) != 0)
        add(close_reporting, reportingSentence);
    else
        add(close_past_event, pastEventSentence);
    add(close_clear_events, clearEventsSentence);
    add(close_emergency, emergencySentence);
    add(close_summary, summarySentence);
    return text;
}

const char* const channelStatus = "Channel status flag";
const char* const moduleStatus = "Module status flag";
const char* const moduleSummary = "Module status/event flag";
const char* const crateStatus = "Crate status flag";
const char* const moduleEvent = "Module event flag";
const char* const moduleMask = "Module event mask";
const char* const channelControl = "Channel control flag";
const char* const channelEvent = "Channel event flag";
const char* const channelMask = "Channel event mask";
const char* const moduleControl = "Module control flag";

// The bodies shared by two keys.
const std::vector<std::string> fineAdjustmentBody = {
    "The fine adjustment of the output voltage is active: the measured voltage is used to "
    "correct the output so that it matches the set voltage."};
const std::vector<std::string> hardwareLimitBody = {
    "The voltage or current set with the potentiometers of the module (hardware limit) has "
    "been exceeded."};
const std::vector<std::string> tripBody = {
    "The output current has exceeded the trip current (current limit or trip time set by the "
    "user). The channel has been shut down."};

// The entry of a type; false when it has none.
bool findEntry(int type, cEntry& entry)
{
    switch (type) {
    // ---- channel status flags
    case 269:
        entry = {channelStatus, {"The channel has been switched on."}};
        return true;
    case 273:
        entry = {channelStatus,
                 {"This flag is set if an arc is detected on the output.", killSentence,
                  "If the \"Kill\" option is disabled, the number of arcs will be counted. If the "
                  "maximum number of allowed arcs is reached, the channel is shut down\nand the "
                  "status flag " +
                      quoted(304) + " is set.",
                  arcAvailability}};
        return true;
    case 274:
        entry = {channelStatus,
                 {"The channel has detected an input error: a value sent to the channel is "
                  "outside its allowed range or could not be applied."}};
        return true;
    case 277:
        entry = {channelStatus,
                 {"An external inhibit signal is detected on the inhibit pin.",
                  "The channel will be shut down according to the " + quoted(622) +
                      " in the channel properties."}};
        return true;
    case 278:
        entry = {channelStatus,
                 {"An external inhibit signal has been detected on the inhibit input of the "
                  "channel or module. The channel reacts as its inhibit action defines."}};
        return true;
    case 279:
        entry = {channelStatus,
                 {"The sense voltage measured at the load is below the configured minimum. The "
                  "sense lines may be disconnected."}};
        return true;
    case 280:
        entry = {channelStatus,
                 {"The sense voltage measured at the load exceeds its configured maximum."}};
        return true;
    case 281:
        entry = {channelStatus,
                 {"The voltage at the output terminals exceeds its configured maximum."}};
        return true;
    case 282:
    case 299:
        entry = {channelStatus, tripBody};
        return true;
    case 283:
        entry = {channelStatus, {"The output current exceeds its configured maximum."}};
        return true;
    case 284:
        entry = {channelStatus,
                 {"The temperature of the channel exceeds its allowed maximum. The channel may "
                  "be shut down to protect the hardware."}};
        return true;
    case 285:
        entry = {channelStatus,
                 {"The power delivered to the load exceeds its configured maximum."}};
        return true;
    case 286:
        entry = {channelStatus,
                 {"The channel did not receive a command from the controller within the "
                  "configured time and has been shut down."}};
        return true;
    case 287:
        entry = {channelStatus,
                 {"The channel regulates its output current: the load draws the set current "
                  "and the output voltage is below its set value."}};
        return true;
    case 288:
        entry = {channelStatus,
                 {"The channel works in constant current mode: the current limit determines "
                  "the output."}};
        return true;
    case 289:
        entry = {channelStatus,
                 {"The output voltage or current is changing towards its set value at the "
                  "configured ramp speed."}};
        return true;
    case 290:
        entry = {channelStatus, {"The output voltage is ramping up towards its set value."}};
        return true;
    case 291:
        entry = {channelStatus, {"The output voltage is ramping down towards its set value."}};
        return true;
    case 292:
        entry = {channelStatus,
                 {"The \"Kill\" option is enabled: a critical event shuts the channel down at "
                  "once instead of ramping it down."}};
        return true;
    case 293:
        entry = {channelStatus,
                 {"The emergency off is triggered by the user. The channel is ramped down.\nThe "
                  "emergency is handled exclusively by software. It has to be cleared before "
                  "the channel can be switched on again."}};
        return true;
    case 294:
        entry = {channelStatus,
                 {"The emergency off is triggered by the user. The channel is shut down without "
                  "ramp."},
                 close_emergency};
        return true;
    case 295:
        entry = {channelStatus, fineAdjustmentBody};
        return true;
    case 296:
        entry = {channelStatus,
                 {"The channel regulates its output voltage: the output voltage equals the set "
                  "voltage and the current is below its limit."}};
        return true;
    case 297:
        entry = {channelStatus,
                 {"The current is measured in the low current range, which gives a finer "
                  "resolution for small currents."}};
        return true;
    case 298:
        entry = {channelStatus, {"This flag is set if | Imeas - Iset | > Ibound."}, close_kill};
        return true;
    case 303:
        entry = {channelStatus, {"This flag is set if | Vmeas - Vset | > Vbound."}, close_kill};
        return true;
    case 304:
        entry = {channelStatus,
                 {"The maximum number of arcs allowed for the channel has been reached and the "
                  "channel has been shut down.",
                  arcAvailability}};
        return true;
    case 305:
        entry = {channelStatus,
                 {"The output current has reached the current limit of the channel."},
                 close_kill};
        return true;
    case 306:
        entry = {"Chanel status flag",
                 {"The output voltage has reached the voltage limit of the channel."},
                 close_kill};
        return true;

    // ---- module status flags
    case 307:
        entry = {moduleStatus, fineAdjustmentBody};
        return true;
    case 308:
        entry = {moduleStatus,
                 {"The module supports being inserted and removed while the crate is on."}};
        return true;
    case 309:
        entry = {moduleStatus, {"At least one channel of the module delivers high voltage."}};
        return true;
    case 310:
        entry = {moduleStatus,
                 {"The module asks for maintenance, for example a calibration that is due."}};
        return true;
    case 311:
        entry = {moduleStatus, hardwareLimitBody};
        return true;
    case 312:
        entry = {moduleStatus,
                 {"The module has detected an input error: a command or value sent to the "
                  "module could not be applied."}};
        return true;
    case 313:
        entry = {moduleStatus,
                 {"This flag is set if a critical event occurred in at least one channel.",
                  "The concerned channel status flags are the following: I LIMIT, V LIMIT, "
                  "TRIP, INHIBIT, V BOUND, I BOUND.",
                  "Click on the concerned channel flag to see it's detailed description."},
                 0,
                 true};
        return true;
    case 314:
        entry = {moduleStatus, {"At least one channel of the module is ramping."}};
        return true;
    case 315:
        entry = {moduleStatus,
                 {"The safety loop of the module is open. The channels are shut down until the "
                  "loop is closed again."}};
        return true;
    case 316:
        entry = {moduleStatus,
                 {"At least one event of the module or of its channels is active and not masked."}};
        return true;
    case 317:
        entry = {moduleStatus,
                 {"The module is in an error state: a module event or a channel error is "
                  "active."}};
        return true;
    case 318:
        entry = {moduleStatus, {"A supply voltage of the module is out of range or has failed."}};
        return true;
    case 319:
        entry = {moduleStatus, {"The temperature of the module is above its allowed maximum."}};
        return true;
    case 320:
        entry = {moduleStatus,
                 {"The \"Kill\" option is enabled for the module: critical channel events shut "
                  "the concerned channel down at once."}};
        return true;
    case 329:
        entry = {moduleStatus,
                 {"All channels of the module have reached their set values and are stable."}};
        return true;
    case 330:
        entry = {moduleStatus,
                 {"Voltage changes of the module's channels follow the configured ramp speed."}};
        return true;
    case 331:
        entry = {moduleStatus,
                 {"The internal supply voltages of the module are out of their allowed range."}};
        return true;
    case 332:
        entry = {moduleStatus,
                 {"The module stores its set values in its EEPROM, so that they are kept after "
                  "a power cycle."}};
        return true;

    // ---- module summaries of channel flags
    case 334:
    case 335:
    case 336:
    case 337:
    case 338:
    case 339:
    case 340:
    case 341:
    case 342:
    case 343:
    case 344:
    case 345:
    case 346:
        entry = {moduleSummary,
                 {"This flag is set if the corresponding channel flag is set for at least one of "
                  "the\nmodule's channels."}};
        return true;

    // ---- crate status flags
    case 390:
        entry = {crateStatus, {"The crate is switched on."}};
        return true;
    case 391:
        entry = {crateStatus, {"The crate is inhibited: its outputs cannot be switched on."}};
        return true;
    case 392:
        entry = {crateStatus,
                 {"The crate accepts commands only from its local controls, not over the "
                  "network."}};
        return true;
    case 393:
        entry = {crateStatus, {"The mains input of the crate has failed or is out of range."}};
        return true;
    case 394:
        entry = {crateStatus, {"At least one output channel of the crate reports an error."}};
        return true;
    case 395:
        entry = {crateStatus, {"The fan tray of the crate has failed."}};
        return true;
    case 396:
        entry = {crateStatus, {"A temperature sensor of the crate has failed."}};
        return true;
    case 397:
        entry = {crateStatus, {"The bus system of the crate reports a failure."}};
        return true;
    case 398:
        entry = {crateStatus,
                 {"A module in the crate is not compatible with the crate's plug and play "
                  "configuration."}};
        return true;
    case 399:
        entry = {crateStatus, {"The bus of the crate has been reset."}};
        return true;
    case 400:
        entry = {crateStatus,
                 {"The power supply of the crate reduces its output power (derating)."}};
        return true;
    case 401:
        entry = {crateStatus, {"The power supply of the crate has failed."}};
        return true;
    case 402:
        entry = {crateStatus,
                 {"The second power supply of the crate reduces its output power (derating)."}};
        return true;
    case 403:
        entry = {crateStatus, {"The second power supply of the crate has failed."}};
        return true;

    // ---- module event flags
    case 464:
        entry = {
            moduleEvent, {"This flag is set if module's power supply fails."}, close_past_event};
        return true;
    case 467:
        entry = {moduleEvent, hardwareLimitBody, close_past_event};
        return true;
    case 465:
    case 466:
    case 468:
    case 469:
    case 470:
    case 471:
    case 472:
        entry = {moduleEvent, {}, close_past_event};
        return true;

    // ---- module event masks
    case 473:
    case 474:
    case 475:
    case 476:
    case 477:
    case 478:
    case 479:
    case 480:
    case 481:
        entry = {moduleMask,
                 {"This flag defines if an event has to be cleared to switch a channel on "
                  "again."}};
        return true;

    // ---- channel control flags
    case 482:
        entry = {channelControl, {"The user switched the channel off."}};
        return true;
    case 483:
        entry = {channelControl, {"The user switched the channel on."}};
        return true;
    case 484:
        entry = {channelControl, {"The user cleared the emergency off of the channel."}};
        return true;
    case 485:
        entry = {channelControl,
                 {"The user triggered an emergency off: the channel is shut down without "
                  "ramp."}};
        return true;
    case 486:
        entry = {channelControl, {"The user cleared the events of the channel."}};
        return true;
    case 487:
    case 488:
    case 489:
    case 490:
        entry = {channelControl, {}};
        return true;

    // ---- channel event flags
    case 509:
        entry = {channelEvent,
                 {"The channel has changed from on to off without a user "
                  "command."}};
        return true;
    case 510:
        entry = {channelEvent, {"The channel has finished a ramp and reached its set value."}};
        return true;
    case 505:
    case 506:
    case 514:
    case 515:
    case 516:
    case 517:
        entry = {channelEvent, {}, close_past_event | close_clear_events | close_summary};
        return true;
    case 511:
        entry = {channelEvent, {}, close_past_event | close_emergency};
        return true;
    case 507:
    case 508:
    case 512:
    case 513:
    case 518:
    case 519:
        entry = {channelEvent, {}, close_past_event};
        return true;

    // ---- channel event masks
    case 521:
    case 522:
    case 523:
    case 524:
    case 525:
    case 526:
    case 527:
    case 528:
    case 529:
    case 530:
    case 531:
    case 532:
    case 533:
    case 534:
        entry = {channelMask, {}, close_reporting};
        return true;

    // ---- module control flags
    case 552:
        entry = {moduleControl,
                 {"If this flag is set by the user, all module events will be cleared.",
                  "Channel events will have to be cleared separately."}};
        return true;
    case 553:
        entry = {moduleControl,
                 {"Selects the byte order in which the module exchanges its data words."}};
        return true;
    case 554:
        entry = {moduleControl,
                 {"If this flag is set by the user, the module corrects its output voltages "
                  "with the measured values (fine adjustment)."}};
        return true;
    case 555:
        entry = {moduleControl,
                 {"If this flag is set by the user, critical channel events shut the concerned "
                  "channel down at once (\"Kill\" option)."}};
        return true;
    default:
        return false;
    }
}

// Channel status bits explained by their long name alone, without a line end.
bool checkIsNameOnly(int type)
{
    switch (type) {
    case 270:
    case 271:
    case 272:
    case 275:
    case 276:
    case 300:
    case 301:
    case 302:
        return true;
    default:
        return false;
    }
}

const char* const controlLine =
    "Control flags are used to send a command to the hardware. They are activated by a user "
    "action.";
const char* const maskLine = "Event mask flags are used to define a higher priority for the "
                             "concerned events and to change how events are reported.";
const char* const notAllLine = "Not all flags are used by every kind of power supply module.";
const char* const clickLine = "Click on a flag to see it's detailed description.";
const char* const clearAllLine = "When an error occurred, it might be necessary to clear all event "
                                 "flags before an output channel can be switched on again.";

}  // namespace

std::string buildExplanation(int type)
{
    if (checkIsNameOnly(type))
        return "\n" + longName(type);
    cEntry entry;
    if (findEntry(type, entry))
        return assemble(type, entry);
    return "\n" + longName(type) + "\n";
}

std::string buildGeneralHelp(bool simplifiedView)
{
    std::ostringstream text;
    text << "\n";
    if (!simplifiedView)
        text << controlLine << "\n\n";
    text << "Status flags show errors and information on the selected hardware. Error flags are "
            "shown red when active, information flags are shown in a different color.\n"
         << "Status flags are transient. They are cleared by the firmware when the condition "
            "that triggers the flag is no longer true.\n\n"
         << "Event flags show events that have occurred in the past, even if the status flag is "
            "no longer active.\n"
         << "They are not cleared by the firmware. Instead they must be cleared by the user. \n\n"
         << clearAllLine << "\n";
    if (!simplifiedView)
        text << "\n" << maskLine << "\n";
    text << "\n" << notAllLine << "\n\n" << clickLine;
    return text.str();
}

std::string buildSnmpHelp(bool simplifiedView)
{
    std::ostringstream text;
    text << "\n";
    if (!simplifiedView)
        text << controlLine << "\n\n";
    text << "Status/Event flags show errors and information on the selected hardware.\n\n"
         << "Error flags are shown red when active. They are not cleared by the firmware. "
            "Instead they must be cleared by the user. \n"
         << clearAllLine << "\n\n"
         << "Information flags are shown in a different color. They are cleared by the firmware "
            "when the condition that triggers the flag is no longer true.\n";
    if (!simplifiedView)
        text << "\n" << maskLine << "\n";
    text << "\n" << notAllLine << "\n\n" << clickLine;
    return text.str();
}

bool checkIsInStatusFlagFile(int type)
{
    const int base = qv3::cDeviceProperty::getBaseType(type);
    return base == 212 || base == 359 || base == 361 || base == 383;
}

bool writeStatusFlagTextFile(const std::string& folder,
                             const std::function<std::string(int)>& textOf, std::string& path,
                             std::string& error)
{
    path.clear();
    error.clear();
    // The name rule; a name taken between the check and the creation moves on to the next.
    qv3::cQvFilePath candidate(folder, statusFlagFileName);
    std::string name = candidate.makeSureFileNameIsUnique();
    unsigned counter = 1;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100000 && !name.empty(); ++attempt) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            break;
        candidate = qv3::cQvFilePath(folder, statusFlagFileName);
        name = candidate.makeSureFileNameIsUnique(counter);
    }
    if (name.empty()) {
        error = "no free file name in " + folder;
        return false;
    }
    if (fd < 0) {
        error = "cannot create " + name + ": " + std::strerror(errno);
        return false;
    }
    std::string contents;
    for (int type = 0; type <= 727; ++type) {
        if (checkIsInStatusFlagFile(type))
            contents += textOf(type) + "\n";
    }
    const char* data = contents.data();
    size_t left = contents.size();
    int writeError = 0;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            writeError = written < 0 ? errno : ENOSPC;
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (::close(fd) != 0 && writeError == 0)
        writeError = errno;
    if (writeError != 0) {
        error = "cannot write " + name + ": " + std::strerror(writeError);
        static_cast<void>(::unlink(name.c_str()));  // a partial file is of no use
        return false;
    }
    path = name;
    return true;
}

}  // namespace vcuFlagExplanations
