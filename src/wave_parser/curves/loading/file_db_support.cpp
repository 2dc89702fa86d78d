// The record of one data file: names, kind sets, handles and change detection.
#include "wave_parser/curves/loading/file_db_support.h"

#include "wave_parser/plugins/curve_plot_parser_plugin.h"
#include "wave_parser/pwf/database/pwf_reader_curve_data.h"
#include "wave_parser/sst2/sst2_file_data.h"

#include <algorithm>
#include <ctime>

#include "base/files/qv_file_path.h"
#include "parsers/base/bit_wise_parser.h"

namespace qv3
{

namespace
{

// Attributes of a file as change detection sees them; false when it is missing.
bool readFileAttributes(const std::string& path, std::int64_t& time, std::uint64_t& size)
{
    cQvFilePath file(path);
    if (!file.exists())
        return false;
    time = file.lastWriteTime();
    size = file.getFileSize();
    return true;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// ---- partial files ------------------------------------------------------------------

bool fileDbSupport::cPartialFile::checkFileChanged()
{
    cQvFilePath file(mName);
    const std::int64_t time = file.lastWriteTime();
    const std::uint64_t size = file.getFileSize();
    if (time == mModificationTime && size == mSize)
        return false;
    mModificationTime = time;
    mSize = size;
    return true;
}

// ---- construction -------------------------------------------------------------------

cFileDbSupport::cFileDbSupport() = default;

cFileDbSupport::cFileDbSupport(const std::string& path)
{
    defineFileNames(path);
}

cFileDbSupport::cFileDbSupport(const std::string& path, db_type kind) : mDbType(kind)
{
    defineFileNames(path);
}

cFileDbSupport::~cFileDbSupport()
{
    // The plug-in forgets its handles of this file, which would otherwise point nowhere.
    if (mPlugin != nullptr)
        mPlugin->releaseFile(this);
    mPlugin = nullptr;
    closeFile();
    deleteFileHandles();
}

cSST2FileData* cFileDbSupport::getSST2FileDataPtr()
{
    if (mSST2Data == nullptr)
        mSST2Data = std::make_unique<cSST2FileData>();
    return mSST2Data.get();
}

void cFileDbSupport::initDbSupport(db_type kind)
{
    mDbType = kind;
    mBlockTable.clear();
}

std::string cFileDbSupport::getDbTypeAsSting(db_type kind)
{
    const unsigned k = kind;
    if (k == 0)
        return "undefined";
    if (k <= 3)
        return "wdb";
    if (k == 4)
        return "nutmeg ascii";
    if (k <= 9)
        return "nutmeg binary";
    if (k <= 17)
        return "cou";
    switch (k) {
    case 18:
        return "csv";
    case 19:
        return "touchstone v1";
    case 20:
        return "touchstone v2";
    case 21:
        return "tr0 ascii";
    case 22:
    case 23:
        return "tr0 binary";
    case 24:
    case 26:
        return "wsf ascii";
    case 25:
    case 27:
        return "wsf binary";
    case 28:
        return "psf log file";
    case 29:
        return "psf ascii";
    case 30:
    case 31:
        return "psf binary";
    case 32:
    case 33:
    case 34:
    case 35:
        return "psfxl";
    case 36:
    case 37:
        return "tdms";
    case 40:
        return "fsdb";
    case 41:
    case 42:
    case 43:
        return "vcd";
    case 44:
    case 45:
        return "pwf";
    case 46:
        return "user defined";
    case 47:
        return "html";
    case 48:
    case 49:
        return "plugin";
    case 50:
    case 51:
        return "tool box";
    case 52:
        return "tmf";
    case 53:
        return "pspice csd";
    case 54:
        return "pspice dat";
    case 55:
        return "spice stimulus";
    case 56:
        return "ic";
    case 57:
    case 58:
        return "wdf";
    case 59:
        return "matlab v4";
    case 60:
        return "matlab v5";
    case 61:
        return "matlab v6";
    case 62:
        return "matlab v7";
    case 63:
        return "matlab v7.3";
    case 64:
        return "lvm";
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
    case 70:
    case 71:
        return "sst2";
    case 72:
        return "tecplot";
    case 73:
        return "hsim dc";
    default:
        return "";  // 38, 39 and everything above 73
    }
}

// ---- names --------------------------------------------------------------------------

void cFileDbSupport::defineFileNames(const std::string& path)
{
    cQvFilePath file(path);
    const bool exists = !path.empty() && file.exists();
    if (exists) {
        mModificationTime = file.lastWriteTime();
        mSize = file.getFileSize();
    } else {
        mModificationTime = static_cast<std::int64_t>(std::time(nullptr));
    }
    mPath = path;
    mFileName = exists ? file.fileName() : path;
    setFileIndex(mFileIndex);
}

void cFileDbSupport::setFileName(const std::string& path)
{
    closeFile();
    defineFileNames(path);
}

void cFileDbSupport::setFileIndex(unsigned index)
{
    mFileIndex = index;
    mDisplayName = mFileName;
    if (index >= 2)
        mDisplayName += " (" + std::to_string(index) + ")";
}

// ---- opening and closing ------------------------------------------------------------

bool cFileDbSupport::openFile(cQvLoggerCallBack* receiver)
{
    if (mFlagOpen)
        return true;
    if (mDbType == fileDbSupport::db_pwf) {
        mMemoryFile.reset();
        mBinaryFile.reset();
        if (!mPwfAccess)
            mPwfAccess = std::make_unique<cCurvePlotParserPWFCurveData>();
        mPwfAccess->setLoggerCallBack(receiver);
        return mPwfAccess->openFileRead(mPath) == pwf_ok;
    }
    mPwfAccess.reset();
    if ((mDbType == fileDbSupport::db_plugin || mDbType == fileDbSupport::db_plugin_db_access) &&
        mPlugin != nullptr)
        return false;

    std::string path = mPath;
    switch (mDbType) {
    case fileDbSupport::db_psfxl_32:
    case fileDbSupport::db_psfxl_33:
    case fileDbSupport::db_psfxl_34:
    case fileDbSupport::db_psfxl_35:
        path += ".dat";
        break;
    case fileDbSupport::db_sst2:
    case fileDbSupport::db_sst2_66:
    case fileDbSupport::db_sst2_69:
    case fileDbSupport::db_sst2_71:
        if (endsWith(path, ".dsn"))
            path.replace(path.size() - 4, 4, ".trn");
        break;
    default:
        break;
    }
    openFileImpl(path);
    mFlagFilePresent = cQvFilePath(path).exists();
    return checkFileIsOpen();
}

bool cFileDbSupport::openFileImpl(const std::string& path)
{
    if (!mBinaryFile) {
        // A mapping is tried whenever the file is not read through stdio already; the
        // mapped handle of an earlier open is reused.
        if (!mMemoryFile)
            mMemoryFile = std::make_unique<cBitWiseParser<cQvMemoryFile>>();
        if (mMemoryFile->openFile(path)) {
            mMemoryFile->clearBitBuffer();
            return true;
        }
        mMemoryFile.reset();
    }
    if (!mBinaryFile)
        mBinaryFile = std::make_unique<cBitWiseParser<cQvBinFile>>();
    mBinaryFile->clearBitBuffer();
    return mBinaryFile->openFile(path);  // closes what it held; records the size
}

cCurvePlotParserPlugin* cFileDbSupport::closeFile()
{
    // The access object goes in any case: its open is not counted in mFlagOpen until
    // checkFileIsOpen looks.
    mPwfAccess.reset();
    if (!mFlagOpen)
        return nullptr;
    if (mMemoryFile)
        mMemoryFile->closeFile();
    if (mBinaryFile)
        mBinaryFile->closeFile();
    mFlagOpen = false;
    return nullptr;
}

void cFileDbSupport::deleteFileHandles()
{
    mMemoryFile.reset();
    mBinaryFile.reset();
    mFlagOpen = false;
}

bool cFileDbSupport::checkFileIsOpen()
{
    if (mDbType == fileDbSupport::db_pwf)
        mFlagOpen = mPwfAccess && mPwfAccess->checkIfFileIsOpen();
    else if (mMemoryFile && mMemoryFile->data != nullptr)
        mFlagOpen = true;
    else
        mFlagOpen = mBinaryFile && mBinaryFile->stream != nullptr;
    return mFlagOpen;
}

void cFileDbSupport::clearFile()
{
    mDbType = fileDbSupport::db_undefined;
    mFileIndex = 1;
    mFlagFileCanBeClosedByUser = true;
}

// ---- change detection -----------------------------------------------------------------

bool cFileDbSupport::checkFileChanged()
{
    if (mDbType == fileDbSupport::db_pwf && mPwfAccess && mPwfAccess->checkIfReloadMakesSense()) {
        std::int64_t time = 0;
        std::uint64_t size = 0;
        if (readFileAttributes(mPath, time, size)) {
            mModificationTime = time;
            mSize = size;
        }
        return true;
    }
    if (mDbType == fileDbSupport::db_plugin_db_access && mPlugin != nullptr) {
        bool present = true;
        const bool changed = mPlugin->checkFileChanged(mPath, present);
        if (!present) {
            mFlagMarked = true;
            mFlagFilePresent = false;
        }
        return changed;
    }
    for (fileDbSupport::cPartialFile& partial : mPartialFiles) {
        if (partial.checkFileChanged())
            return true;
    }
    std::int64_t time = 0;
    std::uint64_t size = 0;
    if (!readFileAttributes(mPath, time, size))
        return false;
    if (time == mModificationTime && size == mSize)
        return false;
    mModificationTime = time;
    mSize = size;
    return true;
}

bool cFileDbSupport::checkIncrementalReloadPossible() const
{
    if (mFlagIncrementalFileReload)
        return true;
    return mDbType == fileDbSupport::db_pwf && mPwfAccess &&
           mPwfAccess->checkIncrementalReloadPossible();
}

bool cFileDbSupport::addPartialFile(const std::string& name, std::uint64_t modificationTime,
                                    std::uint64_t size)
{
    const bool listed =
        std::any_of(mPartialFiles.begin(), mPartialFiles.end(),
                    [&](const fileDbSupport::cPartialFile& file) { return file.mName == name; });
    if (listed)
        return false;
    mPartialFiles.emplace_back(name, static_cast<std::int64_t>(modificationTime), size);
    return true;
}

// ---- properties and scratch -----------------------------------------------------------

bool cFileDbSupport::getFileProperty(int& index, curvePlotProperties::data_type& type,
                                     std::string& name, std::string& text, double& number) const
{
    type = curvePlotProperties::data_unclear;
    name.clear();
    text.clear();
    number = -1e-300;
    if (index < 0)
        return false;
    if (index == 0) {
        type = curvePlotProperties::data_string;
        name = "File Name";
        text = mPath;
        return true;
    }
    --index;
    return mProperties.getProperty(index, type, name, text, number);
}

void cFileDbSupport::getFileProperty(int, _qv_wp_prop_type*) const {}

bool cFileDbSupport::dumpProperties(std::stringstream& out, bool lineBreakFirst) const
{
    if (mDbType != fileDbSupport::db_tool_box && mDbType != fileDbSupport::db_tool_box_results &&
        !mPath.empty()) {
        if (lineBreakFirst)
            out << '\n';
        out << "File Name : " << mPath;
    }
    mProperties.dumpProperties(out, lineBreakFirst, false);
    return true;
}

char* cFileDbSupport::getBuffer(std::uint64_t size)
{
    if (!mBuffer || mBufferSize < size) {
        mBuffer.reset();
        mBufferSize = 0;
        mBuffer = std::make_unique<char[]>(size == 0 ? 1 : size);
        mBufferSize = size;
    }
    return mBuffer.get();
}

// ---- kind sets --------------------------------------------------------------------------

bool cFileDbSupport::checkDbSupportActive() const
{
    const unsigned k = mDbType;
    if (k >= fileDbSupport::nb_db_types)
        return true;
    return (k >= 1 && k <= 3) || (k >= 5 && k <= 17) || k == 22 || (k >= 31 && k <= 40) ||
           (k >= 42 && k <= 45) || k == 49 || k == 52 || k == 54 || k == 57 || k == 58 ||
           (k >= 65 && k <= 71);
}

bool cFileDbSupport::checkCanBeReloaded() const
{
    if (mPath.empty())
        return false;
    switch (static_cast<unsigned>(mDbType)) {
    case 0:
    case 37:
    case 40:
    case 42:
    case 43:
    case 46:
    case 50:
    case 51:
    case 58:
    case 67:
    case 68:
    case 70:
        return false;
    default:
        return mDbType < fileDbSupport::nb_db_types;
    }
}

bool cFileDbSupport::checkSectionNamesAreUniqueByConstruction() const
{
    return mDbType == fileDbSupport::db_tdms || mDbType == fileDbSupport::db_tmf;
}

}  // namespace qv3
