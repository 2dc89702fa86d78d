// The typed message layer over the program's widget, compiled once.
#include "editor/buffer/qv_scintilla_messages_impl.h"

template class cQvScintillaMessages<gtkQvScintilla>;
