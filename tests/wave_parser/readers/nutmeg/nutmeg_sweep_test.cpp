// SPICE3 raw reader, sweep matrices: ngspice's nested DC sweep in text form and every binary
// form becomes a matrix over the stepped source; the rules that keep a plot as it is (time and
// frequency axes, complex plots, the option off, no repeats, no single stepped curve).
#include "../../support/nutmeg_test_support.h"

namespace qvtest::nutmeg::nutmeg_sweep_test
{
namespace
{

using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;

std::vector<double> values(const qv3::cCurvePlotVariable& curve)
{
    std::vector<double> out;
    for (std::uint64_t i = 0; i < curve.getNumberOfValues(); ++i)
        out.push_back(valueAt(curve, i).first);
    return out;
}

// v1 from 0 to 1 in 5 steps for each v2 from 0 to 2 in 5 steps; v(bias) follows v2.
TEST(NutmegSweepMatrix, NestedDcSweepOfNgspice)
{
    const std::vector<cReferencePlot> reference =
        readReference(fixturePath("dc_nested_binary.raw.values"));
    const std::vector<cReferencePlot> textReference =
        readReference(fixturePath("dc_nested_ascii.raw.values"));
    ASSERT_EQ(reference.size(), 1u);
    const std::string binary = readBytes(fixturePath("dc_nested_binary.raw"));
    struct cForm
    {
        std::string name;
        std::string bytes;
        bool single;
        const cReferencePlot* reference;
    };
    std::vector<cForm> forms{
        {"text", readBytes(fixturePath("dc_nested_ascii.raw")), false, &textReference[0]}};
    for (eVariant v :
         {eVariant::littleDouble, eVariant::bigDouble, eVariant::littleSingle, eVariant::bigSingle})
        forms.push_back({variantName(v), deriveVariant(binary, v), isSingle(v), &reference[0]});

    for (const cForm& form : forms) {
        const cRawFile file(form.bytes);
        for (eInput input : {eInput::mapped, eInput::buffered}) {
            SCOPED_TRACE(form.name + ", " + inputName(input));
            cReadContext context;
            context.options.setFlagParseSweepMatrices(true);
            ASSERT_EQ(readRaw(context, file.path(), input), returnCode::ok);
            ASSERT_TRUE(loadAll(context));
            qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
            ASSERT_EQ(section.mSweepVariables.size(), 2u);
            const qv3::cCurvePlotSweepVariable& outer = section.mSweepVariables[0];
            const qv3::cCurvePlotSweepVariable& x = section.mSweepVariables[1];
            EXPECT_EQ(outer.mName, "v(bias)");
            EXPECT_EQ(x.mName, "v(v-sweep)");
            const cReferenceVector& bias = *form.reference->find("v(bias)");
            const cReferenceVector& sweep = *form.reference->find("v(v-sweep)");
            auto stored = [&form](double v) {
                return form.single ? static_cast<double>(static_cast<float>(v)) : v;
            };
            std::vector<double> expectedOuter;
            for (std::size_t k = 0; k < bias.re.size(); k += 5)
                expectedOuter.push_back(stored(bias.re[k]));
            EXPECT_EQ(values(outer), expectedOuter);
            EXPECT_EQ(values(x), std::vector<double>(sweep.re.begin(), sweep.re.begin() + 5));
            for (const qv3::cCurvePlotVariable& curve : section.mVariables) {
                EXPECT_EQ(curve.getDataType(), form.single ? codes::data_float_sweep_matrix
                                                           : codes::data_double_sweep_matrix)
                    << curve.mName;
                EXPECT_EQ(curve.checkMustClose(), curve.mName == "v(bias)") << curve.mName;
            }
            const qv3::cCurvePlotVariable& mid =
                section.mVariables[section.findVariableIndex("v(mid)")];
            const cReferenceVector& midReference = *form.reference->find("v(mid)");
            ASSERT_EQ(mid.getNumberOfValues(), midReference.re.size());
            for (std::size_t i = 0; i < midReference.re.size(); ++i)
                EXPECT_EQ(valueAt(mid, i).first, stored(midReference.re[i])) << i;
            // The cut v2 = 1 (third pass) of v(mid) over v1.
            std::uint64_t start = 0;
            std::uint64_t stride = 0;
            std::uint64_t count = 0;
            ASSERT_TRUE(
                mid.computeSweepMatrixCoordinates(section, start, stride, count, {0, 1}, {2, 0}));
            EXPECT_EQ(start, 10u);
            EXPECT_EQ(count, 5u);
        }
    }
}

// Text plots of an x axis x over three passes and the curves given: when each is the stepped
// quantity, and which becomes the outer sweep variable.
TEST(NutmegSweepMatrix, WhichPlotsBecomeSweepMatrices)
{
    const std::string x = "0 1 2 0 1 2 0 1 2";
    struct cCase
    {
        std::string name;
        std::string flags;
        std::string xType;
        std::string xValues;
        std::vector<std::string> curves;  // values of each curve
        bool option;
        int stepped;  // index of the curve that steps, -1 for none
    };
    const std::string steps = "5 5 5 6 6 6 7 7 7";
    const std::string ramp = "1 2 3 4 5 6 7 8 9";
    for (const cCase& c : std::vector<cCase>{
             {"steps", "real", "voltage", x, {ramp, steps}, true, 1},
             {"two values over three passes",
              "real",
              "voltage",
              x,
              {"5 5 5 6 6 6 5 5 5"},
              true,
              -1},
             {"the first of two stepping curves",
              "real",
              "voltage",
              x,
              {ramp, steps, "1 1 1 2 2 2 3 3 3"},
              true,
              1},
             {"option off", "real", "voltage", x, {steps}, false, -1},
             {"time axis", "real", "time", x, {steps}, true, -1},
             {"frequency axis", "real", "frequency", x, {steps}, true, -1},
             {"complex plot",
              "complex",
              "voltage",
              "0,0 1,0 2,0 0,0 1,0 2,0 0,0 1,0 2,0",
              {"5,0 5,0 5,0 6,0 6,0 6,0 7,0 7,0 7,0"},
              true,
              -1},
             {"x without repeats", "real", "voltage", "0 1 2 3 4 5 6 7 8", {steps}, true, -1}}) {
        SCOPED_TRACE(c.name);
        std::string bytes = "Title: t\nFlags: " + c.flags +
                            "\nNo. Variables: " + std::to_string(c.curves.size() + 1) +
                            "\nNo. Points: 9\nVariables:\n" + "0 x " + c.xType + "\n";
        for (std::size_t i = 0; i < c.curves.size(); ++i)
            bytes += std::to_string(i + 1) + " c" + std::to_string(i) + " voltage\n";
        bytes += "Values:\n";
        std::vector<std::istringstream> columns;
        columns.emplace_back(c.xValues);
        for (const std::string& curve : c.curves)
            columns.emplace_back(curve);
        for (int point = 0; point < 9; ++point) {
            bytes += std::to_string(point);
            for (std::istringstream& column : columns) {
                std::string value;
                column >> value;
                bytes += "\t" + value + "\n";
            }
        }
        const cRawFile file(bytes);
        cReadContext context;
        context.options.setFlagParseSweepMatrices(c.option);
        ASSERT_EQ(readRaw(context, file.path(), eInput::mapped), returnCode::ok);
        const qv3::cCurvePlotDataSection& section = context.file.mDataSections.front();
        if (c.stepped < 0) {
            EXPECT_EQ(section.mSweepVariables.size(), 1u);
            EXPECT_EQ(section.mSweepVariables[0].getNumberOfValues(), 9u);
            for (const qv3::cCurvePlotVariable& curve : section.mVariables)
                EXPECT_FALSE(curve.checkMustClose());
            continue;
        }
        ASSERT_EQ(section.mSweepVariables.size(), 2u);
        EXPECT_EQ(section.mSweepVariables[0].mName, "c" + std::to_string(c.stepped));
        EXPECT_EQ(values(section.mSweepVariables[0]), (std::vector<double>{5, 6, 7}));
        EXPECT_EQ(values(section.mSweepVariables[1]), (std::vector<double>{0, 1, 2}));
        for (std::size_t i = 0; i < section.mVariables.size(); ++i) {
            EXPECT_EQ(section.mVariables[i].getDataType(), codes::data_double_sweep_matrix);
            EXPECT_EQ(section.mVariables[i].checkMustClose(), static_cast<int>(i) == c.stepped);
            EXPECT_EQ(section.mVariables[i].getNumberOfValues(), 9u);
        }
    }
}

}  // namespace
}  // namespace qvtest::nutmeg::nutmeg_sweep_test
