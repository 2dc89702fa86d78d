// The exception family: prefixes, catching, and no message in what().
#include "base/core/logged_exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace logged_exception_test
{

using namespace qv3;

namespace
{

std::vector<std::pair<std::string, std::string>> observed;

void observe(const std::string& message, const std::string& detail)
{
    observed.emplace_back(message, detail);
}

class LoggedException : public ::testing::Test
{
protected:
    void SetUp() override
    {
        observed.clear();
        cLoggedException::setNoclMessageObserver(&observe);
    }
    void TearDown() override { cLoggedException::setNoclMessageObserver(nullptr); }
};

struct Member
{
    const char* prefix;
    std::function<void(const std::string&)> raise;
};

template <typename Exception>
Member member(const char* prefix)
{
    return {prefix, [](const std::string& message) { throw Exception(message); }};
}

const std::vector<Member>& family()
{
    static const std::vector<Member> members = {
        member<cLoggedException>("EXCEPTION : "),
        member<cSqliteDataBaseException>("SQLITE EXCEPTION : "),
        member<cSerializerException>("SERIALIZER EXCEPTION : "),
        member<cCurveFileExporterException>("EXCEPTION : "),
        member<cBoostException>("EXCEPTION : "),
        member<cExpressionEvaluationException>("EXPRESSION EVALUATION EXCEPTION : "),
        member<cZovuDiridadaException>("EXCEPTION : "),
        member<cOpenAccessExplorerException>("EXCEPTION : "),
        member<cSchematicExporterException>("EXCEPTION : "),
        member<cLayoutFileParserException>("EXCEPTION : "),
        member<cGeometryException>("EXCEPTION : "),
        member<cLayerMapException>("EXCEPTION : "),
        member<cSchematicSymbolException>("EXCEPTION : "),
        member<cPlacerException>("EXCEPTION : "),
        member<cSpiceDiffException>("EXCEPTION : "),
        member<cSchematicParserException>("EXCEPTION : "),
        member<cAuxSpiceParserException>("EXCEPTION : "),
        member<cMatrixFactorizationException>("EXCEPTION : "),
        member<cMainAnalysisException>("EXCEPTION : "),
        member<cTransientAnalysisException>("EXCEPTION : "),
        member<cElaborationException>("EXCEPTION : "),
    };
    return members;
}

}  // namespace

// Each type hands exactly its own prefix and the message to the hook, once, with an
// empty second text; what() is the standard text, and both bases catch it.
TEST_F(LoggedException, PrefixHookAndCatching)
{
    const std::string standardText = std::exception().what();
    for (const std::string& message : {std::string("type does not correspond !"), std::string()}) {
        for (const Member& m : family()) {
            observed.clear();
            bool caughtAsLogged = false;
            try {
                m.raise(message);
            } catch (const cLoggedException& e) {
                caughtAsLogged = true;
                EXPECT_EQ(std::string(e.what()), standardText);
            }
            EXPECT_TRUE(caughtAsLogged) << m.prefix;
            ASSERT_EQ(observed.size(), 1u) << m.prefix;
            EXPECT_EQ(observed[0].first, m.prefix + message);
            EXPECT_EQ(observed[0].second, "");

            bool caughtAsStandard = false;
            try {
                m.raise(message);
            } catch (const std::exception& e) {
                caughtAsStandard = true;
                EXPECT_EQ(std::string(e.what()), standardText);
            }
            EXPECT_TRUE(caughtAsStandard) << m.prefix;
        }
    }
}

// Copying (as throwing by value does) composes nothing again.
TEST_F(LoggedException, CopyCarriesOnlyTheType)
{
    const cSerializerException original("bad tag");
    ASSERT_EQ(observed.size(), 1u);
    const cSerializerException copy(original);  // NOLINT: the copy is the point
    EXPECT_EQ(observed.size(), 1u);
    EXPECT_NE(dynamic_cast<const cLoggedException*>(&copy), nullptr);
    EXPECT_STREQ(copy.what(), original.what());
}

// Without an observer the text is discarded and nothing else happens.
TEST(LoggedExceptionWithoutObserver, TextIsDiscarded)
{
    cLoggedException::setNoclMessageObserver(nullptr);
    EXPECT_THROW(throw cSqliteDataBaseException("Failed to access database for reading."),
                 std::exception);
}

}  // namespace logged_exception_test
