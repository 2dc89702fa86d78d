// Texts of the return codes.
#include "base/core/return_code.h"

#include <gtest/gtest.h>

#include <string>

namespace return_code_test
{

using qv3::returnCode;

// Every code has its fixed number and text; gaps and values outside give "".
TEST(ReturnCode, TextsByNumber)
{
    struct Case
    {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "ok"},
        {1, "partially ok"},
        {2, "incompatible"},
        {3, "failed"},
        {4, "file not found"},
        {5, "parser error"},
        {6, "convergence"},
        {7, "no convergence"},
        {8, "divergence"},
        {9, "nothing to do"},
        {10, "done"},
        {11, "could not open file"},
        {12, "not found"},
        {13, "bad file format"},
        {14, "db access failed"},
        {15, "partly parsed"},
        {16, "file format recognized"},
        {17, ""},
        {18, "undefined status"},
        {19, "timeout"},
        {20, "deserialization failed"},
        {21, "serialization failed"},
        {22, "encodeing failed"},
        {23, "decoding failed"},
        {24, "partial transmission"},
        {25, "checksum error"},
        {26, "action interrupted"},
        {27, "queued"},
        {28, ""},
        {-1, ""},
        {-2147483647 - 1, ""},
        {1000, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv3::convert_return_code_to_string(static_cast<returnCode>(c.number)), c.text)
            << c.number;
}

// The enumerators carry the stored numbers.
TEST(ReturnCode, EnumeratorNumbers)
{
    struct Case
    {
        returnCode code;
        int number;
    };
    const Case cases[] = {
        {returnCode::ok, 0},
        {returnCode::failed, 3},
        {returnCode::file_not_found, 4},
        {returnCode::nothing_to_do, 9},
        {returnCode::done, 10},
        {returnCode::undefined_status, 18},
        {returnCode::timeout, 19},
        {returnCode::encoding_failed, 22},
        {returnCode::queued, 27},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(c.code), c.number);
    static_assert(sizeof(returnCode) == 4);
}

// Interface status texts in upper case; gaps and values outside give "-".
TEST(ReturnCode, InterfaceCodeTexts)
{
    struct Case
    {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "OK"},
        {1, "ERROR"},
        {2, "FILE NOT FOUND"},
        {3, "PARSE FAILED"},
        {4, "-"},
        {5, "BAD PARSER INDEX"},
        {6, "BAD NAME"},
        {7, "BAD SELECTION"},
        {8, "BAD INDEX"},
        {9, "BAD FUNCTION ARGUMENTS"},
        {10, "TIMEOUT"},
        {11, "QUEUED"},
        {12, "BAD POINTER"},
        {13, "THREAD ERROR"},
        {14, "INTERRUPTED"},
        {15, "-"},
        {-1, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv3::convert_qv_return_code_to_string(c.number), c.text) << c.number;
}

}  // namespace return_code_test
