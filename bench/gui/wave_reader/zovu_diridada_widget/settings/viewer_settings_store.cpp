// The viewer settings in the settings file: a save of its three records (entry types 3, 36
// and 37) must take at most 50 ms at the 99th percentile, a load at most 20 ms, on this
// machine's disk. The peer writes the same three blobs with SQLite alone, one transaction;
// the machine's limit writes as many bytes into a new file and syncs it. Run by hand:
//   build/bench/bench_viewer_settings_store [runs]
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "settings/data_base_serializer.h"

namespace
{

// The three records' bytes as the settings object writes them.
std::vector<std::string> settingsRecordBytes(wxZovuDiridadaConfiguration& settings)
{
    std::vector<std::string> records;
    qv3::cDataBaseSerializer viewer;
    settings.serialize(viewer);
    records.push_back(viewer.getBufferAsString());
    qv3::cDataBaseSerializer postProcess;
    settings.postProcessSettings.serialize(postProcess);
    records.push_back(postProcess.getBufferAsString());
    qv3::cDataBaseSerializer browser;
    settings.browserConfiguration.serialize(browser);
    records.push_back(browser.getBufferAsString());
    return records;
}

// The peer: the blobs replaced in one SQLite transaction.
bool writeBlobsDirectly(const std::string& path, const std::vector<std::string>& blobs)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool done =
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS perm_data(id INTEGER PRIMARY KEY, data BLOB);"
                     "BEGIN IMMEDIATE;",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    done = done && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO perm_data(id, data) VALUES(?, ?)",
                                      -1, &statement, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; done && i < blobs.size(); ++i) {
        sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(10 + i));
        sqlite3_bind_blob(statement, 2, blobs[i].data(), static_cast<int>(blobs[i].size()),
                          SQLITE_STATIC);
        done = sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK;
    }
    sqlite3_finalize(statement);
    done = done && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// The machine's limit: the bytes written into a new file and synced.
bool writeAndSync(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool done =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fdatasync(fd) == 0;
    ::close(fd);
    return done;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    benchSupport::cBenchFolder folder("bench_viewer_settings");
    if (folder.path().empty()) {
        std::fprintf(stderr, "bench_viewer_settings_store: no temporary folder\n");
        return 1;
    }
    qv3::cQvLogger logger;
    wxZovuDiridadaConfiguration settings;
    settings.settingsFileLocation = folder.file("viewer_conf.db");
    for (int i = 0; i < 10; ++i)
        settings.addLastOpenedFiles("/data/run_" + std::to_string(i) + ".raw");

    std::vector<double> saves, loads, peers, limits;
    bool failed = false;
    for (int run = 0; run < runs; ++run) {
        settings.scrollStep = 30 + run % 7;
        settings.setFlagConfigChanged(true);
        settings.postProcessSettings.flagPostProcessChanged = true;
        settings.browserConfiguration.copyToConfigToBeSaved();
        saves.push_back(benchSupport::timeMs([&] { failed |= !settings.saveToConfig(logger); }));

        wxZovuDiridadaConfiguration loaded;
        loaded.settingsFileLocation = settings.settingsFileLocation;
        loads.push_back(benchSupport::timeMs([&] { failed |= !loaded.loadFromConfig(logger); }));
        failed |= !loaded.flagConfigLoaded;

        const std::vector<std::string> blobs = settingsRecordBytes(settings);
        peers.push_back(benchSupport::timeMs(
            [&] { failed |= !writeBlobsDirectly(folder.file("peer.db"), blobs); }));
        const std::string all = blobs[0] + blobs[1] + blobs[2];
        limits.push_back(
            benchSupport::timeMs([&] { failed |= !writeAndSync(folder.file("limit.bin"), all); }));
    }
    if (failed) {
        std::fprintf(stderr, "bench_viewer_settings_store: a save or load failed\n");
        return 1;
    }
    const double saveP99 = benchSupport::percentileMs(saves, 0.99);
    const double loadP99 = benchSupport::percentileMs(loads, 0.99);
    const double saveMedian = benchSupport::percentileMs(saves, 0.5);
    const double peerMedian = benchSupport::percentileMs(peers, 0.5);
    const double limitMedian = benchSupport::percentileMs(limits, 0.5);
    std::printf("save of three records: median %.2f ms, p99 %.2f ms (at most 50 ms: %s)\n",
                saveMedian, saveP99, saveP99 <= 50 ? "yes" : "NO");
    std::printf("load: median %.2f ms, p99 %.2f ms (at most 20 ms: %s)\n",
                benchSupport::percentileMs(loads, 0.5), loadP99, loadP99 <= 20 ? "yes" : "NO");
    std::printf(
        "save median %.2f x SQLite writing the same blobs, %.2f x write and sync of the bytes\n",
        saveMedian / peerMedian, saveMedian / limitMedian);
    return 0;
}
