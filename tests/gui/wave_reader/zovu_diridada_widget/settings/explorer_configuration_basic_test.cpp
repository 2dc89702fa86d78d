// The viewer's basic appearance settings: colours, window size and layout with their
// changed flag, defaults that keep the size, and the eight stored fields in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/explorer_configuration_basic.h"
#include "viewer_settings_test_support.h"

namespace explorer_configuration_basic_test
{

using viewerSettingsTest::decodeWithRecordReader;
using viewerSettingsTest::readStoredBytes;
using viewerSettingsTest::storedBytes;
using viewerSettingsTest::textLine;

TEST(ExplorerConfigurationBasic, ColoursWindowAndDefaults)
{
    wxExplorerConfigurationBasic record;
    EXPECT_EQ(record.getBackgroundColor(), 0x00000000u);
    EXPECT_EQ(record.getForegroundColor(), 0x00FFFFFFu);
    record.flagUseWhiteBackground = true;
    EXPECT_EQ(record.getBackgroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(record.getForegroundColor(), 0x00000000u);

    record.setWindowDimensions(800, 600);
    EXPECT_FALSE(record.flagWindowLayoutChanged);
    record.setWindowDimensions(800, 601);
    EXPECT_TRUE(record.flagWindowLayoutChanged);
    EXPECT_EQ(record.windowWidth, 800);
    EXPECT_EQ(record.windowHeight, 601);

    record.flagWindowLayoutChanged = false;
    record.setWindowLayout("");
    EXPECT_FALSE(record.flagWindowLayoutChanged);
    record.setWindowLayout("main:sidebar");
    record.flagWindowLayoutChanged = false;
    record.setWindowLayout("main");
    EXPECT_TRUE(record.flagWindowLayoutChanged);
    EXPECT_EQ(record.windowLayout, "main");

    record.reservedFlag = true;
    record.reservedNumber = 9;
    record.reservedTexts = {"kept"};
    record.flagConfigChanged = true;
    record.setDefaults();
    EXPECT_FALSE(record.flagUseWhiteBackground);
    EXPECT_FALSE(record.reservedFlag);
    EXPECT_EQ(record.reservedNumber, 3);
    EXPECT_EQ(record.windowLayout, "");
    EXPECT_EQ(record.windowWidth, 800);
    EXPECT_EQ(record.windowHeight, 601);
    EXPECT_EQ(record.reservedTexts, std::vector<std::string>{"kept"});
    EXPECT_TRUE(record.flagConfigChanged);
    EXPECT_TRUE(record.flagWindowLayoutChanged);
}

TEST(ExplorerConfigurationBasic, EightStoredFieldsInOrder)
{
    wxExplorerConfigurationBasic record;
    record.reservedNumber = -4;
    record.setWindowDimensions(1024, 768);
    record.setWindowLayout("split");
    record.flagUseWhiteBackground = true;
    record.reservedTexts = {"a", "bc"};
    record.reservedValues = {1, 9000000000ull};
    record.flagConfigChanged = true;
    qv3::cDataBaseSerializer serializer;
    record.serialize(serializer);
    const std::string bytes = serializer.getBufferAsString();
    EXPECT_EQ(bytes, storedBytes(record));
    EXPECT_EQ(decodeWithRecordReader(bytes),
              (std::vector<std::string>{"int32 -4", "int32 1024", "int32 768", textLine("split"),
                                        "bool true", "bool false", "texts 2: \"a\" \"bc\"",
                                        "uint64s 2: 1 9000000000"}));

    wxExplorerConfigurationBasic back;
    qv3::cDataBaseSerializer reader;
    reader.setBufferString(bytes);
    back.deserialize(reader);
    EXPECT_EQ(back.reservedNumber, -4);
    EXPECT_EQ(back.windowWidth, 1024);
    EXPECT_EQ(back.windowHeight, 768);
    EXPECT_EQ(back.windowLayout, "split");
    EXPECT_TRUE(back.flagUseWhiteBackground);
    EXPECT_FALSE(back.reservedFlag);
    EXPECT_EQ(back.reservedTexts, record.reservedTexts);
    EXPECT_EQ(back.reservedValues, record.reservedValues);
    EXPECT_FALSE(back.flagConfigChanged);
    EXPECT_FALSE(back.flagWindowLayoutChanged);

    // A field of another type stops the read; what was read so far stays.
    wxExplorerConfigurationBasic partial;
    EXPECT_ANY_THROW(readStoredBytes(partial, bytes.substr(0, 24) + bytes.substr(32)));
    EXPECT_EQ(partial.reservedNumber, -4);
}

}  // namespace explorer_configuration_basic_test
