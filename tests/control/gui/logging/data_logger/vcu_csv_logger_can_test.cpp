// The data logger on a CAN driver with an emulated module on the in-process bus: the
// module answers no terminal voltage, so only the columns it answers are logged.
#include "control/gui/logging/vcu_csv_logger.h"

#include "control/support/mcb_pass_test.h"
#include "control/model/vcu_gui_main_data.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vcu_csv_logger_can_test
{

namespace
{

class DataLoggerOnCan : public qvtest::cMcbPassTest
{
protected:
    void TearDown() override { data.managedDevices.clear(); }  // the fixture owns the driver

    qvtest::cTemporaryDirectory dir;
    cVcuGuiMainData data;
};

TEST_F(DataLoggerOnCan, LogsTheColumnsTheModuleAnswers)
{
    bringUp();
    data.managedDevices.push_back(&driver);
    data.dataLogFileName = dir / "can.csv";
    data.dataLogSampleInterval = 0;
    qv3::cVcuCsvLogger logger(data, callBack);
    logger.fileFormat = qv3::cVcuCsvLogger::csv_elapsed_time;
    logger.setTimeSource(clock.source());
    ASSERT_TRUE(logger.initializeDataLoggerForFirstCrate());

    for (int row = 0; row < 2; ++row) {
        clock.advance(1000);
        ASSERT_TRUE(cycleDone());
        driver.deviceVirtualSetFlagCycleIsComplete(true);
        logger.checkForUpdatesForDataLogger();
    }
    logger.stopLogging();

    std::ifstream in(dir / "can.csv");
    std::vector<std::string> header;
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("\"Time\"", 0) == 0)
            header.push_back(line);
        else if (!line.empty() && line[0] != '#')
            rows.push_back(line);
    }
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].find("Vterm("), std::string::npos) << header[0];
    EXPECT_NE(header[0].find(",\"Vmeas(module0."), std::string::npos) << header[0];
    EXPECT_NE(header[0].find(",\"Imeas(module0."), std::string::npos) << header[0];
    ASSERT_EQ(rows.size(), 2u);
    const auto columns = [](const std::string& line) {
        return std::count(line.begin(), line.end(), ',');
    };
    EXPECT_EQ(columns(rows[0]), columns(header[0]));
    EXPECT_EQ(rows[1].find("nan"), std::string::npos) << rows[1];
}

}  // namespace

}  // namespace vcu_csv_logger_can_test
