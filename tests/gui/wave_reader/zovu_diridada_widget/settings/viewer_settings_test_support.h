// Helpers of the viewer settings tests: a record's stored bytes and their reading, the
// independent tag reader (settings_record_reader.py) with the lines it prints, records in
// a scratch settings file, the loading the viewer's persistence does, and a logger that
// keeps what it receives.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/browser_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_post_process_configuration.h"
#include "settings/data_base_interface.h"
#include "settings/data_base_serializer.h"
#include "support/temporary_directory.h"

namespace viewerSettingsTest
{

// ---- stored bytes --------------------------------------------------------------------------

// The bytes a record's routine writes.
template <class RECORD>
std::string storedBytes(RECORD& record)
{
    qv3::cDataBaseSerializer serializer;
    serializer.serializing = true;
    record.serializedeserialize(serializer);
    return serializer.getBufferAsString();
}

// Reads the record from bytes with its routine; exceptions go to the caller.
template <class RECORD>
void readStoredBytes(RECORD& record, const std::string& bytes)
{
    qv3::cDataBaseSerializer serializer;
    serializer.setBufferString(bytes);
    serializer.serializing = false;
    record.serializedeserialize(serializer);
}

// ---- the independent reader ----------------------------------------------------------------

// The lines settings_record_reader.py prints for the bytes; a last line "exit N" when it
// failed.
inline std::vector<std::string> decodeWithRecordReader(const std::string& bytes)
{
    qvtest::cTemporaryDirectory folder;
    const std::string file = folder.writeFile("record.bin", bytes);
    const std::string script = QV_TEST_DATA_DIR
        "/../gui/wave_reader/zovu_diridada_widget/settings/settings_record_reader.py";
    const std::string command = "/usr/bin/python3 '" + script + "' '" + file + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {"popen failed"};
    std::string output;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        lines.push_back(output.substr(start, end - start));
        start = end == std::string::npos ? output.size() : end + 1;
    }
    if (status != 0)
        lines.push_back("exit " + std::to_string(status));
    return lines;
}

// The reader's line of a real: %.17g, as Python's % formatting writes it.
inline std::string realText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

inline std::string boolLine(bool value)
{
    return value ? "bool true" : "bool false";
}

inline std::string textLine(const std::string& value)
{
    return "text \"" + value + "\"";
}

template <class T>
std::string numberLine(const char* kind, T value)
{
    return std::string(kind) + " " + std::to_string(value);
}

inline std::string boolsLine(const std::vector<bool>& values)
{
    std::string line = "bools " + std::to_string(values.size()) + ":";
    for (const bool value : values)
        line += value ? " 1" : " 0";
    return line;
}

inline std::string doublesLine(const std::vector<double>& values)
{
    std::string line = "doubles " + std::to_string(values.size()) + ":";
    for (const double value : values)
        line += " " + realText(value);
    return line;
}

template <class T>
std::string numbersLine(const char* kind, const std::vector<T>& values)
{
    std::string line = std::string(kind) + " " + std::to_string(values.size()) + ":";
    for (const T value : values)
        line += " " + std::to_string(value);
    return line;
}

inline std::string textsLine(const std::vector<std::string>& values)
{
    std::string line = "texts " + std::to_string(values.size()) + ":";
    for (const std::string& value : values)
        line += " \"" + value + "\"";
    return line;
}

// The five option vectors of an analysis option record, in stored order.
inline std::vector<std::string> optionLines(const qv3::cAnalysisOptions& options)
{
    return {doublesLine(options.doubleValues), boolsLine(options.flags),
            numbersLine("int64s", options.integerValues),
            numbersLine("uint32s", options.enumValues), textsLine(options.stringValues)};
}

inline void appendLines(std::vector<std::string>& lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

// ---- loading as the viewer's persistence does -----------------------------------------------

// Entry type 36: read, then both FFT records unrestricted; a failed read leaves the
// defaults and the record marked to be saved. True when the read succeeded.
inline bool loadPostProcessRecord(wxZovuDiridadaPostProcessConfiguration& record,
                                  const std::string& bytes)
{
    qv3::cDataBaseSerializer serializer;
    serializer.setBufferString(bytes);
    try {
        record.deserialize(serializer);
        record.flagPostProcessChanged = false;
        record.resetRestrictToInterval();
        return true;
    } catch (const std::exception&) {
        record.setDefaults();
        record.flagPostProcessChanged = true;
        return false;
    }
}

// Entry type 37: read; a failed read leaves the default order and the record marked to
// be saved. True when the read succeeded.
inline bool loadBrowserRecord(wxBrowserConfiguration& record, const std::string& bytes)
{
    qv3::cDataBaseSerializer serializer;
    serializer.setBufferString(bytes);
    try {
        record.deserialize(serializer);
        return true;
    } catch (const std::exception&) {
        record.setDefaults();
        record.copyToConfigToBeSaved();
        return false;
    }
}

// ---- a scratch settings file ------------------------------------------------------------------

// Writes the record as its entry type into the settings file (made when missing) and
// returns its record id.
template <class RECORD>
std::uint64_t saveToSettingsFile(const std::string& path, RECORD& record)
{
    qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_create_folders);
    std::vector<std::uint64_t> ids;
    db.getDataBaseInterfaceContents().getEntriesForType(RECORD::getDbType(), ids);
    const std::uint64_t id = ids.empty() ? db.getNewPrimaryKey() : ids.front();
    db.cDataBaseBuffer::clear();
    record.serialize(db);
    db.putToDb(id, db, qv3::sqliteDataBaseInterface::perm_data);
    db.getDataBaseInterfaceContents().addEntry(id, RECORD::getDbType());
    db.close();
    return id;
}

// The bytes of the record of that entry type in the settings file.
inline std::string bytesFromSettingsFile(const std::string& path, int entryType)
{
    qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
    std::vector<std::uint64_t> ids;
    db.getDataBaseInterfaceContents().getEntriesForType(entryType, ids);
    if (ids.empty())
        return {};
    db.getDb(ids.front(), qv3::sqliteDataBaseInterface::perm_data);
    return db.getBufferAsString();
}

// ---- a logger that keeps its messages -----------------------------------------------------------

class cKeepingLoggerCallBack : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.emplace_back(level, text);
    }

    std::vector<std::pair<unsigned, std::string>> messages;
};

// A logger wired to a keeping receiver.
class cKeepingLogger
{
public:
    cKeepingLogger() { logger.setLoggerCallBack(&receiver); }
    cKeepingLogger(const cKeepingLogger&) = delete;
    cKeepingLogger& operator=(const cKeepingLogger&) = delete;

    const std::vector<std::pair<unsigned, std::string>>& messages() const
    {
        return receiver.messages;
    }

    cKeepingLoggerCallBack receiver;
    qv3::cQvLogger logger;
};

}  // namespace viewerSettingsTest
