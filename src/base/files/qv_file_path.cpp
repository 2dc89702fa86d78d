// cQvFilePath: parsing, joining, environment look-ups and single-file queries; also
// cQvString::loadFromFile, which rests on the file queries.
#include "base/files/qv_file_path.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>

#include "base/files/environment.h"
#include "base/text/qv_wide_string.h"

namespace qv3
{

// ------------------------------------------------------------------ construction

cQvFilePath::cQvFilePath(const std::string& text)
{
    setPath(text);
}

cQvFilePath::cQvFilePath(const char* text)
{
    if (text != nullptr)
        setPath(std::string(text));
}

cQvFilePath::cQvFilePath(const char* text, int length)
{
    if (text != nullptr && length > 0)
        setPath(std::string(text, static_cast<std::size_t>(length)));
}

cQvFilePath::cQvFilePath(const std::wstring& text)
{
    setPath(text);
}

cQvFilePath::cQvFilePath(const std::string& directory, const std::string& fileName)
{
    setPath(directory, fileName);
}

cQvFilePath::cQvFilePath(const std::string& directory, const char* fileName)
{
    if (fileName == nullptr) {
        setPath(directory);
    } else {
        setPath(directory, std::string(fileName));
    }
}

// ------------------------------------------------------------- setting and editing

void cQvFilePath::setPath(const std::string& text)
{
    // A copy first: `text` may be this path's own cached name.
    cQvString work(text);
    work.trim();
    m_components.clear();
    m_absolute = false;
    changed();
    try {
        evaluateSystemVariables(work);
        if (!work.empty()) {
            m_absolute = work[0] == '/';
            splitPath(work);
        }
    } catch (const std::exception& e) {
        m_logger.noclMsg(std::string("cQvFilePath caught exception : ") + e.what());
    }
}

void cQvFilePath::setPath(const std::wstring& text)
{
    setPath(qvString::to_std_string(text));
}

void cQvFilePath::setPath(const std::string& directory, const std::string& fileName)
{
    if (fileName.empty()) {
        setPath(fileName);
    } else if (fileName[0] == '/') {
        setPath(directory + fileName);
    } else if (directory.empty()) {
        setPath(fileName);
    } else {
        setPath(directory + "/" + fileName);
    }
}

// The working directory comes from the system: it is split at '/' only, so '^', '\'
// or '$' in a folder name stay part of that name. Only the typed file name is parsed.
void cQvFilePath::setToCurrentPath()
{
    setPathFromSystemText(getCurrentPathName());
}

void cQvFilePath::setFromCurrentPath(const std::string& fileName)
{
    if (fileName.empty()) {
        setPath(fileName);
        return;
    }
    cQvFilePath typed;
    typed.setPath(fileName);
    if (typed.m_absolute) {
        m_components = typed.m_components;
        m_absolute = true;
        changed();
        return;
    }
    setToCurrentPath();
    for (const std::string& component : typed.m_components)
        pushToPath(component);
}

void cQvFilePath::convertToAbsolutePath()
{
    if (m_absolute)
        return;
    const std::string relative = name();
    setFromCurrentPath(relative);
}

void cQvFilePath::clear()
{
    m_components.clear();
    m_absolute = false;
    changed();
}

cQvFilePath& cQvFilePath::operator/=(const std::string& component)
{
    m_components.push_back(component);
    changed();
    return *this;
}

cQvFilePath& cQvFilePath::operator/=(const std::wstring& component)
{
    return *this /= qvString::to_std_string(component);
}

void cQvFilePath::directoryUp()
{
    if (!m_components.empty()) {
        m_components.pop_back();
        changed();
    }
}

void cQvFilePath::removeFileName()
{
    directoryUp();
}

void cQvFilePath::changeExtension(std::string extension)
{
    if (m_components.empty())
        return;
    std::string& last = m_components.back();
    const std::size_t dot = last.rfind('.');
    if (dot != std::string::npos)
        last.erase(dot);
    if (!extension.empty() && extension[0] != '.')
        last += '.';
    last += extension;
    changed();
}

void cQvFilePath::removeExtension()
{
    changeExtension(std::string());
}

void cQvFilePath::setPathFromSystemText(const std::string& text)
{
    m_components.clear();
    m_absolute = !text.empty() && text[0] == '/';
    changed();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        pushToPath(text.substr(start, end - start));
        start = end + 1;
    }
}

// ---------------------------------------------------------------- reading the path

const std::string& cQvFilePath::name() const
{
    if (m_name.empty())
        m_name = combinePathImpl("/");
    return m_name;
}

std::string cQvFilePath::combinePathImpl(const std::string& separator) const
{
    std::string text = m_absolute ? "/" : "";
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (i == 0) {
            text += m_components[0];
        } else if (!m_components[i].empty()) {
            text += separator;
            text += m_components[i];
        }
    }
    return text;
}

