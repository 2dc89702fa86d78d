// IPv4 address values: validity with and without wildcards, counting up through a range,
// numbers and texts, and their order. (Parsing itself is covered with the device tests.)
#include <gtest/gtest.h>

#include <string>

#include "control/transports/ip_address.h"

namespace ip_address_test
{

using qv3::cIpAddress;

// What each text is accepted as.
TEST(IpAddress, ValidityAndWildcardPosition)
{
    struct cCase
    {
        const char* text;
        bool valid;
        bool validWithWildcard;
        int wildcard;
    };
    const cCase cases[] = {
        {"192.168.1.*", false, true, 3}, {"192.168.1.7", true, true, -1},
        {"*.168.1.1", false, false, 0},  {"192.*.1.1", false, false, 1},
        {"*.*.1.1", false, false, -1},   {"localhost", true, true, -1},
        {"LOCALHOST", false, false, -1}, {"10 . 0 . 0 . 1", true, true, -1},
        {"", false, false, -1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        const cIpAddress address(c.text);
        EXPECT_EQ(address.checkIsValid(), c.valid);
        EXPECT_EQ(address.checkIsValidAcceptingWildcard(), c.validWithWildcard);
        EXPECT_EQ(address.getSingleWildcardPosition(), c.wildcard);
    }
}

// A /24 range written with a wildcard is stepped through its 256 values, once.
TEST(IpAddress, WildcardCountsThroughItsRange)
{
    cIpAddress address("192.168.1.*");
    EXPECT_EQ(address.resolveWildcard(), "192.168.1.0");
    for (int i = 1; i <= 255; ++i)
        ASSERT_TRUE(address.incrementWildcard()) << i;
    EXPECT_FALSE(address.incrementWildcard());
    EXPECT_EQ(address.ipValues[3], 255u);
    EXPECT_EQ(address.ipName, "192.168.1.*") << "the text is not regenerated";
    EXPECT_EQ(address.resolveWildcardWithSchemeAndPort("snmp://", 161), "snmp://192.168.1.255:161");
    address.resetWildcard();
    EXPECT_EQ(address.ipValues[3], 255u) << "a wildcard at 255 stays";
    address.ipValues[3] = 17;
    address.resetWildcard();
    EXPECT_EQ(address.ipValues[3], 0u);

    cIpAddress plain("10.0.0.1");
    EXPECT_FALSE(plain.incrementWildcard());
    plain.resetWildcard();
    EXPECT_EQ(plain.resolveWildcard(), "10.0.0.1");
    cIpAddress two("*.*.1.1");
    EXPECT_FALSE(two.incrementWildcard());
}

// The next address carries over octet boundaries and stops after the last one.
TEST(IpAddress, IncrementCarries)
{
    struct cCase
    {
        const char* text;
        bool result;
        const char* after;  // the text afterwards
        const char* octets;
    };
    const cCase cases[] = {
        {"10.0.0.1", true, "10.0.0.2", "10.0.0.2"},
        {"10.0.0.255", true, "10.0.1.0", "10.0.1.0"},
        {"10.255.255.255", true, "11.0.0.0", "11.0.0.0"},
        {"255.255.255.255", false, "255.255.255.255", "0.0.0.0"},
        {"localhost", false, "localhost", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        cIpAddress address(c.text);
        EXPECT_EQ(address.increment(), c.result);
        EXPECT_EQ(address.ipName, c.after);
        EXPECT_EQ(address.resolveWildcard(), c.octets);
    }
    cIpAddress wildcard("10.0.0.*");
    wildcard.ipValues[3] = 255;
    EXPECT_TRUE(wildcard.increment());
    EXPECT_EQ(wildcard.ipName, "10.0.1.0");
    EXPECT_EQ(wildcard.getSingleWildcardPosition(), 3) << "the mark stays in place";
}

// Numbers: big-endian folding, only the low 32 bits read back.
TEST(IpAddress, NumbersAndTexts)
{
    cIpAddress address("192.168.1.1");
    EXPECT_EQ(address.getIpAsInt(), 0xC0A80101u);
    EXPECT_EQ(cIpAddress("255.255.255.255").getIpAsInt(), 0xFFFFFFFFu);
    EXPECT_EQ(cIpAddress("localhost").getIpAsInt(), 0u);
    EXPECT_EQ(cIpAddress("localhost").resolveWildcard(), "");
    EXPECT_EQ(cIpAddress("localhost").resolveWildcardWithSchemeAndPort("snmp://", 161), "");

    cIpAddress fromNumber("*.1.2.3");
    fromNumber.initIpFromInt(0xABCD0000C0A80101ull);
    EXPECT_EQ(fromNumber.ipName, "192.168.1.1");
    EXPECT_TRUE(fromNumber.checkIsValid()) << "no wildcard left";

    cIpAddress spaced("10 . 0 . 0 . 1");
    EXPECT_EQ(spaced.ipName, "10 . 0 . 0 . 1");
    spaced.regenerateIpName();
    EXPECT_EQ(spaced.ipName, "10.0.0.1");
}

// Order: octet by octet; addresses of different octet counts are not ordered.
TEST(IpAddress, Comparisons)
{
    struct cCase
    {
        const char* a;
        const char* b;
        bool greaterEqual;
        bool lowerEqual;
    };
    const cCase cases[] = {
        {"10.0.0.1", "10.0.0.1", true, true},
        {"10.0.0.2", "10.0.0.1", true, false},
        {"9.255.255.255", "10.0.0.0", false, true},
        {"10.0.1.0", "10.0.0.255", true, false},
        {"10.0.0.1", "localhost", false, false},
        {"localhost", "10.0.0.1", false, false},
        {"localhost", "", true, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const cIpAddress a(c.a);
        const cIpAddress b(c.b);
        EXPECT_EQ(a.checkGreaterEqual(b), c.greaterEqual);
        EXPECT_EQ(a.checkLowerEqual(b), c.lowerEqual);
    }
    cIpAddress wildcard("10.0.0.*");
    wildcard.ipValues[3] = 9;
    EXPECT_TRUE(wildcard.checkGreaterEqual(cIpAddress("10.0.0.9")));
    EXPECT_TRUE(wildcard.checkLowerEqual(cIpAddress("10.0.0.9")));
}

}  // namespace ip_address_test
