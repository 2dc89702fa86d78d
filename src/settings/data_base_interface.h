// Settings database: serialized records under numbered ids in one SQLite file, listed
// with their entry types in a contents index stored in the same file.
#pragma once

#include "settings/data_base_contents.h"
#include "settings/data_base_serializer.h"
#include "settings/sqlite_data_base_interface.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace qv3
{

// Descriptive texts of a database; every one is empty.
class cDataBaseInfo
{
public:
    std::array<std::string, 12> texts;
};

// The database is itself the serializer and byte buffer through which its owner writes
// and reads records: clear(), record.serialize(db), db.putToDb(id, db, 1) and
// getDataBaseInterfaceContents().addEntry(id, type); or db.getDb(id, 1) and
// record.deserialize(db).
//
// A writable database keeps all its changes in one transaction that ends when the index
// is saved (putDataBaseInterfaceContents, close or the destructor): a record and the
// index entry that lists it reach the file together or not at all, and other writers
// wait meanwhile. New ids are above every id stored in the file.
//
// A stored index that cannot be read is never overwritten; such a database hands out no
// new ids (getNewPrimaryKey throws), so nothing is saved that the index could not list.
class cDataBaseInterface : public cSqliteDataBaseInterface, public cDataBaseSerializer
{
public:
    cDataBaseInterface();
    // Opens the file (see open); failures throw cSqliteDataBaseException.
    cDataBaseInterface(const std::string& path, sqliteDataBaseInterface::flagT flag);
    // Saves a changed index and commits, then closes; failures are logged, never thrown.
    ~cDataBaseInterface() override;

    // Closes an open file (as close()), opens the given one with a fresh index not yet
    // read, and answers whether it is writable. Failures throw.
    bool open(const std::string& path, sqliteDataBaseInterface::flagT flag);
    // Saves a changed index, commits and closes. Throws cSqliteDataBaseException when the
    // changes cannot be committed (they are then rolled back) or SQLite refuses to close.
    void close();

    // The index, read from the file when not loaded yet. A failed read is logged at
    // level 7 and tried again at the next call.
    cDataBaseContents& getDataBaseInterfaceContents();
    // Reads the stored index (record 4, else record 2) into `index`; false when the file
    // holds none (the index is then marked changed) or it cannot be read. Never throws.
    [[nodiscard]] bool readDbContents(cDataBaseContents& index);
    // Writes a changed index (record 4 when versioned, else 2) and commits the open
    // transaction. Failures are logged, never thrown.
    void putDataBaseInterfaceContents() override;
    // A new record id above the index's highest id and above every stored id.
    uint64_t getNewPrimaryKey() override;
    virtual void setMaxPrimaryKey(uint64_t id);

    // Reads the record into this object's buffer; throws "Failed to access database for
    // reading." when it is empty.
    void getDb(uint64_t id, int table);
    // Writes this object's buffer into an existing blob at `offset`.
    void putDbBuffer(uint64_t id, uint64_t offset, int table);
    // Creates a blob of `size` bytes under a new id with this object's buffer at its start.
    uint64_t putDbBuffer(uint64_t size, int table);
    // Deletes the record from "tmp_data", or else from "perm_data" together with its index
    // entry; false when neither holds it.
    [[nodiscard]] bool deleteDb(uint64_t id);
    // Merges what another process added to the file's versioned index since it was read.
    [[nodiscard]] bool updateContentsFromFile(bool removeMissing);
    // Forgets the index; it is read again at the next use and not written before that.
    void releaseDataBaseInterfaceContents();

    void dumpDataBaseXML(const std::string&) {}
    void updateDataBaseInterfaceInfo() {}
    void printDataBaseInterfaceInfo(std::ostream&) const {}
    cDataBaseInfo getDataBaseInterfaceInfo() const { return cDataBaseInfo(); }

    // Record ids of the index itself.
    static constexpr uint64_t contentsRecordId = 2;
    static constexpr uint64_t versionedContentsRecordId = 4;

protected:
    cDataBaseContents contents;
    bool contentsLoaded = false;

private:
    enum class contentsState
    {
        not_read,
        loaded,
        absent,
        unreadable
    };

    contentsState readStoredContents(cDataBaseContents& index);
    // Writes the index when it is changed and based on the file; false (logged at
    // level 7) when that failed.
    bool saveContents();
    // Saves the index and commits; on failure rolls everything back, logs and answers false.
    bool finishSession();
    void beginSession();

    contentsState state = contentsState::not_read;
    bool sessionOpen = false;
};

}  // namespace qv3
