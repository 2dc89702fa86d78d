// Stateless value conversions shared by every curve user (waveform data): complex
// views, x-monotony codes, logic/bus state texts and date/time texts.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "base/core/qv_complex.h"

namespace qv3
{

namespace derivedCurveFunction
{

// How a curve value is seen. Stored in settings, profiles and interfaces: never
// renumber. Any 32-bit value may occur; codes outside the table act as "no view".
enum complex_data_conversion_type : std::uint32_t
{
    conversion_own_values = 0,
    conversion_none = 1,
    conversion_identity = 2,
    conversion_real = 3,
    conversion_imaginary = 4,
    conversion_magnitude = 5,
    conversion_magnitude_db = 6,
    conversion_angle = 7,
    conversion_real_imaginary = 8,
    conversion_magnitude_angle = 9,
    conversion_magnitude_db_angle = 10,
    conversion_struct_member = 11
};

// Monotony of a value sequence (normally the x values of a curve). Stored; never
// renumber.
enum value_monotony_type : std::uint32_t
{
    monotony_undetermined = 0,
    monotony_neutral = 1,
    monotony_none = 2,
    monotony_constant = 3,
    monotony_increasing = 4,
    monotony_strictly_increasing = 5,
    monotony_decreasing = 6,
    monotony_strictly_decreasing = 7
};

// Text representation of a bus value. Stored; never renumber.
enum digital_data_type : std::uint32_t
{
    digital_hexadecimal = 0,
    digital_decimal = 1,
    digital_binary = 2,
    digital_octal = 3,
    digital_hexadecimal_with_base = 4,
    digital_decimal_with_base = 5,
    digital_binary_with_base = 6,
    digital_octal_with_base = 7,
    digital_binary_with_strength = 8,
    digital_binary_port_values = 9,
    digital_binary_port_values_with_strength = 10
};

// Text representation of a time stamp (seconds since 1970-01-01 UTC). Stored; never
// renumber. 6 to 8 are plain numbers; 9 to 14 are derived by axis labelling.
enum double_data_conversion_type : std::uint32_t
{
    time_stamp = 0,
    time_stamp_ms_precision = 1,
    time_month_day_year = 2,
    time_day_month_year = 3,
    time_day_dot_month_year = 4,
    time_year_month_day = 5,
    time_plain_number = 6,
    time_plain_number_7 = 7,
    time_plain_number_8 = 8,
    time_of_day = 9,
    time_month_day_year_short = 10,
    time_day_month_year_short = 11,
    time_day_dot_month_year_short = 12,
    time_of_day_short = 13,
    time_year_month_day_short = 14
};

// True for the single views 3 to 7.
bool check_conversion_yields_double(complex_data_conversion_type view);
// Number of selectable views (display indices 0 to 7).
unsigned get_nb_conversion_type_strings();
// Display text of a display index and, through code, its view; an unknown index
// gives "" and view 1.
std::string conversion_type_to_string(unsigned displayIndex, complex_data_conversion_type& code);
// Parses a display text (exact, lower case, or lower case with "_" for blanks);
// anything else gives view 8.
complex_data_conversion_type conversion_type_to_int(const std::string& text);
// The two single views a view is shown as.
void split_conversion_type(complex_data_conversion_type view, complex_data_conversion_type& first,
                           complex_data_conversion_type& second);

// Monotony of a sequence made of two parts with monotonies a and b.
value_monotony_type merge_monotony(value_monotony_type a, value_monotony_type b);
bool check_monotony_increasing(value_monotony_type monotony);
bool check_monotony_decreasing(value_monotony_type monotony);
bool check_monotony_none(value_monotony_type monotony);

// Names of the bus representations; "" for unknown codes.
std::string digital_data_type_to_string(digital_data_type type);
std::string digital_data_type_to_string(int type);
// Names of the date/time representations 0 to 5; "" for the others.
std::string conversion_type_to_string(double_data_conversion_type type);

}  // namespace derivedCurveFunction

// Value conversions as members, so that every value buffer and curve offers them.
// No fields and no virtual operations; nothing here fails, allocates in the numeric
// paths or keeps state, so every function may run on any thread.
class cDerivedCurveFunction
{
public:
    using complex_data_conversion_type = derivedCurveFunction::complex_data_conversion_type;
    using digital_data_type = derivedCurveFunction::digital_data_type;
    using double_data_conversion_type = derivedCurveFunction::double_data_conversion_type;

    // Short name of a view ("Re", "Mag", ...), used in names of derived curves.
    std::string getFunctionAsString(complex_data_conversion_type view) const;

