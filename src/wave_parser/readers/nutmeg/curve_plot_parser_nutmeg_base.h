// curvePlotParserNutmeg::cBase: the state of the SPICE3 raw ("nutmeg") reader while it reads
// one plot: variables, text values, byte order and precision of binary values, their
// locations in the file and the reshaping of a plot into a sweep matrix (waveform data).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/readers/base/curve_parser_intermediate.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

class cFileDbSupport;

namespace curvePlotParserNutmeg
{

// a * b, or the largest 64-bit number when that does not fit.
inline std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? ~std::uint64_t{0} : product;
}

// a + b, or the largest 64-bit number when that does not fit.
inline std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b)
{
    return a + b < a ? ~std::uint64_t{0} : a + b;
}

// The stepped curve of a sweep matrix: its index among the section's curves and the number
// of points of one pass of the x axis.
struct cSweepVariable
{
    unsigned curveIndex = 0;
    std::uint64_t period = 0;
};

// Bytes of the input at any position, for the scoring of binary values; the parser gives
// one over its mapped or buffered input.
class cByteSource
{
public:
    virtual ~cByteSource() = default;
    // Number of bytes of the input.
    virtual std::uint64_t size() const = 0;
    // Copies n bytes at position; false (nothing copied) when the input does not hold them.
    virtual bool read(std::uint64_t position, unsigned n, unsigned char* out) const = 0;
};

// One plot at a time: clear() starts a plot, the header fills the counts and properties of
// the plot's section, pushBackVariable declares its x axis and curves, then either the text
// values arrive through the fill order (initForValues, pushBackValue, pushBackComplexValue)
// or the binary block is located (initForBinary, estimateEndianness, createDbData). Counts
// are 64-bit. Used by one thread; owns nothing of the container.
class cBase : public cCurveParserIntermediate
{
public:
    cBase(cCurvePlotDataFile& file, cCurvePlotParserOptions& options);

    // ---- one plot --------------------------------------------------------------------------
    // Counts, flags and fill orders of the previous plot reset; the next plot's section is
    // still to be made.
    void clear();
    // Declares one variable: the first one is the x axis (the section's only sweep
    // variable), every further one a curve (found again by name on a reload).
    void pushBackVariable(const std::string& name, const std::string& type);
    // Prepares the fill order for text values; throws cLoggedException when the counts do
    // not match the variable lines or a binary plot of this read came before.
    void initForValues();
    // Prepares a binary block; false (with its message) when the counts do not match or a
    // text plot of this read came before.
    [[nodiscard]] bool initForBinary();
    // Bytes of one record: 8 n or 16 n at double precision, 4 n + 4 or 8 n + 8 at single
    // precision (real or complex plot of n variables); saturates.
    std::uint64_t computeStride(bool doublePrecision) const;
    // Byte order and precision are known: the kinds 6 to 9.
    static bool checkEndiannessIsOk(db_type kind);
    // Ends the text values of a plot: an incomplete last point is dropped from every curve.
    // False (with its message) when the input ended before the declared points were complete.
    [[nodiscard]] bool finishValues(bool inputEnded, bool skipping);

    // ---- text values through the fill order (position 0 receives the point index) --------
    void pushBackValue(double value)
    {
        if (mFillIndex != 0) {
            cCurvePlotVariable* target = mFillOrder[mFillIndex];
            if (mFillComplex[mFillIndex])
                target->pushBackValue(double_complex(value, 0.0));
            else
                target->pushBackValue(value);
        }
        advanceFillIndex();
    }
    // The complex value into a complex curve, its real part into any other.
    void pushBackComplexValue(double re, double im)
    {
        if (mFillIndex != 0) {
            cCurvePlotVariable* target = mFillOrder[mFillIndex];
            if (mFillComplex[mFillIndex])
                target->pushBackValue(double_complex(re, im));
            else
                target->pushBackValue(re);
        }
        advanceFillIndex();
    }
    void pushBackRealValue(double re) { mRealPart = re; }
    void pushBackImagValue(double im) { pushBackComplexValue(mRealPart, im); }

    // ---- event-style declarations (no reader of this system calls them) -----------------
    void setVariableName(const std::string& name);
    void setVariableType(const std::string& type);
    void pushBackVariableDefinition();

    // ---- properties of the plot's section (made first when still to be made) -------------
    void setTemperature(double temperature);
    // A text property named mPropertyName; a section made here has its properties cleared.
    void setPropertyValue(const std::string& text);
    void setPropertyValueInt(long long value);
    // Counts and complex flag on standard output.
    void pInfo() const;

