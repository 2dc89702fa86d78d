// Binary file behind the stream form of the bit-level reader.
#include "parsers/base/qv_bin_file.h"

#include <algorithm>
#include <sys/stat.h>

namespace qv3
{

cQvBinFile::cQvBinFile()
{
    scratch.start = new unsigned char[16];
    scratch.capacity = 16;
}

cQvBinFile::~cQvBinFile()
{
    closeFile();
    delete[] scratch.start;
}

bool cQvBinFile::openFile(const std::string& path)
{
    closeFile();
    stream = std::fopen(path.c_str(), "rb");
    if (!stream)
        return false;
    struct stat info;
    fileSize =
        ::fstat(::fileno(stream), &info) == 0 ? static_cast<unsigned long long>(info.st_size) : 0;
    return true;
}

void cQvBinFile::closeFile()
{
    if (stream)
        std::fclose(stream);
    stream = nullptr;
    fileSize = 0;
}

unsigned char* cQvBinFile::getScratch(unsigned int size)
{
    if (size > scratch.capacity) {
        unsigned int capacity = std::max(size, scratch.capacity + 16);
        delete[] scratch.start;
        scratch.start = new unsigned char[capacity];
        scratch.capacity = capacity;
    }
    scratch.used = size;
    return scratch.start;
}

}  // namespace qv3
