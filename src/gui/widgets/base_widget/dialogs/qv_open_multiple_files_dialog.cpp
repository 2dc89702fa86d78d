// File-chooser record: filters, presets and the picked names.
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"

#include "base/text/qv_string.h"

namespace qv3::qvDialogBoxes
{

const char* getImageFileTypeAsString(int type)
{
    switch (type) {
    case image_png:
        return "PNG";
    case image_gif:
        return "GIF";
    case image_jpeg:
        return "JPEG";
    case image_bmp:
        return "BMP";
    case image_tiff:
        return "TIFF";
    case image_svg:
        return "SVG";
    default:
        return "";
    }
}

namespace
{

std::string normaliseExtension(const std::string& text)
{
    std::string extension = qvString::to_lower_copy(text);
    const size_t dot = extension.rfind('.');
    if (dot != std::string::npos && dot != 0)
        extension.erase(0, dot);
    return extension;
}

}  // namespace

void cOpenMultipleFilesDialog::addExtension(const std::string& extension)
{
    cQvString name(extension);
    name.upperCase();
    filters.push_back({name + " Files", {"*." + extension}});
}

void cOpenMultipleFilesDialog::addAllFilesExtension()
{
    filters.push_back({"All Files", {"*.*", "*"}});
}

void cOpenMultipleFilesDialog::initForCsvExport(const std::string& startFolder)
{
    flagOpenExisting = flagMultiple = flagDirectory = false;
    title = "Save To CSV File";
    folder = startFolder;
    addExtension("csv");
    addExtension("txt");
    addAllFilesExtension();
}

void cOpenMultipleFilesDialog::initForSingleCsvImport(const std::string& startFolder)
{
    initForCsvExport(startFolder);
    flagOpenExisting = true;
    title = "Open CSV File";
}

void cOpenMultipleFilesDialog::initForXmlExport(const std::string& startFolder)
{
    flagOpenExisting = flagMultiple = flagDirectory = false;
    title = "Save To XML File";
    folder = startFolder;
    addExtension("xml");
    addAllFilesExtension();
}

void cOpenMultipleFilesDialog::initForSingleXmlImport(const std::string& startFolder)
{
    initForXmlExport(startFolder);
    flagOpenExisting = true;
    title = "Open XML File";
}

void cOpenMultipleFilesDialog::initForImageExport(int type)
{
    flagOpenExisting = flagMultiple = false;
    filters.clear();
    addAllFilesExtension();
    switch (type) {
    case image_png:
        filters.push_back({"PNG Files", {"*.png"}});
        break;
    case image_gif:
        filters.push_back({"GIF Files", {"*.gif"}});
        break;
    case image_jpeg:
        filters.push_back({"JPEG Files", {"*.jpg", "*.jpeg"}});
        break;
    case image_bmp:
        filters.push_back({"BMP Files", {"*.bmp"}});
        break;
    case image_tiff:
        filters.push_back({"TIFF Files", {"*.tif", "*.tiff"}});
        break;
    case image_svg:
        filters.push_back({"SVG Files", {"*.svg"}});
        break;
    default:
        break;
    }
}

void cOpenMultipleFilesDialog::initForNonexistingDirectory(const std::string& startFolder)
{
    flagOpenExisting = flagMultiple = false;
    flagDirectory = true;
    filters.clear();
    title = "Open Directory";
    folder = startFolder;
    fileName.clear();
}

void cOpenMultipleFilesDialog::setSelectedExtension(const std::string& text)
{
    selectedExtension = normaliseExtension(text);
}

std::string cOpenMultipleFilesDialog::getSelectedExtension() const
{
    return normaliseExtension(selectedExtension);
}

std::string cOpenMultipleFilesDialog::getFileNameWithExtension(size_t i) const
{
    if (i >= fileNames.size())
        return std::string();
    const std::string& name = fileNames[i];
    const size_t slash = name.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const bool hasExtension = name.find('.', start) != std::string::npos;
    const std::string extension = getSelectedExtension();
    if (extension.empty() || hasExtension)
        return name;
    return name + extension;
}

}  // namespace qv3::qvDialogBoxes
