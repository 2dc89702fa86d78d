// The recorder of executed commands into generated command files.
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_file_generation.h"

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command.h"

namespace zovuDiridadaCommandFileGeneration
{

namespace
{

// One line of a command file for the text: unchanged when it is one line; a comment over
// several lines joined into one; any other text spanning lines replaced by a comment naming
// its first word, since the file is replayed line by line.
std::string recordableLine(const std::string& text)
{
    if (text.find_first_of("\r\n") == std::string::npos)
        return text;
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && text[start] == '#') {
        std::string joined = text;
        for (char& c : joined)
            if (c == '\r' || c == '\n')
                c = ' ';
        return joined;
    }
    const std::size_t end =
        start == std::string::npos ? start : text.find_first_of(" \t\r\n", start);
    const std::string word =
        start == std::string::npos ? std::string() : text.substr(start, end - start);
    return "# " + word + ": not recorded, its text spans several lines";
}

std::string writeFailureMessage(const std::string& name)
{
    return "Failed to write to the command file \"" + name + "\"; its further lines are lost.";
}

}  // namespace

cCommandFile::cCommandFile(const std::string& name)
    : mFileName(name), mStream(name, std::ios::out | std::ios::trunc)
{
    if (mStream.is_open())
        static_cast<void>(print(headerLine));  // the recorder checks good()
}

bool cCommandFile::print(const std::string& text)
{
    mStream << text << '\n';
    mStream.flush();
    return mStream.good();
}

cExecutionScope::cExecutionScope(wxZovuDiridadaCommandFileGeneration& recorder,
                                 const wxZovuDiridadaCommand& command)
    : mRecorder(recorder)
{
    if (command.action.commandId != zovuDiridadaAction::act_execute_command_file)
        mRecorder.printCommand(command);
    mRecorder.setEcho(false);
}

}  // namespace zovuDiridadaCommandFileGeneration

using zovuDiridadaCommandFileGeneration::cCommandFile;

bool wxZovuDiridadaCommandFileGeneration::openExportCommandFile(const std::string& name,
                                                                qv3::cQvLogger& messages)
{
    std::string failure;
    bool opened = false;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        for (const cCommandFile& file : mFiles)
            if (file.fileName() == name)
                return file.checkFileIsOpen();
        if (mFiles.size() >= zovuDiridadaCommandFileGeneration::maximumNumberOfFiles) {
            failure = "Not more than 10 command files can be generated at the same time.";
        } else {
            cCommandFile& file = mFiles.emplace_back(name);
            opened = file.checkFileIsOpen();
            if (!opened) {
                failure = "Failed to open file \"" + name + "\".";
                mFiles.pop_back();
            } else if (!file.good()) {
                file.flagWriteFailureReported = true;
                failure = zovuDiridadaCommandFileGeneration::writeFailureMessage(name);
            }
        }
    }
    if (!failure.empty()) {
        const std::lock_guard<std::mutex> lock(mReportMutex);
        messages.errorMsg(failure);
    }
    return opened;
}

bool wxZovuDiridadaCommandFileGeneration::closeExportCommandFile(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    for (auto it = mFiles.begin(); it != mFiles.end(); ++it) {
        if (it->fileName() == name) {
            mFiles.erase(it);
            return true;
        }
    }
    return false;
}

void wxZovuDiridadaCommandFileGeneration::printCommand(const wxZovuDiridadaCommand& command)
{
    printLine(command.commandText);
}

void wxZovuDiridadaCommandFileGeneration::printCommand(const std::string& text)
{
    printLine(text);
}

void wxZovuDiridadaCommandFileGeneration::printUserCommand(const std::string& text)
{
    printLine(text);
}

void wxZovuDiridadaCommandFileGeneration::printLine(const std::string& text)
{
    std::vector<std::string> failures;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (!mEcho || mFiles.empty())
            return;
        const std::string line = zovuDiridadaCommandFileGeneration::recordableLine(text);
        for (cCommandFile& file : mFiles) {
            if (!file.print(line) && !file.flagWriteFailureReported) {
                file.flagWriteFailureReported = true;
                failures.push_back(
                    zovuDiridadaCommandFileGeneration::writeFailureMessage(file.fileName()));
            }
        }
    }
    if (!failures.empty()) {
        const std::lock_guard<std::mutex> lock(mReportMutex);
        for (const std::string& failure : failures)
            logger.errorMsg(failure);
    }
}

void wxZovuDiridadaCommandFileGeneration::setEcho(bool on)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mEcho = on;
}

bool wxZovuDiridadaCommandFileGeneration::checkEcho() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mEcho;
}

std::vector<std::string> wxZovuDiridadaCommandFileGeneration::getFileNames() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> names;
    for (const cCommandFile& file : mFiles)
        names.push_back(file.fileName());
    return names;
}
