// The curve data container: adding, inserting and removing sections, tool-box sections,
// must-close marks and the closing of files and sections, the loops over all sections
// and the file records.
#include "wave_parser/curves/model/curve_plot_data_file.h"

#include <algorithm>
#include <iterator>

#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"

namespace qv3
{
namespace
{

bool isToolBox(fileDbSupport::db_type kind)
{
    return kind == fileDbSupport::db_tool_box || kind == fileDbSupport::db_tool_box_results;
}

}  // namespace

cCurvePlotDataFile::cCurvePlotDataFile()
{
    clear();
}

cCurvePlotDataFile::~cCurvePlotDataFile()
{
    clear();
}

void cCurvePlotDataFile::clear()
{
    mExporter.forgetFinishedSection();
    mDataSections.clear();
    mDataTypes.clear();
    mDataTypeTable.clear();
    mTypeBuckets.clear();
    for (cFileDbSupport& file : mDbSupports)
        file.closeFile();
    mDbSupports.clear();
    mSectionIdCounter = 100;
    mNbOfDataSections = 0;
    mSectionsById.clear();
    ++mSectionGeneration;
}

// ---- sections ---------------------------------------------------------------------------------

cCurvePlotDataSection* cCurvePlotDataFile::emplaceSection(cSectionIterator position,
                                                          const std::string& name,
                                                          cFileDbSupport* file)
{
    const auto section =
        mDataSections.emplace(position, name, file, static_cast<std::uint32_t>(mSectionIdCounter));
    ++mSectionIdCounter;
    ++mNbOfDataSections;
    ++mSectionGeneration;
    mSectionsById[section->mSectionId] = &*section;
    return &*section;
}

cCurvePlotDataFile::cSectionIterator cCurvePlotDataFile::eraseSection(cSectionIterator position)
{
    mSectionsById.erase(position->mSectionId);
    --mNbOfDataSections;
    ++mSectionGeneration;
    return mDataSections.erase(position);
}

cCurvePlotDataSection* cCurvePlotDataFile::addDataSection(cFileDbSupport& file)
{
    return emplaceSection(mDataSections.end(), std::string(), &file);
}

void cCurvePlotDataFile::finishExportOfLastSection()
{
    if (!mDataSections.empty())
        mExporter.finishExportingOfDataSection(&mDataSections.back());
}

cCurvePlotDataSection* cCurvePlotDataFile::addDataSection(const std::string& name,
                                                          const std::string& path)
{
    finishExportOfLastSection();
    cFileDbSupport& file = findDbSupport(path);
    return emplaceSection(mDataSections.end(), name, &file);
}

cCurvePlotDataSection* cCurvePlotDataFile::addDataSection(const std::string& name,
                                                          const std::string& path, db_type kind)
{
    finishExportOfLastSection();
    cFileDbSupport& file = findDbSupport(path, kind);
    return emplaceSection(mDataSections.end(), name, &file);
}

cCurvePlotDataSection* cCurvePlotDataFile::insertDataSection(const cCurvePlotDataSection* after,
                                                             const std::string& name,
                                                             const std::string& path, db_type kind)
{
    finishExportOfLastSection();
    cFileDbSupport& file = findDbSupport(path, kind);
    auto position = mDataSections.begin();
    if (after != nullptr) {
        position = std::find_if(mDataSections.begin(), mDataSections.end(),
                                [after](const cCurvePlotDataSection& s) { return &s == after; });
        if (position != mDataSections.end())
            ++position;
    }
    return emplaceSection(position, name, &file);
}

cCurvePlotDataSection* cCurvePlotDataFile::insertNewToolBoxSection(const std::string& name,
                                                                   const std::string& path,
                                                                   db_type kind)
{
    cFileDbSupport& file = findDbSupport(path, kind);
    const auto position = std::find_if(
        mDataSections.begin(), mDataSections.end(), [](const cCurvePlotDataSection& s) {
            return s.getDbType() != fileDbSupport::db_tool_box_results;
        });
    return emplaceSection(position, name, &file);
}

bool cCurvePlotDataFile::removeDataSection(const cCurvePlotDataSection* section)
{
    const auto position =
        std::find_if(mDataSections.begin(), mDataSections.end(),
                     [section](const cCurvePlotDataSection& s) { return &s == section; });
    if (position == mDataSections.end())
        return false;
    eraseSection(position);
    return true;
}

bool cCurvePlotDataFile::removeDataSection(const std::string& name)
{
    unsigned index = 0;
    if (!getDataSectionIndexFromName(name, index))
        return false;
    eraseSection(std::next(mDataSections.begin(), index));
    return true;
}

bool cCurvePlotDataFile::removeDataSections(const std::vector<cCurvePlotDataSection*>& sections)
{
    for (const cCurvePlotDataSection* section : sections) {
        if (!removeDataSection(section))
            return false;
    }
    return true;
}

void cCurvePlotDataFile::removeLastDataSection()
{
    if (mDataSections.empty())
        return;
    mDataSections.back().clear();
    eraseSection(std::prev(mDataSections.end()));
}

void cCurvePlotDataFile::removeLastDataSection(unsigned n)
{
    while (mNbOfDataSections > n && !mDataSections.empty())
        removeLastDataSection();
}

unsigned cCurvePlotDataFile::getNumberOfToolBoxSections() const
{
    return static_cast<unsigned>(
        std::count_if(mDataSections.begin(), mDataSections.end(),
                      [](const cCurvePlotDataSection& s) { return isToolBox(s.getDbType()); }));
}

void cCurvePlotDataFile::getListOfAssociatedSections(const cFileDbSupport* file,
                                                     std::vector<cCurvePlotDataSection*>& sections,
                                                     bool includeMarked, unsigned& nbMarked) const
{
    sections.clear();
    nbMarked = 0;
    for (const cCurvePlotDataSection& section : mDataSections) {
        if (section.mDbSupport != file)
            continue;
        if (section.checkMustClose()) {
            ++nbMarked;
            if (!includeMarked)
                continue;
        }
        // The container hands out its sections for change; the list is only read here.
        sections.push_back(const_cast<cCurvePlotDataSection*>(&section));
    }
}

// ---- marks and closing -------------------------------------------------------------------------

void cCurvePlotDataFile::markAllSectionsAndFiles(bool all)
{
    for (cCurvePlotDataSection& section : mDataSections) {
        if (all || section.mDbSupport == nullptr || section.mDbSupport->mFlagFileCanBeClosedByUser)
            section.mFlagMustClose = true;
    }
    for (cFileDbSupport& file : mDbSupports) {
        if (all || file.mFlagFileCanBeClosedByUser)
            file.mFlagMarked = true;
    }
}

void cCurvePlotDataFile::unmarkUnclosableFilesAndSections()
{
    for (cFileDbSupport& file : mDbSupports) {
        if (!file.mFlagFileCanBeClosedByUser)
            file.mFlagMarked = false;
    }
}

void cCurvePlotDataFile::vetoClosingOnToolBoxSectionsStillInUse()
{
    for (cCurvePlotDataSection& section : mDataSections) {
        if (section.checkMustClose() && section.getDbType() == fileDbSupport::db_tool_box_results &&
            section.checkIsReferedTo())
            section.setFlagMustClose(false);
    }
}

void cCurvePlotDataFile::closeMarkedFilesAndSectionsExceptToolBox()
{
    // Sections first: every section of a marked file is marked itself, so no section
    // that stays refers to a record destroyed below.
    for (auto position = mDataSections.begin(); position != mDataSections.end();) {
        cCurvePlotDataSection& section = *position;
        const bool marked = section.checkMustClose();
        const db_type kind = section.getDbType();
        if (kind == fileDbSupport::db_tool_box) {
            if (marked)
                section.clear();
            section.setFlagMustClose(false);
        } else if (kind == fileDbSupport::db_tool_box_results && section.checkIsReferedTo()) {
            section.setFlagMustClose(false);
        } else if (marked) {
            position = eraseSection(position);
            continue;
        } else {
            section.setFlagMustClose(false);
        }
        ++position;
    }
    for (auto position = mDbSupports.begin(); position != mDbSupports.end();) {
        if (isToolBox(position->mDbType)) {
            position->mFlagMarked = false;
        } else if (position->mFlagMarked) {
            position = mDbSupports.erase(position);
            continue;
        }
        ++position;
    }
}

void cCurvePlotDataFile::closeMarkedFilesAndSections()
{
    for (auto position = mDataSections.begin(); position != mDataSections.end();) {
        if (position->checkMustClose()) {
            position = eraseSection(position);
        } else {
            ++position;
        }
    }
    mDbSupports.remove_if([](const cFileDbSupport& file) { return file.mFlagMarked; });
}

void cCurvePlotDataFile::clearExceptToolBox()
{
    for (auto position = mDataSections.begin(); position != mDataSections.end();) {
        const db_type kind = position->getDbType();
        if (kind == fileDbSupport::db_tool_box) {
            position->clear();
        } else if (!(kind == fileDbSupport::db_tool_box_results && position->checkIsReferedTo())) {
            position = eraseSection(position);
            continue;
        }
        ++position;
    }
    mDbSupports.remove_if([](const cFileDbSupport& file) { return !isToolBox(file.mDbType); });
}

unsigned cCurvePlotDataFile::getNbOfFilesExceptToolBox() const
{
    return static_cast<unsigned>(
        std::count_if(mDbSupports.begin(), mDbSupports.end(), [](const cFileDbSupport& file) {
            return file.mFlagMarked && !isToolBox(file.mDbType);
        }));
}

void cCurvePlotDataFile::closeDbFiles(bool all)
{
    for (cFileDbSupport& file : mDbSupports) {
        const db_type kind = file.mDbType;
        if (all || (kind != fileDbSupport::db_pwf && kind != fileDbSupport::db_plugin &&
                    kind != fileDbSupport::db_plugin_db_access))
            file.closeFile();
    }
}

// ---- loops over all sections ----------------------------------------------------------------------

void cCurvePlotDataFile::collectGarbage()
{
    for (cCurvePlotDataSection& section : mDataSections)
        section.collectGarbage();
}

void cCurvePlotDataFile::forceReleaseOfAllCurves()
{
    for (cCurvePlotDataSection& section : mDataSections) {
        for (cCurvePlotSweepVariable& sweep : section.mSweepVariables) {
            sweep.mReferenceCount = 0;
            sweep.releaseDb();
        }
        for (cCurvePlotVariable& curve : section.mVariables) {
            curve.mReferenceCount = 0;
            curve.releaseDb();
        }
    }
}

void cCurvePlotDataFile::decolorizeAllCurves()
{
    for (cCurvePlotDataSection& section : mDataSections)
        section.decolorizeAllCurves();
}

void cCurvePlotDataFile::setFlagReloaded(bool reloaded)
{
    for (cCurvePlotDataSection& section : mDataSections)
        section.setFlagReloaded(reloaded);
}

void cCurvePlotDataFile::createCurveHierarchy(unsigned first, unsigned minimumInstanceSize,
                                              bool createInstancesForExpandedCurves)
{
    unsigned index = 0;
    for (cCurvePlotDataSection& section : mDataSections) {
        if (index++ >= first)
            section.createCurveHierarchy(minimumInstanceSize, createInstancesForExpandedCurves);
    }
}

bool cCurvePlotDataFile::createCurveHierarchy(unsigned minimumInstanceSize,
                                              bool createInstancesForExpandedCurves)
{
    if (mDataSections.empty())
        return createInstancesForExpandedCurves;
    return mDataSections.back().createCurveHierarchy(minimumInstanceSize,
                                                     createInstancesForExpandedCurves);
}

bool cCurvePlotDataFile::createCurveHierarchy(const std::vector<cCurvePlotDataSection*>& sections,
                                              unsigned minimumInstanceSize,
                                              bool createInstancesForExpandedCurves)
{
    bool result = createInstancesForExpandedCurves;
    for (cCurvePlotDataSection* section : sections)
        result =
            section->createCurveHierarchy(minimumInstanceSize, createInstancesForExpandedCurves);
    return result;
}

// ---- file records ------------------------------------------------------------------------------------

cFileDbSupport& cCurvePlotDataFile::findDbSupportImpl(const std::string& path, db_type kind,
                                                      bool checkKind)
{
    std::string shortName = path;
    if (!path.empty()) {
        const cQvFilePath file(path);
        if (file.exists())
            shortName = file.fileName();
    }
    unsigned nextIndex = 1;
    for (cFileDbSupport& file : mDbSupports) {
        if (!path.empty() && file.mPath == path) {
            if (!checkKind || file.mDbType == kind)
                return file;
            throw cLoggedException("cCurvePlotDataFile::findDbSupport");
        }
        if (!path.empty() && file.mFileName != shortName)
            continue;
        nextIndex = std::max(nextIndex, file.mFileIndex + 1);
    }
    cFileDbSupport& created = mDbSupports.emplace_back(path, kind);
    created.setFileIndex(nextIndex);
    return created;
}

cFileDbSupport& cCurvePlotDataFile::findDbSupport(const std::string& path)
{
    return findDbSupportImpl(path, fileDbSupport::db_undefined, false);
}

cFileDbSupport& cCurvePlotDataFile::findDbSupport(const std::string& path, db_type kind)
{
    return findDbSupportImpl(path, kind, true);
}

const cFileDbSupport& cCurvePlotDataFile::findDbSupport(const std::string& path) const
{
    const cFileDbSupport* file = findDbSupportPtr(path);
    if (file == nullptr)
        throw cLoggedException("cCurvePlotDataFile::findDbSupport");
    return *file;
}

const cFileDbSupport& cCurvePlotDataFile::findDbSupport(const std::string& path, db_type kind) const
{
    const cFileDbSupport& file = findDbSupport(path);
    if (file.mDbType != kind)
        throw cLoggedException("cCurvePlotDataFile::findDbSupport");
    return file;
}

cFileDbSupport* cCurvePlotDataFile::findDbSupportPtr(const std::string& path)
{
    for (cFileDbSupport& file : mDbSupports) {
        if (file.mPath == path)
            return &file;
    }
    return nullptr;
}

const cFileDbSupport* cCurvePlotDataFile::findDbSupportPtr(const std::string& path) const
{
    return const_cast<cCurvePlotDataFile*>(this)->findDbSupportPtr(path);
}

cFileDbSupport& cCurvePlotDataFile::dbFile(unsigned index)
{
    if (index >= mDbSupports.size())
        throw cLoggedException("cCurvePlotDataFile::dbFile");
    return *std::next(mDbSupports.begin(), index);
}

const cFileDbSupport& cCurvePlotDataFile::dbFile(unsigned index) const
{
    return const_cast<cCurvePlotDataFile*>(this)->dbFile(index);
}

bool cCurvePlotDataFile::getDbSupportIndexFromName(const std::string& name, unsigned& index) const
{
    const std::string path = cQvFilePath(name).name();
    index = 0;
    for (const cFileDbSupport& file : mDbSupports) {
        if (file.mPath == path)
            return true;
        ++index;
    }
    return false;
}

bool cCurvePlotDataFile::getDbSupportIndexFromName(const std::string& name, db_type kind,
                                                   unsigned& index) const
{
    const std::string path = cQvFilePath(name).name();
    index = 0;
    for (const cFileDbSupport& file : mDbSupports) {
        if (file.mPath == path && file.mDbType == kind)
            return true;
        ++index;
    }
    return false;
}

void cCurvePlotDataFile::removeDbSupport(const std::string& path)
{
    const auto position =
        std::find_if(mDbSupports.begin(), mDbSupports.end(),
                     [&path](const cFileDbSupport& file) { return file.mPath == path; });
    if (position == mDbSupports.end())
        return;
    for (const cCurvePlotDataSection& section : mDataSections) {
        if (section.mDbSupport == &*position)
            return;
    }
    mDbSupports.erase(position);
}

bool cCurvePlotDataFile::checkIfFileHasAlreadyBeenOpened(const std::string& path) const
{
    for (const cCurvePlotDataSection& section : mDataSections) {
        if (section.fileName() == path)
            return true;
    }
    for (const cFileDbSupport& file : mDbSupports) {
        if (file.mPath == path)
            return true;
    }
    return false;
}

}  // namespace qv3