    // ---- binary values --------------------------------------------------------------------
    // Score of one byte order and precision over the records between the file positions from
    // and to (reversed: big-endian): whole records, plausible values, an x axis monotone in
    // either direction.
    unsigned analyseBinaryData(const cByteSource& source, std::uint64_t from, std::uint64_t to,
                               bool reversed, bool doublePrecision) const;
    // Chooses byte order and precision and sets the file's kind (6 to 9) and
    // mFlagDoublePrecision. With a declared point count, a block that ends exactly at the end
    // of the input or at the next plot's header decides the precision; then, and otherwise
    // for all four, the scores decide, ties going to little-endian double. False when
    // nothing scored.
    bool estimateEndianness(cFileDbSupport& fileSupport, const cByteSource& source,
                            std::uint64_t from, std::uint64_t to);
    // The point count from the whole records between from and to (to: the end of input); it
    // stays 0, with the kind 5, when byte order and precision cannot be found.
    void esimateNbOfPoints(const cByteSource& source, std::uint64_t from, std::uint64_t to);
    // Where the values of the x axis and of every curve lie (offset, stride) and how many
    // there are, for a block starting at the file offset start; curves typed by precision.
    void createDbData(std::uint64_t start);
    // Whether a plot header line begins at position (a known header keyword and ":"); with
    // cutHeader also the start of such a keyword that runs to the end of the input.
    static bool checkHeaderStartsAt(const cByteSource& source, std::uint64_t position,
                                    bool cutHeader);
    // Whether a block may end at position: only white space follows before the end of the
    // input or before a plot header. cutHeader: a header cut inside its keyword counts; only
    // for blocks of doubles, since the bytes of a double read as singles often begin one.
    static bool checkBlockEndsAt(const cByteSource& source, std::uint64_t position, bool cutHeader);
    // A declared count's block at the precision found must end where the input or the next
    // plot begins; false (with its message) when the input ends first or the block ends
    // elsewhere.
    bool checkBinaryBlockEnd(const cByteSource& source, std::uint64_t start);

    // ---- sweep matrices -------------------------------------------------------------------
    // Whether the x axis repeats and a curve steps once per pass (the first such curve in
    // the order of the variable lines); never for time or frequency axes, complex plots or
    // with the reader option off. Binary values are loaded for the test and released again.
    bool checkDefinesSweepMatix();
    // The stepped curve becomes an outer sweep variable before the x axis, the x axis keeps
    // its first pass, every curve takes the sweep-matrix form of its type.
    void defineSweepMatrix();

    // ---- members, in this order -------------------------------------------------------------
    bool mFlagCreateSection = true;
    // Name of the properties setPropertyValue and setPropertyValueInt store.
    std::string mPropertyName;
    std::uint64_t mNbOfVariables = 0;
    std::uint64_t mNbOfPoints = 0;
    bool mFlagComplexData = false;
    bool mFlagBinary = false;
    // Binary values are doubles; kept from plot to plot within one read.
    bool mFlagDoublePrecision = true;
    double mRealPart = 0.0;
    std::string mVariableName;
    std::string mVariableType;
    // The receiver of text point indexes; it never reaches a section and keeps no values.
    cCurvePlotDataType mIndexType;
    cCurvePlotVariable mIndexVariable;
    std::size_t mFillIndex = 0;
    std::uint64_t mNbOfBinaryValues = 0;
    std::uint64_t mSweepMatrixPeriod = 0;
    std::vector<cSweepVariable> mSweepVariables;

    // The header gave a point count above 0 (not estimated).
    bool mFlagPointCountGiven = false;
    // Bytes from the first text value to the end of the input: a bound on the points a
    // plot can hold, so buffers never reserve more.
    std::uint64_t mValueBytesLeft = 0;
    // Points whose index was read (text values).
    std::uint64_t mPointsSeen = 0;
    // Entry i of mFillOrder holds complex values.
    std::vector<unsigned char> mFillComplex;
    // The plot's section was made for it (not taken from the sections of a reload).
    bool mFlagNewSection = false;
    // Kinds of plot already read in this read: one file is all text or all binary.
    bool mFlagTextPlotRead = false;
    bool mFlagBinaryPlotRead = false;

protected:
    void advanceFillIndex()
    {
        // An empty fill order keeps the index at 0, where nothing is stored.
        if (++mFillIndex >= mFillOrder.size())
            mFillIndex = 0;
    }
    // The plot's section, made when still to be made (a reload takes the next one to reuse).
    void createSectionIfNecessary(bool clearProperties);
};

}  // namespace curvePlotParserNutmeg
}  // namespace qv3
