// wxRefusedDragAndDropEffect: the base of every viewer window that starts drags (plot window,
// data table, browser tree); its call-back ends each drag once the refused-drop effect is over.
#pragma once

// No animation is drawn: drawRefusedDnDEffect reports the end at once. The base holds no
// state. Its destructor is not virtual and therefore protected: a window is never destroyed
// through this base. GUI thread only.
class wxRefusedDragAndDropEffect
{
public:
    wxRefusedDragAndDropEffect() = default;
    wxRefusedDragAndDropEffect(const wxRefusedDragAndDropEffect&) = default;
    wxRefusedDragAndDropEffect& operator=(const wxRefusedDragAndDropEffect&) = default;

    // The drag is over (dropped, refused or cancelled): the deriving window finishes it.
    virtual void refusedDragAndDropEffectVirtualSignalEffectIsComplete() = 0;

    // The screen point the drag started at and its image (an XPM or a built-in bitmap id);
    // calls refusedDragAndDropEffectVirtualSignalEffectIsComplete at once, draws nothing.
    void drawRefusedDnDEffect(int x, int y, const char* const* xpmImage, int bitmapId);
    // Steps of the animation; nothing to do.
    void drawEffect() {}
    void notifiedFromTimer() {}

protected:
    ~wxRefusedDragAndDropEffect() = default;
};
