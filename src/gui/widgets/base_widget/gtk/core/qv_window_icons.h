// The program's window icons (64 x 64 and 32 x 32 pixels) as XPM data: the control
// application's and the text editor's.
#pragma once

namespace qvWindowIcons
{

extern const char* const applicationIcon64[];
extern const char* const applicationIcon32[];
extern const char* const editorIcon64[];
extern const char* const editorIcon32[];

}  // namespace qvWindowIcons
