// Record of a file-chooser question and its answer: open one or several files, save a
// file, open or create a directory. Widget toolkit core.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv3::qvDialogBoxes
{

// Image kinds offered by initForImageExport.
enum image_file_type : int
{
    image_png = 0,
    image_gif = 1,
    image_jpeg = 2,
    image_bmp = 3,
    image_tiff = 4,
    image_svg = 5
};
const char* getImageFileTypeAsString(int type);

// Owned by the caller, filled, handed to the chooser and read back.
class cOpenMultipleFilesDialog
{
public:
    using cFilter = std::pair<std::string, std::vector<std::string>>;  // name, glob patterns

    // "csv" gives ("CSV Files", ["*.csv"]).
    void addExtension(const std::string& extension);
    void addAllFilesExtension();
    void initForCsvExport(const std::string& startFolder);
    void initForSingleCsvImport(const std::string& startFolder);
    void initForXmlExport(const std::string& startFolder);
    void initForSingleXmlImport(const std::string& startFolder);
    // Replaces the filters by "All Files" and the filter of the image type.
    void initForImageExport(int type);
    void initForNonexistingDirectory(const std::string& startFolder);

    // Kept lower case, from its last "." on (unless that "." is the first character).
    void setSelectedExtension(const std::string& text);
    std::string getSelectedExtension() const;
    // Picked name i with the selected extension appended when its last path component
    // has none; empty when there is no such name.
    std::string getFileNameWithExtension(size_t i) const;

    bool flagOpenExisting = true;
    bool flagMultiple = true;
    bool flagDirectory = false;
    std::string title;
    std::string folder;
    std::string fileName;  // proposed or preselected; an absolute path overrides the folder
    std::vector<cFilter> filters;
    std::vector<std::string> fileNames;  // result: the picked paths in the chooser's order

private:
    std::string selectedExtension;
};

}  // namespace qv3::qvDialogBoxes
