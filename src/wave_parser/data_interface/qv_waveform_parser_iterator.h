// cCurveValueIterator: a value iterator of the waveform data function interface. It walks
// the values of one sweep variable or curve of a section position by position, hands each
// out as an x and a y value record, and writes (x, y) points into parameterized curves of
// user-defined sections. The interface owns its iterators; callers hold opaque handles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotVariable;

namespace qvWaveformParserInterface
{

struct cIteratorVectors;

// The iterator keeps its section by identifier and looks it up at every call: a section
// closed while a plug-in holds the iterator makes every call answer 1 instead of reading
// freed memory. Its variable index is checked against the section at every call too.
class cCurveValueIterator
{
public:
    // n: the loaded value count of the variable (of the source of a derived curve) when
    // the iterator is defined; the read limit follows from it and the storage type.
    cCurveValueIterator(cCurvePlotDataFile& file, cCurvePlotDataSection& section,
                        std::uint32_t variable, std::uint64_t n, std::uint64_t handle);
    // Releases the iterator itself (pending writes leave the compact layout); it lowers no
    // lock count.
    ~cCurveValueIterator();
    cCurveValueIterator(const cCurveValueIterator&) = delete;
    cCurveValueIterator& operator=(const cCurveValueIterator&) = delete;

    // The section, null once released or when the container no longer holds it.
    cCurvePlotDataSection* section() const;
    std::uint64_t handle() const { return mHandle; }
    std::uint32_t variableIndex() const { return mVariable; }
    bool checkReleased() const { return mReleased; }

    // Generated x values from the X Start and X Step properties of the section, replaced
    // by the curve's own when it has a property list; used only when both are numbers.
    void initializeXAxisGeneration();

    // 0 a value read, 8 end of data (records cleared, position unchanged), 1 an error
    // (released iterator, null y record, a value that cannot be handed out: the position
    // stays). position (may be null) receives the position read; x may be null.
    int readNext(int* position, _qv_wp_value_type* x, _qv_wp_value_type* y);
    // The structure member at the current position into the records; false when it
    // cannot be read within the curve's bytes.
    bool getCurrentScalarStructValue(const cCurvePlotVariable& curve, _qv_wp_value_type* x,
                                     _qv_wp_value_type* y);
    // Overwrites the point at the position or appends one (types 29 to 32 of a
    // user-defined section). 0 and the new position; 1 when nothing was stored.
    int writeNext(int* position, const _qv_wp_value_type* x, const _qv_wp_value_type* y);

    int goToBeginning();
    int goToEnd();
    int goToPosition(int position);

    // Restores the compact layout after writes, forgets the section and marks the
    // iterator released; position, texts and x generation stay.
    void release();

private:
    // The section and curve of a curve iterator; null for a sweep variable iterator, a
    // released one or an index that no longer names a curve.
    cCurvePlotVariable* curve(cCurvePlotDataSection*& section) const;
    int readSweepVariable(cCurvePlotDataSection& section, int* position, _qv_wp_value_type* y);
    int readCurve(cCurvePlotDataSection& section, cCurvePlotVariable& curve, int* position,
                  _qv_wp_value_type* x, _qv_wp_value_type* y);
    // The y record of a curve without real or complex value vectors, by storage type.
    int readByStorageType(cCurvePlotDataSection& section, cCurvePlotVariable& curve,
                          _qv_wp_value_type* x, _qv_wp_value_type* y);
    // The state text of a logic curve at the position (derived logic views read their
    // source); false when the source does not exist.
    void readLogicText(const cCurvePlotDataSection& section, const cCurvePlotVariable& curve,
                       unsigned code);
    void setText(_qv_wp_value_type* record, const std::string& text);

    cCurvePlotDataFile* mFile = nullptr;
    // Looked up by identifier; the pointer only confirms that the identifier still names
    // the section the iterator was made for.
    std::uint32_t mSectionId = 0;
    const cCurvePlotDataSection* mSectionSeen = nullptr;
    std::uint32_t mVariable = 0;
    std::uint64_t mPosition = 0;
    std::uint64_t mReadLimit = 0;
    std::uint64_t mSweepValueCount = 0;
    std::string mNameText;
    std::string mValueText;
    double mXStart;
    double mXStep;
    bool mWritePending = false;
    bool mReleased = false;
    std::uint64_t mSearchHint = 0;
    std::uint64_t mHandle = 0;
    // What the value vectors of the last curve read were taken from.
    struct cVectorKey
    {
        const char* buffer = nullptr;
        std::uint64_t count = 0;
        const void* type = nullptr;
        std::uint32_t conversion = 0;
        std::uint32_t source = 0;
        const char* xBuffer = nullptr;
        std::uint64_t xCount = 0;
        const void* xType = nullptr;
        bool operator==(const cVectorKey&) const = default;
    };
    cVectorKey mVectorKey;
    std::shared_ptr<const cIteratorVectors> mVectors;
};

}  // namespace qvWaveformParserInterface

}  // namespace qv3
