// SPICE3 raw reader against ngspice: every fixture in text form and in every binary byte
// order and precision, over mapped and buffered input, holds the plots, names, kinds, types
// and values ngspice reads back from it (to the last bit for binary files).
#include "../../support/nutmeg_test_support.h"

#include <cmath>

#include "wave_parser/curves/types/curve_plot_data_unit.h"

namespace qvtest::nutmeg::nutmeg_values_test
{
namespace
{

using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;
namespace kinds = qv3::fileDbSupport;

// The fixture families; each exists as NAME_ascii.raw and NAME_binary.raw.
const char* const families[] = {"tran",      "ac",    "dc",  "dc_descending",
                                "dc_nested", "plots", "run", "loop"};

enum class eForm
{
    text,
    littleDouble,
    bigDouble,
    littleSingle,
    bigSingle
};

struct cCase
{
    std::string family;
    eForm form;
    eInput input;
};

std::string caseName(const ::testing::TestParamInfo<cCase>& info)
{
    static const char* const forms[] = {"text", "LittleDouble", "BigDouble", "LittleSingle",
                                        "BigSingle"};
    std::string name = info.param.family + "_" + forms[static_cast<int>(info.param.form)] + "_" +
                       inputName(info.param.input);
    for (char& c : name) {
        if (c == '_' || c == '-')
            c = 'X';
    }
    return name;
}

std::vector<cCase> allCases()
{
    std::vector<cCase> cases;
    for (const char* family : families) {
        for (eForm form : {eForm::text, eForm::littleDouble, eForm::bigDouble, eForm::littleSingle,
                           eForm::bigSingle}) {
            for (eInput input : {eInput::mapped, eInput::buffered})
                cases.push_back({family, form, input});
        }
    }
    return cases;
}

eVariant variantOf(eForm form)
{
    return static_cast<eVariant>(static_cast<int>(form) - 1);
}

class NutmegFixtureValues : public ::testing::TestWithParam<cCase>
{};

// A sample as the reader must hold it: binary singles are the double rounded to float.
double expected(double value, bool single)
{
    return single ? static_cast<double>(static_cast<float>(value)) : value;
}

TEST_P(NutmegFixtureValues, MatchWhatNgspiceReadsBack)
{
    const cCase& c = GetParam();
    const bool text = c.form == eForm::text;
    const std::string fixture = c.family + (text ? "_ascii.raw" : "_binary.raw");
    const std::vector<cReferencePlot> reference = readReference(fixturePath(fixture + ".values"));
    ASSERT_FALSE(reference.empty()) << fixture;
    std::string bytes = readBytes(fixturePath(fixture));
    if (!text)
        bytes = deriveVariant(bytes, variantOf(c.form));
    const cRawFile file(bytes);

    cReadContext context;
    ASSERT_EQ(readRaw(context, file.path(), c.input), returnCode::ok)
        << ::testing::PrintToString(context.messages());
    ASSERT_EQ(context.file.mDataSections.size(), reference.size());
    const qv3::cFileDbSupport& record = context.file.findDbSupport(file.path());
    EXPECT_EQ(record.mDbType, text ? kinds::db_nutmeg_ascii : kindOf(variantOf(c.form)));
    ASSERT_TRUE(loadAll(context));

    const bool single = c.form == eForm::littleSingle || c.form == eForm::bigSingle;
    std::size_t plot = 0;
    for (const qv3::cCurvePlotDataSection& section : context.file.mDataSections) {
        SCOPED_TRACE("plot " + std::to_string(plot));
        const cReferencePlot& ref = reference[plot++];
        ASSERT_EQ(section.mSweepVariables.size(), 1u);
        ASSERT_EQ(section.mVariables.size() + 1, ref.vectors.size());
        const qv3::cCurvePlotSweepVariable& x = section.mSweepVariables[0];
        const cReferenceVector* xRef = ref.find(x.mName);
        ASSERT_NE(xRef, nullptr) << x.mName;
        EXPECT_EQ(x.getDataType(), codes::data_double);
        ASSERT_EQ(x.getNumberOfValues(), xRef->re.size());
        for (std::size_t i = 0; i < xRef->re.size(); ++i)
            ASSERT_EQ(valueAt(x, i).first, xRef->re[i]) << x.mName << " " << i;

        const bool complexPlot = section.containsComplexCurves();
        for (const qv3::cCurvePlotVariable& curve : section.mVariables) {
            const cReferenceVector* vRef = ref.find(curve.mName);
            ASSERT_NE(vRef, nullptr) << curve.mName;
            // A real-valued unit (a dB curve) stays real in a complex plot and keeps real parts.
            const bool realUnit =
                qv3::curvePlotDataType::checkTypeIsReal(curve.getUnitIdentifier());
            const bool complex = vRef->complex && !realUnit;
            const codes::data_type code =
                single ? (complex ? codes::data_float_complex : codes::data_float)
                       : (complex ? codes::data_double_complex : codes::data_double);
            EXPECT_EQ(curve.getDataType(), code) << curve.mName;
            if (vRef->complex) {
                EXPECT_TRUE(complexPlot);
            }
            ASSERT_EQ(curve.getNumberOfValues(), vRef->re.size()) << curve.mName;
            for (std::size_t i = 0; i < vRef->re.size(); ++i) {
                const auto [re, im] = valueAt(curve, i);
                ASSERT_EQ(re, expected(vRef->re[i], single)) << curve.mName << " " << i;
                if (complex) {
                    ASSERT_EQ(im, expected(vRef->im[i], single)) << curve.mName << " " << i;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NutmegFixtureValues, ::testing::ValuesIn(allCases()), caseName);

// Each curve of a binary plot loaded by itself gives what the one pass gives.
TEST(NutmegFixtureValues, CurvesLoadedOneByOne)
{
    for (eVariant variant : {eVariant::littleDouble, eVariant::bigDouble, eVariant::littleSingle,
                             eVariant::bigSingle}) {
        SCOPED_TRACE(variantName(variant));
        const cRawFile file(deriveVariant(readBytes(fixturePath("ac_binary.raw")), variant));
        cReadContext together;
        cReadContext alone;
        ASSERT_EQ(readRaw(together, file.path(), eInput::mapped), returnCode::ok);
        ASSERT_EQ(readRaw(alone, file.path(), eInput::mapped), returnCode::ok);
        ASSERT_TRUE(loadAll(together));
        qv3::cCurvePlotDataSection& section = alone.file.mDataSections.front();
        const qv3::cCurvePlotDataSection& reference = together.file.mDataSections.front();
        for (unsigned c = 0; c < section.mVariables.size(); ++c) {
            ASSERT_EQ(section.mVariables[c].loadDataFromDb(&alone.options, section, c, false),
                      returnCode::ok);
            ASSERT_EQ(section.mVariables[c].getNumberOfValues(),
                      reference.mVariables[c].getNumberOfValues());
            EXPECT_EQ(std::memcmp(section.mVariables[c].getBuffer(),
                                  reference.mVariables[c].getBuffer(),
                                  section.mVariables[c].usedBytes),
                      0);
        }
    }
}

}  // namespace
}  // namespace qvtest::nutmeg::nutmeg_values_test
