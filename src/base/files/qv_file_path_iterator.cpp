// Directory walk yielding one cQvFilePath per entry.
#include "base/files/qv_file_path_iterator.h"

namespace qv3
{

cQvFilePathIterator::cQvFilePathIterator(const cQvFilePath& directory) : m_directory(directory)
{
    const std::string& text = m_directory.name();
    if (!text.empty())
        m_stream = opendir(text.c_str());
    nextEntry();
}

cQvFilePathIterator::~cQvFilePathIterator()
{
    if (m_stream != nullptr)
        closedir(m_stream);
}

void cQvFilePathIterator::nextEntry()
{
    m_entry = nullptr;
    if (m_stream == nullptr)
        return;
    while (struct dirent* entry = readdir(m_stream)) {
        if (entry->d_name[0] != '.') {
            m_entry = entry;
            return;
        }
    }
}

cQvFilePathIterator& cQvFilePathIterator::operator++()
{
    nextEntry();
    return *this;
}

cQvFilePathIterator& cQvFilePathIterator::operator++(int)
{
    nextEntry();
    return *this;
}

cQvFilePath cQvFilePathIterator::path() const
{
    if (m_entry == nullptr)
        return cQvFilePath();
    cQvFilePath entry(m_directory);
    entry /= std::string(m_entry->d_name);
    return entry;
}

std::string cQvFilePathIterator::entryName() const
{
    return m_entry == nullptr ? std::string() : std::string(m_entry->d_name);
}

bool cQvFilePathIterator::operator==(const cQvFilePathIterator& other) const
{
    if (other.m_entry == nullptr)
        return m_entry == nullptr;
    if (m_entry == nullptr)
        return false;
    return path().name() == other.path().name();
}

}  // namespace qv3
