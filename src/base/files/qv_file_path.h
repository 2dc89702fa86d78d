// cQvFilePath: a file-system path held as components plus an absolute flag, parsed
// from text a person typed or a setting holds; file queries and operations (base library).
#pragma once

#include <list>
#include <set>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"

namespace qv3
{

// Path text is a byte string in the POSIX form. Parsing (setPath and the text
// constructors) trims the text, expands a leading '~' and environment variables,
// takes '/', '\' and '^' as separators and removes "." and ".." components. Names read
// from the file system are never parsed: they are appended with operator/= as one
// component each. Every file-system failure is reported by the result alone.
class cQvFilePath
{
public:
    cQvFilePath() = default;
    cQvFilePath(const std::string& text);
    // A null pointer gives the empty path.
    cQvFilePath(const char* text);
    cQvFilePath(const char* text, int length);
    cQvFilePath(const std::wstring& text);
    cQvFilePath(const std::string& directory, const std::string& fileName);
    // A null `fileName` gives setPath(directory).
    cQvFilePath(const std::string& directory, const char* fileName);

    // ---- setting and editing -------------------------------------------------------
    // Parses the text; never throws (a failure is logged at level 7 and the path keeps
    // what was built before it).
    void setPath(const std::string& text);
    void setPath(const std::wstring& text);
    // An empty name gives the empty path; a name beginning with '/' is appended to the
    // directory text directly, any other with a '/' between.
    void setPath(const std::string& directory, const std::string& fileName);
    void setToCurrentPath();
    void setFromCurrentPath(const std::string& fileName);
    // A relative path is put below the working directory; an absolute one stays.
    void convertToAbsolutePath();
    void clear();
    // Appends the text unchanged as one component (no trimming, splitting or expansion).
    cQvFilePath& operator/=(const std::string& component);
    cQvFilePath& operator/=(const std::wstring& component);
    void directoryUp();
    void removeFileName();
    // Cuts the last component before its last '.', then appends the extension (with a
    // '.' in front when it has none).
    void changeExtension(std::string extension);
    void removeExtension();

    // ---- reading the path (no file-system access) -----------------------------------
    // The components joined by '/', with a leading '/' when absolute; kept until the
    // path changes.
    const std::string& name() const;
    const std::string& getNameWithLinuxSeparator() const { return name(); }
    const std::string& combinePath() const { return name(); }
    std::string combinePathImpl(const std::string& separator) const;
    std::string fileName() const;
    // From the last '.' of the last component, the '.' included; empty without one.
    std::string extension() const;
    std::string extensionLowerCase() const;
    std::string fileNameWithoutExtension() const;
    cQvFilePath getParentPath() const;
    cQvFilePath getCurrentPath() const;
    bool isAbsolutePath() const { return m_absolute; }
    bool isDrive() const { return false; }
    const std::vector<std::string>& getComponents() const { return m_components; }
    static bool checkIsAbsoluteFilePath(const std::string& text);
    static bool checkIsAbsoluteFileName(const std::string& text);

    // ---- environment and standard directories ---------------------------------------
    // The variable's value, or the empty text when it is not set (level-7 message).
    std::string evaluateEnv(const std::string& variable) const;
    std::string getHomeFolder() const;
    static std::string getHomeFolderStatic();
    std::string getTmpFolder() const { return getTmpFolderStatic(); }
    static std::string getTmpFolderStatic();
    // The working directory; the empty text when it cannot be read.
    static std::string getCurrentPathName();

    // ---- queries on the path (stat follows links, lstat does not) ------------------
    bool exists() const;
    bool isFile() const;
    bool isDirectory() const;
    bool isSymLink() const;
    // True when the entry exists and the owner's write bit is clear.
    bool checkIsReadOnly() const;
    // Bytes; 0 when the entry cannot be examined.
    unsigned long long getFileSize() const;
    // Modification time in seconds since 1970-01-01 00:00 UTC; 0 when unknown.
    long long lastWriteTime() const;

