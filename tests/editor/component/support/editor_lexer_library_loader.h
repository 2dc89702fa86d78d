// The test programs' DynamicLibrary::Load (the component leaves it to the program): a shared
// library opened by path, its functions looked up by name.
#pragma once

namespace editor_lexer_library_loader
{

// How many times the component asked for a library.
int loadsAsked();

}  // namespace editor_lexer_library_loader