std::string cQvFilePath::fileName() const
{
    return m_components.empty() ? std::string() : m_components.back();
}

std::string cQvFilePath::extension() const
{
    if (m_components.empty())
        return std::string();
    const std::string& last = m_components.back();
    const std::size_t dot = last.rfind('.');
    return dot == std::string::npos ? std::string() : last.substr(dot);
}

std::string cQvFilePath::extensionLowerCase() const
{
    std::string text = extension();
    qvString::to_lower(text);
    return text;
}

std::string cQvFilePath::fileNameWithoutExtension() const
{
    const std::string name = fileName();
    return name.substr(0, name.size() - extension().size());
}

cQvFilePath cQvFilePath::getParentPath() const
{
    cQvFilePath parent(*this);
    parent.directoryUp();
    return parent;
}

cQvFilePath cQvFilePath::getCurrentPath() const
{
    cQvFilePath current;
    current.m_logger = m_logger;
    current.setPathFromSystemText(getCurrentPathName());
    return current;
}

bool cQvFilePath::checkIsAbsoluteFilePath(const std::string& text)
{
    return !text.empty() && text[0] == '/';
}

bool cQvFilePath::checkIsAbsoluteFileName(const std::string& text)
{
    return checkIsAbsoluteFilePath(text);
}

// ------------------------------------------------- environment and standard folders

std::string cQvFilePath::evaluateEnv(const std::string& variable) const
{
    return evaluateEnvironmentVariable(variable, m_logger);
}

std::string cQvFilePath::getHomeFolder() const
{
    return evaluateEnvironmentVariable("HOME", m_logger);
}

std::string cQvFilePath::getHomeFolderStatic()
{
    return evaluateEnvironmentVariable("HOME");
}

std::string cQvFilePath::getTmpFolderStatic()
{
    return "/tmp";
}