    // ---- queries on a text ------------------------------------------------------------
    static bool existsImpl(const std::string& text);
    static bool isDirectoryImpl(const std::string& text);
    static bool isSymLink(const std::string& text);
    // User or group name of the owner; the empty text when unknown.
    static std::string getFileOwner(const std::string& text);
    static std::string getFileGroup(const std::string& text);
    // Creates the directory (mode 0777 under the creation mask) when nothing exists
    // there; true when a directory is there afterwards.
    [[nodiscard]] static bool createDirectory(const std::string& text);

    // ---- simple file operations ---------------------------------------------------------
    // Creates every missing directory of the path; false when one cannot be created or
    // a prefix is not a directory (directories created before stay).
    [[nodiscard]] bool createDirectories() const;
    [[nodiscard]] bool deleteFile() const;
    [[nodiscard]] bool loadFromFile(cQvString& text) const;

    // ---- steps of parsing ------------------------------------------------------------------
    // Expands a leading '~' and "$NAME/", "$NAME\" and "${NAME}" references in place and
    // turns every '^' of the typed text into '/'; inserted values are taken as they are.
    // An unresolved reference stays and is logged (level 3).
    void evaluateSystemVariables(cQvString& text) const;
    void splitPath(const cQvString& text);
    void pushToPath(const std::string& component);
    // Text-only normalisation at '/' without a path object.
    static void splitPath(std::string text, std::vector<std::string>& components, bool& absolute,
                          bool& trailingSeparator);
    static void simplifyPath(std::string& text);

    // ---- operations on trees and on what the file system holds --------------------------
    // Copies through a temporary file beside the destination that replaces it only when
    // every byte was written, so a failed copy leaves an existing destination intact.
    // Copying a file onto itself (same device and inode) changes nothing and gives true.
    [[nodiscard]] static bool copyFile(const std::string& source, const std::string& destination);
    // Creates a new, empty file beside `target` (same folder, so a rename can replace the
    // target) under a name nobody uses, open for writing; its descriptor, -1 on failure.
    // The caller closes it and renames or removes the file named in `temporary`.
    [[nodiscard]] static int createTemporaryBeside(const std::string& target,
                                                   std::string& temporary);
    [[nodiscard]] bool copyToFile(std::string& destination) const;
    // Copies a file or a whole tree into this directory, creating it when missing. True
    // when at least one file was copied.
    [[nodiscard]] bool copyToDirectory(const std::string& source) const;
    // Deletes the tree; symbolic links are removed, never followed. False on the first
    // failure (what was removed stays removed) and when a hidden entry remains.
    [[nodiscard]] bool deleteDirectory() const;
    // Names of the sub-directories and files (hidden names skipped), sorted.
    void createFileLists(std::set<std::string>& directories, std::set<std::string>& files) const;
    int countNumberOfFilesInDirectory() const;
    // The first free name of the form base_N.ext from N = 1 (or from `counter`).
    std::string makeSureFileNameIsUnique();
    std::string makeSureFileNameIsUnique(unsigned int& counter);
    // The first entry of the parent directory whose full name matches the wildcard
    // pattern that this path's name is; false when none does.
    bool resolveWildcardCharacters();
    bool resolveSymbolicLinks();
    static bool resolveSymbolicLink(std::string& path, const std::string& directory);
    static std::string getEquivalentSymLink(const std::string& link);
    // Mount points of block devices listed in "/etc/mtab".
    static void getDriveNames(std::vector<std::string>& names);
    static void getDriveNamesFromFile(const std::string& mountTable,
                                      std::vector<std::string>& names);
    // Existing files named one per line by a pasted or dropped text ("file://" and
    // percent escapes understood); true when at least one was found.
    static bool parseStringDefiningFileNames(const std::string& text,
                                             std::list<std::string>& files);

    cQvLogger& getLogger() { return m_logger; }

private:
    // The components of a text taken from the file system (a link target): split at '/'
    // only, "." and ".." applied, nothing expanded.
    void setPathFromSystemText(const std::string& text);
    void changed() { m_name.clear(); }

    cQvLogger m_logger;
    std::vector<std::string> m_components;
    mutable std::string m_name;  // joined text; empty when not yet computed
    bool m_absolute = false;
};

}  // namespace qv3
