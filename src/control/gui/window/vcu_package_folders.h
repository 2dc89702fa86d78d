// vcuPackageFolders: copying the package folders (examples, platform, documentation) into
// a folder the user chose, file by file: links skipped, an existing file replaced only
// when the caller agrees, failures counted; control application window.
#pragma once

#include <functional>
#include <string>

namespace vcuPackageFolders
{

// What one tree copy did.
struct cCopyReport
{
    unsigned copied = 0;
    unsigned failed = 0;   // files or folders that could not be made
    unsigned skipped = 0;  // links, and existing files the caller kept
};

// Asked for every file that already exists at the destination; true replaces it.
using replaceQuestion = std::function<bool(const std::string& destinationFile)>;

// The real paths (links resolved) of both exist and `path` is `folder` or lies below it.
bool checkIsInside(const std::string& path, const std::string& folder);

// Copies the folder `source` into `destinationFolder` as a folder of the same name (made
// when missing). Every file goes through cQvFilePath::copyFile, which replaces a file
// only once all of it was written; symbolic links are skipped, never followed.
cCopyReport copyTree(const std::string& source, const std::string& destinationFolder,
                     const replaceQuestion& replace);

}  // namespace vcuPackageFolders
