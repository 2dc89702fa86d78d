// Fuzz target: the input is a PWF file. The database opens it and reads every section,
// curve, type, property and value, then reloads it as a reader of a growing file would.
// Every input must end with return codes: no crash, no hang, no huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "reader_fuzz_support.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace
{

// Everything a value record hands out is touched, so that a wrong count shows up under
// the address sanitizer.
std::uint64_t touchValues(const pwf_data_value_type& values, pwf_data_format_type format)
{
    std::uint64_t sum = 0;
    const std::uint64_t n = values.mNbOfValues;
    const std::uint64_t parts = pwf_1::pwf_check_data_format_is_complex(format) ? 2 : 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (values.mStringVector != nullptr)
            sum += std::string(values.mStringVector[i]).size();
        for (std::uint64_t p = 0; p < parts; ++p) {
            if (values.mDoubleYVector != nullptr)
                sum += values.mDoubleYVector[i * parts + p] != 0.0;
            if (values.mFloatYVector != nullptr)
                sum += values.mFloatYVector[i * parts + p] != 0.0f;
        }
        if (values.mDoubleXVector != nullptr)
            sum += values.mDoubleXVector[i] != 0.0;
        if (values.mFloatXVector != nullptr)
            sum += values.mFloatXVector[i] != 0.0f;
        if (values.mIntegerXVector != nullptr)
            sum += static_cast<std::uint64_t>(values.mIntegerXVector[i]);
    }
    return sum;
}

std::uint64_t touchProperty(const pwf_property_type& property)
{
    return std::string(qv3::cQvPWFDataBase::stdstr(property.mName)).size() +
           std::string(qv3::cQvPWFDataBase::stdstr(property.mStringValue)).size();
}

// Properties until the first index that gives no property.
template <class Get>
std::uint64_t readProperties(Get get)
{
    std::uint64_t sum = 0;
    pwf_property_type property;
    for (std::uint64_t i = 0; get(i, property) == pwf_ok; ++i)
        sum += touchProperty(property);
    return sum;
}

std::uint64_t readEverything(qv3::cQvPWFDataBase& db)
{
    std::uint64_t sum = readProperties(
        [&db](std::uint64_t i, pwf_property_type& p) { return db.getFileHeaderProperty(i, p); });
    for (std::uint64_t t = 0; t < db.getNumberOfTypes(); ++t) {
        pwf_variable_type_type type;
        if (db.getType(t, type) == pwf_ok) {
            sum += qv3::cQvPWFDataBase::stdstr(type.mUnitName).size();
            for (std::uint32_t m = 0; m < type.mNbOfSubTypes; ++m)
                sum += static_cast<std::uint64_t>(type.mSubTypes[m]);
        }
        sum += readProperties([&db, t](std::uint64_t i, pwf_property_type& p) {
            return db.getTypeProperty(t, i, p);
        });
    }
    for (std::uint64_t s = 0; s < db.getNumberOfSections(); ++s) {
        pwf_section_type section;
        if (db.getSection(s, section) == pwf_ok)
            sum += std::string(section.mName).size();
        sum += db.getNumberOfSweepCurves(s);
        sum += readProperties([&db, s](std::uint64_t i, pwf_property_type& p) {
            return db.getSectionProperty(s, i, p);
        });
        const std::uint64_t curves = db.getNumberOfCurves(s);
        for (std::uint64_t c = 0; c < curves; ++c) {
            pwf_curve_type curve;
            if (db.getCurve(s, c, curve) == pwf_ok) {
                sum += qv3::cQvPWFDataBase::stdstr(curve.mName).size();
                for (std::uint32_t e = 0; e < curve.mExpression.mNbOfOperands; ++e)
                    sum += curve.mExpression.mOperands[e].mKind;
            }
            sum += readProperties([&db, s, c](std::uint64_t i, pwf_property_type& p) {
                return db.getCurveProperty(s, c, i, p);
            });
            pwf_data_value_type values;
            if (db.getCurveValues(s, c, values) == pwf_ok)
                sum += touchValues(values, db.getCurveDataFormat(s, c));
            db.releaseCurve(s, c);
        }
        db.releaseSection(s);
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The database opens files by name: the input becomes an anonymous file.
    const readerFuzz::cInputFile file("pwf_database_fuzz", data, size);
    if (file.ok()) {
        const std::string& name = file.name();
        qv3::cQvPWFDataBase db;
        if (db.openFileRead(name) == pwf_ok) {
            volatile std::uint64_t sum = readEverything(db);
            // The same file again: an unfinished one is brought up to date from the file.
            db.openFileRead(name);
            db.checkIncrementalReloadPossible();
            sum = sum + readEverything(db);
        }
        db.closeFile();
    }
    return 0;
}
