#pragma once
// The small decisions of start-up, kept apart from the windows so they can be
// checked on their own: the main window's geometry from the stored settings,
// the open-file limit from "KV_FHAND", and the command-line model path.

#include <wx/gdicmn.h>
#include <wx/string.h>

struct FrameGeometry
{
    wxPoint position;
    wxSize size;
    bool maximise = false;
    // The window is centred on the screen whatever position was stored.
    bool centre = true;
};

// The main window's size when none is stored.
inline const wxSize kDefaultFrameSize(906, 650);

// No stored width (0) gives kDefaultFrameSize; a negative width means the
// window was maximised, and its absolute value is the restored width.
FrameGeometry ComputeFrameGeometry(int x, int y, int width, int height);

// The stored width and height a main window leaves as it closes maximised,
// given the stored ones: a maximised window keeps its restored size as a
// negative width; one that never had a size stored takes the default size
// for it, so that it comes back maximised too.
void StoreMaximisedFrame(int& width, int& height);

// The value of "KV_FHAND": null (absent) gives 100; otherwise leading blanks,
// one sign and the digits up to the first other character; 0 without digits.
long ParseFileHandleCount(const char* text);

// Raises the soft limit of open files to `count` when it is above 20 and above
// the current soft limit, never beyond the hard limit. Returns the soft limit
// in force afterwards (-1 when it cannot be read).
long RaiseFileHandleLimit(long count);

// A relative argument is taken relative to the directory that was current at
// start; an absolute one is kept.
wxString ResolveCommandLinePath(const wxString& argument, const wxString& startDirectory);

// True when the file's extension is "mdl" in any case (a Rose model to import).
bool IsRoseModelPath(const wxString& path);