std::string cQvFilePath::getCurrentPathName()
{
    for (std::size_t size = 128; size <= 10112; size += 128) {
        std::string buffer(size, '\0');
        if (getcwd(buffer.data(), size) != nullptr) {
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        if (errno != ERANGE)
            break;
    }
    return std::string();
}

// ----------------------------------------------------------------- file queries

namespace
{

bool statOf(const std::string& text, struct stat& st)
{
    return ::stat(text.c_str(), &st) == 0;
}

}  // namespace

bool cQvFilePath::exists() const
{
    return existsImpl(name());
}

bool cQvFilePath::isFile() const
{
    struct stat st
    {};
    return statOf(name(), st) && !S_ISDIR(st.st_mode);
}

bool cQvFilePath::isDirectory() const
{
    return isDirectoryImpl(name());
}

bool cQvFilePath::isSymLink() const
{
    return isSymLink(name());
}

bool cQvFilePath::checkIsReadOnly() const
{
    struct stat st
    {};
    return statOf(name(), st) && (st.st_mode & S_IWUSR) == 0;
}

unsigned long long cQvFilePath::getFileSize() const
{
    struct stat st
    {};
    return statOf(name(), st) ? static_cast<unsigned long long>(st.st_size) : 0;
}

long long cQvFilePath::lastWriteTime() const
{
    struct stat st
    {};
    return statOf(name(), st) ? static_cast<long long>(st.st_mtime) : 0;
}

bool cQvFilePath::existsImpl(const std::string& text)
{
    struct stat st
    {};
    return statOf(text, st);
}

bool cQvFilePath::isDirectoryImpl(const std::string& text)
{
    struct stat st
    {};
    return statOf(text, st) && S_ISDIR(st.st_mode);
}

bool cQvFilePath::isSymLink(const std::string& text)
{
    struct stat st
    {};
    return ::lstat(text.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string cQvFilePath::getFileOwner(const std::string& text)
{
    struct stat st
    {};
    if (!statOf(text, st))
        return std::string();
    std::string buffer(16384, '\0');
    struct passwd entry
    {};
    struct passwd* found = nullptr;
    if (getpwuid_r(st.st_uid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return std::string();
    }
    return found->pw_name;
}

std::string cQvFilePath::getFileGroup(const std::string& text)
{
    struct stat st
    {};
    if (!statOf(text, st))
        return std::string();
    std::string buffer(16384, '\0');
    struct group entry
    {};
    struct group* found = nullptr;
    if (getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return std::string();
    }
    return found->gr_name;
}

bool cQvFilePath::createDirectory(const std::string& text)
{
    struct stat st
    {};
    if (statOf(text, st))
        return S_ISDIR(st.st_mode);
    return ::mkdir(text.c_str(), 0777) == 0;
}

// ------------------------------------------------------------ simple file operations

bool cQvFilePath::createDirectories() const
{
    if (m_components.empty())
        return false;
    std::string prefix = m_absolute ? "/" : "";
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (i > 0)
            prefix += '/';
        prefix += m_components[i];
        struct stat st
        {};
        if (statOf(prefix, st)) {
            if (!S_ISDIR(st.st_mode))
                return false;
        } else if (::mkdir(prefix.c_str(), 0777) != 0 && !isDirectoryImpl(prefix)) {
            // Another process may have created it meanwhile; only a missing directory fails.
            return false;
        }
    }
    return true;
}

bool cQvFilePath::deleteFile() const
{
    return ::unlink(name().c_str()) == 0;
}

bool cQvFilePath::loadFromFile(cQvString& text) const
{
    return text.loadFromFile(name());
}

// ----------------------------------------------------------------- parsing steps

void cQvFilePath::evaluateSystemVariables(cQvString& text) const
{
    if (text.empty())
        return;
    // The result is built left to right: typed text gets its '^' turned into '/', while
    // inserted values (the home directory, variable values) are copied as they are and
    // never searched again, so HOME=/x/$HOME cannot expand without end.
    std::string result;
    std::size_t i = 0;
    if (text[0] == '~') {
        const std::string home = getHomeFolder();
        if (!home.empty()) {
            result = home + "/";
            i = 1;
        }
    }
    while (i < text.size()) {
        const char c = text[i];
        if (c != '$') {
            result += c == '^' ? '/' : c;
            ++i;
            continue;
        }
        std::string variable;
        std::size_t referenceLength = 0;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            const std::size_t close = text.find('}', i);
            if (close == std::string::npos) {
                variable = text.substr(i + 2);
                referenceLength = text.size() - i;
            } else {
                variable = text.substr(i + 2, close - i - 2);
                referenceLength = close - i + 1;
            }
        } else {
            const std::size_t q = std::min(text.find('/', i), text.find('\\', i));
            if (q != std::string::npos) {
                variable = text.substr(i + 1, q - i - 1);
                referenceLength = q - i;
            }
        }
        if (!variable.empty()) {
            const std::string value = evaluateEnvironmentVariable(variable, m_logger);
            if (!value.empty()) {
                result += value;
                i += referenceLength;
                continue;
            }
            m_logger.errorMsg("Could not resolve system variable \"" +
                              text.substr(i, referenceLength) + "\" in file path.");
        }
        result += '$';
        ++i;
    }
    text.assign(result);
}

void cQvFilePath::splitPath(const cQvString& text)
{
    std::string current;
    for (const char c : text) {
        if (c == '/' || c == '\\') {
            if (!current.empty())
                pushToPath(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        pushToPath(current);
    changed();
}

void cQvFilePath::pushToPath(const std::string& component)
{
    if (component.empty() || component == ".")
        return;
    if (component == "..") {
        // A kept ".." is not a name: "../../a" stays as it is.
        if (!m_components.empty() && m_components.back() != "..") {
            m_components.pop_back();
        } else {
            m_components.push_back(component);
        }
    } else {
        m_components.push_back(component);
    }
    changed();
}

void cQvFilePath::splitPath(std::string text, std::vector<std::string>& components, bool& absolute,
                            bool& trailingSeparator)
{
    components.clear();
    absolute = false;
    trailingSeparator = false;
    if (text.empty())
        return;
    std::size_t start = 0;
    if (text[0] == '/') {
        absolute = true;
        start = 1;
    }
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        if (end > start) {
            components.push_back(text.substr(start, end - start));
        } else if (last) {
            trailingSeparator = true;
        }
        start = end + 1;
    }
}

void cQvFilePath::simplifyPath(std::string& text)
{
    std::vector<std::string> components;
    bool absolute = false;
    bool trailing = false;
    splitPath(text, components, absolute, trailing);
    std::vector<std::string> kept;
    for (const std::string& component : components) {
        if (component == ".")
            continue;
        if (component == ".." && !kept.empty() && kept.back() != "..") {
            kept.pop_back();
        } else {
            kept.push_back(component);
        }
    }
    text = absolute ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            text += '/';
        text += kept[i];
    }
    if (trailing && !kept.empty())
        text += '/';
}

// ------------------------------------------------------- cQvString::loadFromFile

bool cQvString::loadFromFile(const std::string& path)
{
    clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The reported size is only a first guess: kernel pseudo-files report 0 and a file
    // may grow, so reading goes on until the end of the file.
    struct stat st
    {};
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        reserve(static_cast<std::size_t>(st.st_size));
    char block[65536];
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof(block));
        if (got > 0) {
            append(block, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    ::close(fd);
    if (failed)
        clear();
    return !failed;
}

}  // namespace qv3
