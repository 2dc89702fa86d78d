// Dialog records: file-chooser presets and extensions, message box and annotation data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/dialogs/qv_annotation_dialog_data.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"
#include "gui/widgets/base_widget/dialogs/qv_message_box_dialog_data.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "support/scoped_environment.h"

namespace qv_dialog_records_test
{

namespace
{

using qv3::qvDialogBoxes::cAnnotationDialogData;
using qv3::qvDialogBoxes::cMessageBoxDialogData;
using qv3::qvDialogBoxes::cOpenMultipleFilesDialog;
using cFilters = std::vector<cOpenMultipleFilesDialog::cFilter>;

// Filter names are upper case; the patterns keep the argument's case.
TEST(OpenFilesDialog, BuildsFilters)
{
    cOpenMultipleFilesDialog dialog;
    dialog.addExtension("tif");
    dialog.addExtension("Csv");
    dialog.addAllFilesExtension();
    EXPECT_EQ(dialog.filters, (cFilters{{"TIF Files", {"*.tif"}},
                                        {"CSV Files", {"*.Csv"}},
                                        {"All Files", {"*.*", "*"}}}));
}

// The presets set flags, titles and folders and append to filters already there.
TEST(OpenFilesDialog, AppliesPresets)
{
    const struct
    {
        const char* what;
        void (cOpenMultipleFilesDialog::*preset)(const std::string&);
        bool openExisting;
        const char* title;
        cFilters filters;
    } cases[] = {
        {"csv export",
         &cOpenMultipleFilesDialog::initForCsvExport,
         false,
         "Save To CSV File",
         {{"CSV Files", {"*.csv"}}, {"TXT Files", {"*.txt"}}, {"All Files", {"*.*", "*"}}}},
        {"csv import",
         &cOpenMultipleFilesDialog::initForSingleCsvImport,
         true,
         "Open CSV File",
         {{"CSV Files", {"*.csv"}}, {"TXT Files", {"*.txt"}}, {"All Files", {"*.*", "*"}}}},
        {"xml export",
         &cOpenMultipleFilesDialog::initForXmlExport,
         false,
         "Save To XML File",
         {{"XML Files", {"*.xml"}}, {"All Files", {"*.*", "*"}}}},
        {"xml import",
         &cOpenMultipleFilesDialog::initForSingleXmlImport,
         true,
         "Open XML File",
         {{"XML Files", {"*.xml"}}, {"All Files", {"*.*", "*"}}}},
    };
    for (const auto& c : cases) {
        cOpenMultipleFilesDialog dialog;
        dialog.flagDirectory = true;
        dialog.addExtension("old");
        (dialog.*c.preset)("/data");
        EXPECT_EQ(dialog.flagOpenExisting, c.openExisting) << c.what;
        EXPECT_FALSE(dialog.flagMultiple) << c.what;
        EXPECT_FALSE(dialog.flagDirectory) << c.what;
        EXPECT_EQ(dialog.title, c.title) << c.what;
        EXPECT_EQ(dialog.folder, "/data") << c.what;
        cFilters expected{{"OLD Files", {"*.old"}}};
        expected.insert(expected.end(), c.filters.begin(), c.filters.end());
        EXPECT_EQ(dialog.filters, expected) << c.what;
    }
}

// Image export keeps title and folder and replaces the filters by two.
TEST(OpenFilesDialog, PresetsImageExport)
{
    const struct
    {
        int type;
        cFilters filters;
    } cases[] = {
        {0, {{"All Files", {"*.*", "*"}}, {"PNG Files", {"*.png"}}}},
        {2, {{"All Files", {"*.*", "*"}}, {"JPEG Files", {"*.jpg", "*.jpeg"}}}},
        {4, {{"All Files", {"*.*", "*"}}, {"TIFF Files", {"*.tif", "*.tiff"}}}},
        {5, {{"All Files", {"*.*", "*"}}, {"SVG Files", {"*.svg"}}}},
        {6, {{"All Files", {"*.*", "*"}}}},
    };
    for (const auto& c : cases) {
        cOpenMultipleFilesDialog dialog;
        dialog.title = "Export";
        dialog.addExtension("csv");
        dialog.initForImageExport(c.type);
        EXPECT_EQ(dialog.filters, c.filters) << c.type;
        EXPECT_EQ(dialog.title, "Export");
        EXPECT_FALSE(dialog.flagOpenExisting);
        EXPECT_FALSE(dialog.flagMultiple);
    }

    cOpenMultipleFilesDialog directory;
    directory.fileName = "x";
    directory.addExtension("csv");
    directory.initForNonexistingDirectory("/tmp");
    EXPECT_TRUE(directory.flagDirectory);
    EXPECT_FALSE(directory.flagOpenExisting);
    EXPECT_TRUE(directory.filters.empty());
    EXPECT_EQ(directory.title, "Open Directory");
    EXPECT_EQ(directory.fileName, "");
}

// The selected extension is appended only to names without an extension of their own.
TEST(OpenFilesDialog, AppendsTheSelectedExtension)
{
    const struct
    {
        const char* selected;
        const char* stored;
        const char* picked;
        const char* result;
    } cases[] = {
        {".CSV", ".csv", "/tmp/data", "/tmp/data.csv"},
        {".CSV", ".csv", "/tmp/data.txt", "/tmp/data.txt"},
        {"*.Png", ".png", "/tmp.d/image", "/tmp.d/image.png"},
        {"archive.tar.GZ", ".gz", "out", "out.gz"},
        {"", "", "/tmp/data", "/tmp/data"},
    };
    for (const auto& c : cases) {
        cOpenMultipleFilesDialog dialog;
        dialog.setSelectedExtension(c.selected);
        EXPECT_EQ(dialog.getSelectedExtension(), c.stored) << c.selected;
        dialog.fileNames = {c.picked};
        EXPECT_EQ(dialog.getFileNameWithExtension(0), c.result) << c.selected;
        EXPECT_EQ(dialog.getFileNameWithExtension(1), "") << c.selected;
    }
}

// Message boxes start as a question with OK and Cancel and no answer.
TEST(MessageBoxDialog, StartsAsUnansweredQuestion)
{
    const cMessageBoxDialogData data;
    EXPECT_EQ(data.result, -1);
    EXPECT_TRUE(data.flagWithOk);
    EXPECT_TRUE(data.flagQuestion);
    EXPECT_EQ(data.kind, 0);
}

// Labels come from slots 0 to 3 when present; setters grow the texts to four slots.
TEST(AnnotationDialog, ReadsAndWritesLabelSlots)
{
    cAnnotationDialogData data;
    data.texts = {"Window", "Edit", "Check"};
    EXPECT_EQ(data.getCheckBoxLabel(), "Check");
    EXPECT_EQ(data.getOrgText(), "");
    data.texts.pop_back();
    EXPECT_EQ(data.getCheckBoxLabel(), "");

    data.setOrgText("text");
    ASSERT_EQ(data.texts.size(), 4u);
    EXPECT_EQ(data.getWinLabel(), "Window");
    EXPECT_EQ(data.getOrgText(), "text");
    data.texts.insert(data.texts.end(), {"Name", "insert"});
    data.setWinLabel("W2");
    EXPECT_EQ(data.texts.size(), 6u);
    EXPECT_EQ(data.getWinLabel(), "W2");

    data.checkBoxState = 3;
    data.flagAccepted = data.flagCheckBoxResult = true;
    data.choice.choices = {"a"};
    data.choice.selectedIndex = 1;
    data.choice.text = "t";
    data.clear();
    EXPECT_TRUE(data.texts.empty());
    EXPECT_EQ(data.checkBoxState, 0);
    EXPECT_FALSE(data.flagAccepted || data.flagCheckBoxResult);
    EXPECT_TRUE(data.choice.choices.empty());
    EXPECT_EQ(data.choice.selectedIndex, 0);
    EXPECT_EQ(data.choice.text, "");
}

// A file-name field starts the chooser at its file's folder, else at home or the fallback.
TEST(OpenFilesDialog, PreparesFileNameFieldChoosers)
{
    const qvtest::cScopedEnvironment home("HOME", "/home/tester");
    const struct
    {
        const char* current;
        bool openExisting, directory;
        const char* fallback;
        const char* title;
        const char* folder;
    } cases[] = {
        {"", true, false, "", "Open File", "/home/tester"},
        {"", false, true, "", "Create Directory", "/home/tester"},
        {"/a/b/c.txt", true, false, "/x", "Open File", "/a/b"},
        {"/a/b/c.txt", false, false, "", "Save File", "/a/b"},
        {"/a/b", true, true, "", "Open Directory", "/a/b"},
        {"", true, false, "/srv/data", "Open File", "/srv/data"},
    };
    for (const auto& c : cases) {
        cOpenMultipleFilesDialog record;
        cQvButtonCommonFunctions::createOpenMultipleFilesDialogData(
            record, c.current, c.openExisting, c.directory, c.fallback);
        EXPECT_EQ(record.title, c.title) << c.current;
        EXPECT_EQ(record.folder, c.folder) << c.current;
        EXPECT_EQ(record.flagOpenExisting, c.openExisting);
        EXPECT_EQ(record.flagDirectory, c.directory);
        EXPECT_FALSE(record.flagMultiple);
        EXPECT_TRUE(record.fileName.empty() && record.filters.empty());
    }
}

}  // namespace

}  // namespace qv_dialog_records_test
