// Settings database: records and their contents index in one SQLite file, saved together
// in one transaction per session.
#include "settings/data_base_interface.h"

#include "base/core/logged_exception.h"

#include <algorithm>
#include <exception>

namespace qv3
{

using sqliteDataBaseInterface::permTableName;
using sqliteDataBaseInterface::tmpTableName;


cDataBaseInterface::cDataBaseInterface() = default;

cDataBaseInterface::cDataBaseInterface(const std::string& pathText,
                                       sqliteDataBaseInterface::flagT flag)
{
    open(pathText, flag);
}

cDataBaseInterface::~cDataBaseInterface()
{
    try {
        if (isOpen())
            finishSession();
    } catch (...) {
        // Only an allocation failure gets here; the open transaction is rolled back below.
    }
    closeQuietly();
}

bool cDataBaseInterface::open(const std::string& pathText, sqliteDataBaseInterface::flagT flag)
{
    close();
    // The index of another file must never be written into this one.
    contents = cDataBaseContents();
    contentsLoaded = false;
    state = contentsState::not_read;
    cSqliteDataBaseInterface::open(pathText, flag);
    if (isWritable()) {
        try {
            beginSession();
        } catch (...) {
            closeQuietly();
            throw;
        }
    }
    return isWritable();
}

void cDataBaseInterface::close()
{
    if (!isOpen())
        return;
    const bool saved = finishSession();
    cSqliteDataBaseInterface::close();
    if (!saved)
        fail("Failed to save changes to the database.");
}

void cDataBaseInterface::beginSession()
{
    beginWriteTransaction();
    sessionOpen = checkTransactionOpen();
}

bool cDataBaseInterface::finishSession()
{
    bool saved = true;
    if (sessionOpen && !checkTransactionOpen()) {
        // SQLite rolled the transaction back after an error: writing the index now would
        // list records that are not there.
        lastErrorMessage = "the changes were rolled back after an error";
        saved = false;
    } else {
        saved = saveContents();
    }
    if (saved && sessionOpen) {
        try {
            commitWriteTransaction();
        } catch (const cSqliteDataBaseException&) {
            saved = false;
        }
    }
    sessionOpen = false;
    if (!saved) {
        rollbackWriteTransaction();
        errorMsg("Failed to save changes to the database: " + getLastErrorMessage());
    }
    return saved;
}

cDataBaseInterface::contentsState cDataBaseInterface::readStoredContents(cDataBaseContents& index)
{
    if (!isOpen()) {
        noclMsg("Failed to load db contents.");
        return contentsState::not_read;
    }
    const bool wasVersioned = index.versioned;
    try {
        uint64_t recordId = 0;
        if (checkBlobExistsStrict(versionedContentsRecordId, permTableName))
            recordId = versionedContentsRecordId;
        else if (checkBlobExistsStrict(contentsRecordId, permTableName))
            recordId = contentsRecordId;
        else {
            index.changed = true;
            return contentsState::absent;
        }
        // A reader of its own: the owner may hold a record in this object's buffer.
        cDataBaseSerializer reader;
        getFromDb(recordId, reader, permTableName);
        cDataBaseContents read;
        read.versioned = recordId == versionedContentsRecordId;
        read.deserialize(reader);
        read.changed = false;
        if (wasVersioned && !read.versioned) {
            read.versioned = true;
            read.convertToVersionized();
        }
        index = std::move(read);
        return contentsState::loaded;
    } catch (const std::exception&) {
        noclMsg("Failed to load db contents.");
        return contentsState::unreadable;
    }
}

bool cDataBaseInterface::readDbContents(cDataBaseContents& index)
{
    const contentsState read = readStoredContents(index);
    if (&index == &contents) {
        state = read;
        contentsLoaded = read == contentsState::loaded;
    }
    return read == contentsState::loaded;
}

cDataBaseContents& cDataBaseInterface::getDataBaseInterfaceContents()
{
    // A failed read is logged; the next call tries again.
    if (!contentsLoaded)
        static_cast<void>(readDbContents(contents));
    return contents;
}

bool cDataBaseInterface::saveContents()
{
    if (!isWritable() || !contents.changed)
        return true;
    if (state == contentsState::unreadable) {
        // Never replace a stored index that could not be read.
        noclMsg("Failed to save db contents.");
        return true;
    }
    if (state != contentsState::loaded && state != contentsState::absent)
        return true;
    try {
        cDataBaseSerializer writer;
        contents.serialize(writer);
        putToDb(contents.versioned ? versionedContentsRecordId : contentsRecordId, writer,
                permTableName);
        return true;
    } catch (const std::exception&) {
        noclMsg("Failed to save db contents.");
        return false;
    }
}

void cDataBaseInterface::putDataBaseInterfaceContents()
{
    if (!isWritable())
        return;
    finishSession();
    try {
        beginSession();
    } catch (const cSqliteDataBaseException&) {
        errorMsg("Failed to start a transaction on the database: " + getLastErrorMessage());
    }
}

uint64_t cDataBaseInterface::getNewPrimaryKey()
{
    getDataBaseInterfaceContents();
    if (state == contentsState::unreadable)
        fail("The contents index of the database cannot be read.");
    uint64_t largest = std::max<uint64_t>(contents.maxPrimaryKey, 99);
    if (isOpen())
        largest = std::max(
            {largest, getLargestStoredId(permTableName), getLargestStoredId(tmpTableName)});
    contents.maxPrimaryKey = largest + 1;
    contents.changed = true;
    return contents.maxPrimaryKey;
}

void cDataBaseInterface::setMaxPrimaryKey(uint64_t id)
{
    getDataBaseInterfaceContents();
    contents.maxPrimaryKey = id;
}

void cDataBaseInterface::getDb(uint64_t id, int table)
{
    getFromDb(id, *this, table);
    if (getSize() == 0)
        fail("Failed to access database for reading.");
}

void cDataBaseInterface::putDbBuffer(uint64_t id, uint64_t offset, int table)
{
    appendToBlob(id, offset, *this, table);
}

uint64_t cDataBaseInterface::putDbBuffer(uint64_t size, int table)
{
    return createNewBlob(size, *this, table);
}

bool cDataBaseInterface::deleteDb(uint64_t id)
{
    if (del(id, tmpTableName))
        return true;
    if (!del(id, permTableName))
        return false;
    getDataBaseInterfaceContents();
    // A record the index does not list has no entry to remove.
    static_cast<void>(contents.removeEntry(id));
    return true;
}

bool cDataBaseInterface::updateContentsFromFile(bool removeMissing)
{
    cDataBaseContents fileContents;
    if (readStoredContents(fileContents) != contentsState::loaded)
        return false;
    if (fileContents.contentsVersion <= contents.contentsVersion)
        return false;
    return contents.mergeNewVersion(fileContents, removeMissing);
}

void cDataBaseInterface::releaseDataBaseInterfaceContents()
{
    contentsLoaded = false;
    state = contentsState::not_read;
    contents.clear();
}

}  // namespace qv3