    // The view of one sample. Out and In: double, float, float_complex or
    // double_complex (the twelve combinations used by the program). A NaN part gives
    // NaN (both parts for a complex output).
    template <typename Out, typename In>
    static void computeValue(complex_data_conversion_type view, Out* out, const In* in);
    // computeValue over count consecutive samples.
    template <typename Out, typename In>
    void computeVector(complex_data_conversion_type view, std::uint64_t count, Out* out,
                       const In* in) const;

    // The view of a float_complex / double_complex stored at sample, as a double.
    double evalFunction(complex_data_conversion_type view, const float* sample) const;
    double evalFunction(complex_data_conversion_type view, const double* sample) const;
    double evalFunction(complex_data_conversion_type view, const double& re,
                        const double& im) const;

    // The view at x of the line from y0 at x0 to y1 at x1; the view is taken at both
    // ends and the viewed quantity interpolated. T: float_complex or double_complex.
    template <typename T>
    double_complex interpolatedValue(complex_data_conversion_type view, double x, double x0,
                                     double x1, const T& y0, const T& y1) const;

    // Logic states: one byte per bit, most significant first.
    static char simplifyDigitalValue(char state);
    static void simplifyDigitalValue(std::string& value);
    // False only for the ten defined states 0 1 D H L U d h l u.
    bool checkDigitalvalueMeansUndef(unsigned char state) const;
    // Bits of the text (high states count 1); only the last 64 bytes count.
    static std::uint64_t convertDigitalValueToInteger(const std::string& value);
    // Which levels a simplified value shows (0 none, 1 undefined there, 2 plain).
    void analyzeDigitalValue(const std::string& value, unsigned& high, unsigned& middle,
                             unsigned& low) const;
    // Levels of current and the edges from current to next (simplified texts). Bits
    // beyond the shorter text take part in the levels only.
    void analyzeDigitalValue(const std::string& next, const std::string& current, unsigned& high,
                             unsigned& middle, unsigned& low, unsigned& intoHigh,
                             unsigned& leavesLow, unsigned& leavesHigh, unsigned& intoLow) const;
    // Simplifies value in place; undefined bits take the byte of reference at the
    // same place (bits beyond reference stay undefined).
    void computeDigitalValueLevels(std::string& value, const std::string& reference) const;
    // Gives the undefined letters of value the drawing level of the same bit of
    // reference; true when value held an undefined letter.
    bool replaceDigitalX(std::string& value, const std::string& reference) const;

    // Drawing level (0, 0.5, 1) of a one-bit state in the sparse, parameterized and
    // interleaved logic layouts; undefined states take the level of earlier records.
    double convertSparseLogicValueToDouble(unsigned char state, const char* records,
                                           std::uint64_t recordSize, std::uint64_t index) const;
    double convertParameterizedSparseLogicValueToDouble(unsigned char state, const char* records,
                                                        std::uint64_t recordSize,
                                                        std::uint64_t index) const;
    double convertInterleavedSparseLogicValueToDouble(unsigned char state, const char* records,
                                                      std::uint64_t recordSize,
                                                      std::uint64_t index) const;

    // Rewrites a bus value in place as the text of a representation. Values of any
    // width convert exactly (digit-wise for hexadecimal and octal).
    static void convertDigitalVectorToString(std::string& value, digital_data_type type);
    // Converts count bytes into text; sets undefinedSeen (never clears it) when one of
    // the bytes is not a defined state. Always true.
    bool convertDigitalVectorToString(const char* bytes, std::uint64_t count, std::string& text,
                                      bool& undefinedSeen, digital_data_type type) const;

    // 9 for every date/time code, the code itself otherwise.
    static double_data_conversion_type
    convertTimeConversionToTimeOnly(double_data_conversion_type type);
    // Date/time text of a broken-down time; "" for a null time.
    static std::string convertTimeStampToString(double_data_conversion_type type,
                                                const std::tm* time, int milliseconds);
    // Text of a real value or time stamp (UTC + offsetSeconds, or local time).
    static std::string convertValueToString(double_data_conversion_type type, const double& value,
                                            unsigned precision, bool scientific, bool localTime,
                                            int offsetSeconds);
    // Whether three time stamps fall on different dates in that representation.
    static bool checkIfDateIsRequired(double_data_conversion_type type, double a, double b,
                                      double c, bool localTime, double offsetSeconds);
    // Text of a complex value through a view. T: float_complex or double_complex.
    template <typename T>
    std::string convertValueToString(complex_data_conversion_type view, const T& value,
                                     unsigned precision, bool scientific) const;
    // Text of interpolatedValue for the same arguments.
    template <typename T>
    std::string convertInterpolatedValueToString(complex_data_conversion_type view, double x,
                                                 double x0, double x1, const T& y0, const T& y1,
                                                 unsigned precision, bool scientific) const;
};

}  // namespace qv3
