// The data section: analysis type texts, reload flags, reference counting, complete
// names, reload preparation, clearing tool-box sections, the curve hierarchy and copies
// that outlive their original.
#include "wave_parser/curves/model/curve_plot_data_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../support/curve_buffer_access.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_data_section_test
{

using namespace qv3::curvePlotDataSection;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotProperties;
using qv3::cFileDbSupport;

namespace
{

const cCurvePlotDataType voltage("V(out)", qv3::curvePlotProperties::data_double,
                                 qv3::curvePlotDataType::unit_volt);

}  // namespace

// Texts are lower-cased and compared whole; names typeToString writes for result-only
// types are not read back.
TEST(CurvePlotDataSection, AnalysisTypeTexts)
{
    const struct
    {
        const char* text;
        int type;
    } cases[] = {
        {"TRAN", 2},          {"Transient", 2},     {"tran", 2},
        {" tran", 35},        {"tran ", 35},        {"info.subcircuits", 35},
        {"info.subckts", 28}, {"EXT", 8},           {"extract", 8},
        {"sp", 29},           {"s-parameters", 35}, {"tran_sp", 30},
        {"post process", 35}, {"Pxf_Cross", 34},    {"", 35},
        {"dc sweep", 35},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stringToType(c.text), c.type) << c.text;

    EXPECT_EQ(typeToString(28), "info.subcircuits");
    EXPECT_EQ(typeToString(18), "post process");
    EXPECT_EQ(typeToString(0), "dc");
    EXPECT_EQ(typeToString(34), "pxf_cross");
    EXPECT_EQ(typeToString(35), "");
    EXPECT_EQ(typeToString(36), "");
    EXPECT_EQ(typeToString(-1), "");
    const std::vector<int> notReadBack = {18, 21, 22, 23, 24, 28, 29, 30};
    for (int code = 0; code < 35; ++code) {
        const bool readBack =
            std::find(notReadBack.begin(), notReadBack.end(), code) == notReadBack.end();
        EXPECT_EQ(stringToType(typeToString(code)), readBack ? code : 35) << code;
    }

    cCurvePlotDataSection section("s", nullptr, 100);
    EXPECT_EQ(section.mAnalysisType, analysis_undefined);
    EXPECT_TRUE(section.setAnalysisType("AC"));
    EXPECT_EQ(section.analysisTypeString(), "ac");
    EXPECT_FALSE(section.setAnalysisType("calculator"));
    EXPECT_EQ(section.mAnalysisType, analysis_undefined);
}

// The generic setter takes the bit number; each named pair works on its own bit; only
// the structural flags count as a change; reloads and setFlagReloaded(false) rewrite them.
TEST(CurvePlotDataSection, ReloadFlagsByBitNumber)
{
    using cSetter = void (cCurvePlotDataSection::*)(bool);
    using cChecker = bool (cCurvePlotDataSection::*)() const;
    const struct
    {
        unsigned bit;
        cSetter set;
        cChecker check;
        bool structural;
    } flags[] = {
        {0, &cCurvePlotDataSection::setReloadNameChanged,
         &cCurvePlotDataSection::checkReloadNameChanged, true},
        {1, &cCurvePlotDataSection::setReloadVariablesAdded,
         &cCurvePlotDataSection::checkReloadVariablesAdded, true},
        {2, &cCurvePlotDataSection::setReloadVariablesRemoved,
         &cCurvePlotDataSection::checkReloadVariablesRemoved, true},
        {3, &cCurvePlotDataSection::setReloadNewSection,
         &cCurvePlotDataSection::checkReloadNewSection, true},
        {4, &cCurvePlotDataSection::setReloadValueChanged,
         &cCurvePlotDataSection::checkReloadValueChanged, false},
        {5, &cCurvePlotDataSection::setReloadSweepValueChanged,
         &cCurvePlotDataSection::checkReloadSweepValueChanged, false},
    };
    for (const auto& f : flags) {
        cCurvePlotDataSection section("s", nullptr, 1);
        section.setReloadFlag(f.bit, true);
        EXPECT_EQ(section.mReloadFlags, 1u << f.bit) << f.bit;
        EXPECT_TRUE((section.*f.check)()) << f.bit;
        EXPECT_TRUE(section.checkReloadFlag(f.bit));
        EXPECT_EQ(section.checkSomethingChanged(), f.structural) << f.bit;
        (section.*f.set)(false);
        EXPECT_EQ(section.mReloadFlags, 0u) << f.bit;
        (section.*f.set)(true);
        EXPECT_EQ(section.mReloadFlags, 1u << f.bit) << f.bit;
    }

    cFileDbSupport file("F");
    cCurvePlotDataSection section("s", file, 1);
    section.mReloadFlags = 0x08 | 0x40;
    section.initForReload(false);
    EXPECT_EQ(section.mReloadFlags, 0x37u | 0x40u);
    EXPECT_TRUE(section.mFlagMustClose);
    section.setFlagReloaded(true);
    EXPECT_TRUE(file.mFlagReloaded);
    EXPECT_TRUE(section.getFlagReloaded());
    section.setFlagReloaded(false);
    EXPECT_FALSE(file.mFlagReloaded);
    EXPECT_EQ(section.mReloadFlags, 0u);
}

// The counter never goes below 0; held curves make the section referred to; a mark on
// the file marks the section, and clearing the section's mark clears the file's.
TEST(CurvePlotDataSection, MarksAndReferenceCounting)
{
    cFileDbSupport file("F");
    cCurvePlotDataSection section("s", file, 1);
    EXPECT_FALSE(section.decrementReferenceCounter());
    EXPECT_EQ(section.mReferenceCounter, 0);
    section.incrementReferenceCounter();
    EXPECT_TRUE(section.checkIsReferedTo());
    EXPECT_TRUE(section.decrementReferenceCounter());
    EXPECT_FALSE(section.checkIsReferedTo());

    section.addVariable(&voltage, "a");
    section.mVariables[0].mReferenceCount = 1;
    EXPECT_TRUE(section.checkIsReferedTo());
    EXPECT_TRUE(section.checkCurvesAreReferedTo());

    EXPECT_TRUE(cCurvePlotDataSection("e", nullptr, 2).checkAllVariablesMustClose());
    EXPECT_FALSE(section.checkAllVariablesMustClose());
    section.mVariables[0].setFlagMustClose(true);
    EXPECT_TRUE(section.checkAllVariablesMustClose());

    EXPECT_FALSE(section.checkMustClose());
    file.mFlagMarked = true;
    EXPECT_TRUE(section.checkMustClose());
    EXPECT_TRUE(section.checkSomethingChanged());
    section.setFlagMustClose(false);
    EXPECT_FALSE(file.mFlagMarked);
    section.setFlagMustClose(true);
    EXPECT_TRUE(section.checkMustClose());
}

// Queries about the data file answer 0, "" or false without one.
TEST(CurvePlotDataSection, WithoutDataFile)
{
    cCurvePlotDataSection section("N", nullptr, 7);
    EXPECT_EQ(section.getDbType(), 0u);
    EXPECT_EQ(section.getDbTypeAsSting(), "");
    EXPECT_EQ(section.fileName(), "");
    EXPECT_EQ(section.uniqueShortFileName(), "");
    EXPECT_EQ(section.uniqueShortFileNameOrSectionName(), "N");
    EXPECT_FALSE(section.checkDbSupportActive());
    EXPECT_FALSE(section.checkCanBeReloaded());
    EXPECT_FALSE(section.checkSectionNameIsUniqueByConstruction());
    EXPECT_FALSE(section.getFlagReloaded());
    int index = 0;
    qv3::curvePlotProperties::cProperty property;
    EXPECT_FALSE(section.getDbProperty(index, property));
    EXPECT_EQ(section.mSectionId, 7u);
    EXPECT_EQ(section.mUniqueCurveNameCounter, 1u);

    cFileDbSupport file("/nowhere/F.raw", qv3::fileDbSupport::db_tdms);
    cCurvePlotDataSection filed(file, 8);
    EXPECT_EQ(filed.name(), "");
    EXPECT_EQ(filed.getDbType(), qv3::fileDbSupport::db_tdms);
    EXPECT_EQ(filed.fileName(), "/nowhere/F.raw");
    EXPECT_TRUE(filed.checkSectionNameIsUniqueByConstruction());
}

// Complete names part by part, in the two-flag form and in the five-part form.
TEST(CurvePlotDataSection, CompleteNames)
{
    cFileDbSupport file("F");
    struct Case
    {
        const char* what;
        bool withFile;
        bool usesName;
        bool usesType;
        unsigned alter;
        unsigned step;
        unsigned differentiator;
        bool parameters;
        std::vector<bool> selection;  // empty: the two-flag form
        bool withRunParameters;
        const char* expected;
    };
    const Case cases[] = {
        {"run", true, false, false, 0, 3, 0, false, {}, false, "F - run 3"},
        {"alter and run", true, false, false, 2, 3, 0, false, {}, false, "F - alter 2 - run 3"},
        {"run parameters asked, none", true, false, false, 0, 3, 0, false, {}, true, "F - "},
        {"run parameters", true, false, false, 0, 3, 0, true, {}, true, "F - temp = 27,vdd = 1.8"},
        {"run index without parameters", true, false, false, 0, 3, 0, true, {}, false, "F - run 3"},
        {"section name and type", true, true, true, 0, 0, 0, false, {}, false, "F - tran1 - tran"},
        {"no file", false, true, false, 0, 0, 2, false, {}, false, "tran1 - (2)"},
        {"only the differentiator",
         false,
         false,
         false,
         0,
         0,
         2,
         false,
         {false, false, false, false, true},
         false,
         "section - (2)"},
        {"type and alter",
         true,
         false,
         true,
         2,
         3,
         0,
         false,
         {false, true, true, false, false},
         false,
         "tran - alter 2"},
        {"all parts",
         true,
         true,
         true,
         2,
         3,
         4,
         true,
         {true, true, true, true, true},
         false,
         "F - tran1 - tran - alter 2 - run 3 - (4)"},
        {"all parts with parameters",
         true,
         false,
         false,
         0,
         3,
         0,
         true,
         {true, true, true, true, true},
         true,
         "F - temp = 27,vdd = 1.8"},
        {"wrong selection size",
         true,
         false,
         false,
         2,
         3,
         0,
         false,
         {true, true},
         true,
         "F - alter 2 - run 3"},
    };
    for (const Case& c : cases) {
        cCurvePlotDataSection section("tran1", c.withFile ? &file : nullptr, 1);
        section.mFlagUsesSectionName = c.usesName;
        section.mFlagUsesAnalysisType = c.usesType;
        section.setAnalysisType(analysis_tran);
        section.mAlterIndex = c.alter;
        section.mStepIndex = c.step;
        section.mAdditionalDifferentiatorIndex = c.differentiator;
        if (c.parameters) {
            section.pushBackStepParameter("temp", 27.0);
            section.mProperties.addProperty("note", std::string("not a parameter"));
            section.pushBackStepParameter("vdd", std::string("1.8"));
        }
        const std::string name = c.selection.empty()
                                     ? section.completeName(c.withRunParameters)
                                     : section.completeName(c.selection, c.withRunParameters);
        EXPECT_EQ(name, c.expected) << c.what;
    }
}

// A reload marks every item, drops value locations, run parameters and properties, and
// with clearValues also the values and caches; the hierarchy is built again afterwards.
TEST(CurvePlotDataSection, InitForReload)
{
    for (const bool clearValues : {false, true}) {
        cFileDbSupport file("F");
        cCurvePlotDataSection section("s", file, 1);
        section.mSweepVariables.emplace_back(&file, &voltage, "time", 0);
        section.addVariable(&voltage, "v(a)");
        section.pushBackStepParameter("temp", 27.0);
        for (qv3::cCurvePlotVariable* item :
             {static_cast<qv3::cCurvePlotVariable*>(&section.mSweepVariables[0]),
              &section.mVariables[0]}) {
            qvtest::setValues(*item, std::vector<double>{1.0, 2.0});
            item->setDbSize(2);
            item->addDbEntry(16, 8);
            item->mMinMaxValues = {1.0, 2.0};
            item->buildLevels(qv3::curvePlotLevels::element_double);
        }
        section.createCurveHierarchy(1, false);
        ASSERT_TRUE(section.mFlagCurveHierarchyComputed);

        section.initForReload(clearValues);
        EXPECT_TRUE(section.mStepParameters.empty());
        EXPECT_EQ(section.mProperties.getNbOfProperties(), 0u);
        EXPECT_FALSE(section.mFlagCurveHierarchyComputed);
        EXPECT_EQ(section.mCurveHierarchy.countInstances(), 0u);
        for (const qv3::cCurvePlotVariable* item :
             {static_cast<const qv3::cCurvePlotVariable*>(&section.mSweepVariables[0]),
              static_cast<const qv3::cCurvePlotVariable*>(&section.mVariables[0])}) {
            EXPECT_TRUE(item->checkMustClose());
            EXPECT_TRUE(item->mDbOffsets.empty());
            EXPECT_TRUE(item->mDbSizes.empty());
            EXPECT_EQ(item->getDbSize(), clearValues ? 0u : 2u);
            EXPECT_EQ(item->getNumberOfValues(), clearValues ? 0u : 2u);
            EXPECT_EQ(item->mMinMaxValues.empty(), clearValues);
            EXPECT_EQ(item->getLevels(), nullptr) << "the min/max levels of the old values";
        }
    }
}

// Only a results section (kind 51) with curves that nobody holds is emptied; clear()
// keeps the name and properties and restarts the unique-name counter.
TEST(CurvePlotDataSection, ClearCurvesInToolBoxSection)
{
    cFileDbSupport results("Post Processing", qv3::fileDbSupport::db_tool_box_results);
    cFileDbSupport toolBox("Tool Box", qv3::fileDbSupport::db_tool_box);

    cCurvePlotDataSection held("-", results, 1);
    held.addVariable(&voltage, "a");
    held.mVariables[0].mReferenceCount = 1;
    EXPECT_FALSE(held.clearCurvesInToolBoxSection());
    EXPECT_EQ(held.getCompleteNumberOfVariables(), 1u);

    cCurvePlotDataSection empty("-", results, 2);
    EXPECT_FALSE(empty.clearCurvesInToolBoxSection());

    cCurvePlotDataSection otherKind("-", toolBox, 3);
    otherKind.addVariable(&voltage, "a");
    EXPECT_FALSE(otherKind.clearCurvesInToolBoxSection());

    cCurvePlotDataSection free("-", results, 4);
    free.mProperties.addProperty("kept", 1.0);
    free.addVariable(&voltage, "a");
    free.mSweepVariables.emplace_back(&results, &voltage, "x", 0);
    free.addCurveProperties(0, [] {
        cCurvePlotProperties list;
        list.addProperty("p", 2.0);
        return list;
    }());
    EXPECT_EQ(free.generateUniqueCurveName("a"), "a_1");
    free.setReloadValueChanged(true);
    EXPECT_TRUE(free.clearCurvesInToolBoxSection());
    EXPECT_EQ(free.getCompleteNumberOfVariables(), 0u);
    EXPECT_TRUE(free.mSweepVariables.empty());
    EXPECT_TRUE(free.mVariableProperties.empty());
    EXPECT_EQ(free.mReloadFlags, 0u);
    EXPECT_EQ(free.mUniqueCurveNameCounter, 1u);
    EXPECT_EQ(free.name(), "-");
    EXPECT_EQ(free.mProperties.getNbOfProperties(), 1u);
}

// The hierarchy is built once per reload and numbered from 0; the flag passes through.
TEST(CurvePlotDataSection, CreateCurveHierarchy)
{
    cFileDbSupport file("F");
    cCurvePlotDataSection section("s", file, 1);
    for (const char* name : {"V(OUT)", "V(X1.A)", "V(X1.B)"})
        section.addVariable(&voltage, name);
    EXPECT_TRUE(section.createCurveHierarchy(1, true));
    EXPECT_EQ(section.mCurveHierarchy.mInstanceIndex, 0);
    EXPECT_EQ(section.mCurveHierarchy.countInstances(), 2u);
    // Computed already: curves added later do not show until the next reload.
    section.addVariable(&voltage, "V(X2.C)");
    EXPECT_FALSE(section.createCurveHierarchy(1, false));
    EXPECT_EQ(section.mCurveHierarchy.countInstances(), 2u);
    // An unnumbered tree is numbered again.
    section.mCurveHierarchy.mInstanceIndex = -1;
    section.createCurveHierarchy(1, false);
    EXPECT_EQ(section.mCurveHierarchy.mInstanceIndex, 0);
}

// A copy refers to its own property lists, which stay intact after the original goes.
TEST(CurvePlotDataSection, CopyOutlivesOriginal)
{
    cFileDbSupport file("F");
    auto original = std::make_unique<cCurvePlotDataSection>("s", file, 5);
    original->mSweepVariables.emplace_back(&file, &voltage, "time", 0);
    original->addVariable(&voltage, "a");
    original->addVariable(&voltage, "b");
    original->addVariable(&voltage, "c");
    cCurvePlotProperties first;
    first.addProperty("first", 1.0);
    cCurvePlotProperties second;
    second.addProperty("second", 2.0);
    original->addSweepVariableProperties(0, first);
    original->addCurveProperties(2, second);
    original->addCurveProperties(0, first);
    qvtest::setValues(original->mVariables[1], std::vector<double>{3.5});

    const cCurvePlotDataSection copy(*original);
    original.reset();

    ASSERT_EQ(copy.mVariableProperties.size(), 3u);
    EXPECT_EQ(copy.mVariables[1].mProperties, nullptr);
    for (const auto& [item, name] :
         {std::pair{static_cast<const qv3::cCurvePlotVariable*>(&copy.mSweepVariables[0]), "first"},
          std::pair{static_cast<const qv3::cCurvePlotVariable*>(&copy.mVariables[2]), "second"},
          std::pair{static_cast<const qv3::cCurvePlotVariable*>(&copy.mVariables[0]), "first"}}) {
        ASSERT_NE(item->mProperties, nullptr) << name;
        bool inPool = false;
        for (const cCurvePlotProperties& list : copy.mVariableProperties)
            inPool = inPool || &list == item->mProperties;
        EXPECT_TRUE(inPool) << name;
        ASSERT_EQ(item->mProperties->getNbOfProperties(), 1u);
        EXPECT_NE(item->mProperties->findStringDefinedProperty(name), nullptr);
    }
    EXPECT_NE(copy.mVariables[0].mProperties, copy.mSweepVariables[0].mProperties);
    EXPECT_EQ(copy.mVariables[1].getNumberOfValues(), 1u);
    EXPECT_EQ(copy.mSectionId, 5u);
    EXPECT_EQ(copy.mDbSupport, &file);
}

}  // namespace curve_plot_data_section_test
