// Test support of the SPICE3 raw reader: the fixtures ngspice wrote and the values it reads
// back from them, the plot layout of a raw file found independently of the reader, binary
// variants in other byte orders and precisions, and reads through either input kind.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fake_curve_reader.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg.h"
#include "wave_parser/readers/nutmeg/curve_plot_parser_nutmeg_parser.h"

namespace qvtest::nutmeg
{

inline std::string fixturePath(const std::string& name)
{
    return std::string(QV_TEST_DATA_DIR) + "/nutmeg/" + name;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// ---- the values ngspice reads back (NAME.raw.values) --------------------------------------------

struct cReferenceVector
{
    std::string name;
    bool complex = false;
    std::vector<double> re;
    std::vector<double> im;
};

struct cReferencePlot
{
    std::vector<cReferenceVector> vectors;
    const cReferenceVector* find(const std::string& name) const
    {
        for (const cReferenceVector& v : vectors) {
            if (v.name == name)
                return &v;
        }
        return nullptr;
    }
};

// Empty when the file does not read as the fixture script writes it.
inline std::vector<cReferencePlot> readReference(const std::string& path)
{
    std::vector<cReferencePlot> plots;
    std::istringstream in(readBytes(path));
    std::string word;
    while (in >> word) {
        if (word == "plot") {
            unsigned index = 0;
            unsigned count = 0;
            in >> index >> count;
            plots.emplace_back();
        } else if (word == "vector" && !plots.empty()) {
            cReferenceVector v;
            std::string kind;
            std::size_t n = 0;
            in >> v.name >> kind >> n;
            v.complex = kind == "complex";
            for (std::size_t i = 0; i < n; ++i) {
                std::string re;
                std::string im = "0";
                in >> re;
                if (v.complex)
                    in >> im;
                v.re.push_back(std::stod(re));
                v.im.push_back(std::stod(im));
            }
            plots.back().vectors.push_back(std::move(v));
        } else {
            return {};
        }
    }
    return plots;
}

// ---- plot layout, found without the reader ----------------------------------------------------------

struct cPlotLayout
{
    std::size_t headerStart = 0;
    std::size_t dataStart = 0;
    // After the last byte of the values (text: trailing white space not counted).
    std::size_t dataEnd = 0;
    // Text: where the last white-space separated token of the values begins.
    std::size_t lastTokenStart = 0;
    std::uint64_t variables = 0;
    std::uint64_t points = 0;
    bool complex = false;
    bool binary = false;
};

inline std::string lowerCopy(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return text;
}

// The plots of a raw file as ngspice writes them: binary blocks of little-endian doubles
// (point count times record), text values up to the next "Title:" line.
inline std::vector<cPlotLayout> plotLayout(const std::string& bytes)
{
    std::vector<cPlotLayout> plots;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        cPlotLayout plot;
        plot.headerStart = pos;
        const std::size_t values = bytes.find("\nValues:\n", pos);
        const std::size_t binary = bytes.find("\nBinary:\n", pos);
        plot.binary = binary < values;
        const std::size_t keyword = plot.binary ? binary : values;
        if (keyword == std::string::npos)
            break;
        std::istringstream header(bytes.substr(pos, keyword - pos));
        std::string line;
        while (std::getline(header, line)) {
            const std::string lower = lowerCopy(line);
            if (lower.rfind("no. variables:", 0) == 0)
                plot.variables = std::stoull(line.substr(14));
            else if (lower.rfind("no. points:", 0) == 0)
                plot.points = std::stoull(line.substr(11));
            else if (lower.rfind("flags:", 0) == 0)
                plot.complex = lower.find("complex") != std::string::npos;
        }
        plot.dataStart = keyword + 9;
        if (plot.binary) {
            plot.dataEnd = plot.dataStart + plot.points * plot.variables * (plot.complex ? 16 : 8);
            pos = plot.dataEnd;
        } else {
            const std::size_t next = bytes.find("\nTitle:", plot.dataStart);
            pos = next == std::string::npos ? bytes.size() : next + 1;
            plot.dataEnd = bytes.find_last_not_of(" \t\r\n", pos - 1) + 1;
            plot.lastTokenStart = bytes.find_last_of(" \t\r\n", plot.dataEnd - 1) + 1;
        }
        plots.push_back(plot);
    }
    return plots;
}

// ---- binary variants ----------------------------------------------------------------------------

enum class eVariant
{
    littleDouble,
    bigDouble,
    littleSingle,
    bigSingle
};

inline const char* variantName(eVariant variant)
{
    switch (variant) {
    case eVariant::littleDouble:
        return "little-endian double";
    case eVariant::bigDouble:
        return "big-endian double";
    case eVariant::littleSingle:
        return "little-endian single";
    case eVariant::bigSingle:
        return "big-endian single";
    }
    return "";
}

inline bool isBigEndian(eVariant v)
{
    return v == eVariant::bigDouble || v == eVariant::bigSingle;
}

inline bool isSingle(eVariant v)
{
    return v == eVariant::littleSingle || v == eVariant::bigSingle;
}

// The file kind the reader should find for a variant.
inline qv3::fileDbSupport::db_type kindOf(eVariant v)
{
    namespace kinds = qv3::fileDbSupport;
    switch (v) {
    case eVariant::littleDouble:
        return kinds::db_nutmeg_binary_double;
    case eVariant::bigDouble:
        return kinds::db_nutmeg_binary_double_big_endian;
    case eVariant::littleSingle:
        return kinds::db_nutmeg_binary_float;
    case eVariant::bigSingle:
        return kinds::db_nutmeg_binary_float_big_endian;
    }
    return kinds::db_undefined;
}

// A binary raw file of little-endian doubles written again in another byte order or
// precision: the x value stays a double (a pair when complex), every other value becomes a
// single (a pair of singles) at single precision.
inline std::string deriveVariant(const std::string& bytes, eVariant variant)
{
    std::string out;
    const bool big = isBigEndian(variant);
    const bool single = isSingle(variant);
    auto putDouble = [&](const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        if (big)
            word = __builtin_bswap64(word);
        out.append(reinterpret_cast<const char*>(&word), 8);
    };
    auto putValue = [&](const char* at) {
        if (!single)
            return putDouble(at);
        double value;
        std::memcpy(&value, at, 8);
        std::uint32_t word = std::bit_cast<std::uint32_t>(static_cast<float>(value));
        if (big)
            word = __builtin_bswap32(word);
        out.append(reinterpret_cast<const char*>(&word), 4);
    };
    std::size_t copied = 0;
    for (const cPlotLayout& plot : plotLayout(bytes)) {
        if (!plot.binary)
            continue;
        out.append(bytes, copied, plot.dataStart - copied);
        const unsigned parts = plot.complex ? 2 : 1;
        const char* record = bytes.data() + plot.dataStart;
        for (std::uint64_t p = 0; p < plot.points; ++p) {
            for (std::uint64_t v = 0; v < plot.variables; ++v) {
                for (unsigned part = 0; part < parts; ++part) {
                    if (v == 0)
                        putDouble(record);
                    else
                        putValue(record);
                    record += 8;
                }
            }
        }
        copied = plot.dataEnd;
    }
    out.append(bytes, copied, std::string::npos);
    return out;
}

// ---- reading ---------------------------------------------------------------------------------------

enum class eInput
{
    mapped,
    buffered
};

inline const char* inputName(eInput input)
{
    return input == eInput::mapped ? "mapped" : "buffered";
}

// A container and reader options whose logger keeps every message (level 7 included).
class cReadContext
{
public:
    cReadContext()
    {
        options.setLoggerCallBack(&logger);
        options.setMaxLevel(7);
    }
    std::vector<std::string> messages() const { return loggedMessages(logger); }
    bool logged(const std::string& text) const
    {
        for (const std::string& m : messages()) {
            if (m.size() >= 2 && m.substr(2) == text)
                return true;
        }
        return false;
    }

    cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile file;
    qv3::cCurvePlotParserOptions options;
};

// One read (or reload) of path by the reader over the chosen input.
inline qv3::returnCode readRaw(cReadContext& context, const std::string& path, eInput input,
                               bool reload = false,
                               const std::vector<qv3::cCurvePlotDataSection*>& sections = {})
{
    using namespace qv3;
    namespace nm = curvePlotParserNutmeg;
    if (input == eInput::mapped) {
        cParserBaseMappedIteratorHandler handler;
        if (handler.openFile(path) != returnCode::ok) {
            // Empty files cannot be mapped; the reader reads them through a buffer.
            cCurvePlotParserNutmeg reader(context.file, context.options);
            return reload ? reader.reloadFile(path, sections) : reader.parseFile(path);
        }
        nm::cParser<cParserBaseMappedIteratorHandler, cParserBaseMappedIterator> parser(
            context.file, context.options);
        return parser.parseFileImpl(reload, path, sections, handler, handler.begin(),
                                    handler.end());
    }
    cParserBaseFileIteratorHandler handler;
    const returnCode opened = handler.openBinaryFile(path, 0);
    if (opened != returnCode::ok)
        return opened;
    nm::cParser<cParserBaseFileIteratorHandler, cParserBaseFileIterator> parser(context.file,
                                                                                context.options);
    return parser.parseFileImpl(reload, path, sections, handler, handler.begin(), handler.end());
}

// Every curve and sweep variable of every section loaded (curves in one pass, as a plot
// asks for them); false when one fails.
inline bool loadAll(cReadContext& context)
{
    for (qv3::cCurvePlotDataSection& section : context.file.mDataSections) {
        for (unsigned s = 0; s < section.mSweepVariables.size(); ++s) {
            if (section.mSweepVariables[s].loadDataFromDb(&context.options, section, s, true) !=
                qv3::returnCode::ok)
                return false;
        }
        std::vector<unsigned> all;
        for (unsigned c = 0; c < section.mVariables.size(); ++c) {
            if (!section.mVariables[c].checkMustClose())
                all.push_back(c);
        }
        std::vector<qv3::returnCode> results;
        section.loadDataFromDb(&context.options, all, results);
        for (qv3::returnCode r : results) {
            if (r != qv3::returnCode::ok)
                return false;
        }
    }
    return true;
}

// Value i of a loaded curve as (real, imaginary), whatever its storage.
inline std::pair<double, double> valueAt(const qv3::cCurvePlotVariable& curve, std::uint64_t i)
{
    if (const double* d = curve.doubleValues())
        return {d[i], 0.0};
    if (const float* f = curve.floatValues())
        return {f[i], 0.0};
    if (const qv3::double_complex* c = curve.doubleComplexValues())
        return {c[i].real(), c[i].imag()};
    if (const qv3::float_complex* c = curve.floatComplexValues())
        return {c[i].real(), c[i].imag()};
    return {std::nan(""), std::nan("")};
}

// A file of the given bytes in a fresh folder.
class cRawFile
{
public:
    explicit cRawFile(const std::string& bytes, const std::string& name = "plot.raw")
        : mPath(mFolder.writeFile(name, bytes))
    {}
    const std::string& path() const { return mPath; }
    void rewrite(const std::string& bytes) const
    {
        std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    cTemporaryDirectory mFolder;
    std::string mPath;
};

}  // namespace qvtest::nutmeg
