// Where the loaded file that holds a piece of code lies: the program or a shared
// library. Base library.
#pragma once

#include <string>

namespace qv3
{

class cBaseData
{
public:
    // Absolute path of the loaded file (executable or shared library) that contains
    // `address`; empty when the loader knows no file for it. A relative name (a program
    // started as "./name") is put below the current working directory.
    static std::string getLibaryPath(void* address);
    // getLibaryPath for the file that holds this code.
    static std::string getLibaryPath();
    // No look-up by name is offered: the result is always empty.
    static std::string getLibaryPath(const std::string& name);
};

// Exists for its address only: getLibaryPath() locates the file that holds it.
void library_identification_function();

}  // namespace qv3
