/*
 * Startup rules for the window, the file handle limit and command line paths. A stored width
 * carries the maximised state in its sign, written by StoreMaximisedFrame and read back by
 * ComputeFrameGeometry. Only RaiseFileHandleLimit changes the process; the other functions just
 * compute values.
 */
#include "app/StartupRules.h"

#include <sys/resource.h>

#include <cctype>
#include <climits>

FrameGeometry ComputeFrameGeometry(int x, int y, int width, int height)
{
    FrameGeometry geometry;
    geometry.position = wxPoint(x, y);
    if (width == 0) {
        geometry.size = kDefaultFrameSize;
        return geometry;
    }
    if (width < 0) {
        geometry.maximise = true;
        width = -width;
    }
    geometry.size = wxSize(width, height);
    return geometry;
}

void StoreMaximisedFrame(int& width, int& height)
{
    // A width of 1200 becomes -1200 and is read back as maximised with width 1200. Zero cannot
    // carry a sign, so the default size is stored; a negative width stays as it is.
    if (width > 0) {
        width = -width;
    } else if (width == 0) {
        width = -kDefaultFrameSize.x;
        height = kDefaultFrameSize.y;
    }
}

long ParseFileHandleCount(const char* text)
{
    if (!text)
        return 100;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        // Digits that could overflow the value are read past without being added.
        if (value < LONG_MAX / 10)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return negative ? -value : value;
}

long RaiseFileHandleLimit(long count)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    if (count > 20 && static_cast<rlim_t>(count) > limit.rlim_cur) {
        // The soft limit can rise only as far as the hard one: with limits 1024 and 4096, a count
        // of 10000 gives 4096.
        rlim_t wanted = static_cast<rlim_t>(count);
        if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max)
            wanted = limit.rlim_max;
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? LONG_MAX : static_cast<long>(limit.rlim_cur);
}

wxString ResolveCommandLinePath(const wxString& argument, const wxString& startDirectory)
{
    if (argument.empty() || argument[0] == '/')
        return argument;
    wxString directory = startDirectory;
    // Dropping a trailing slash keeps the joined path from having two.
    if (!directory.empty() && directory.Last() == '/')
        directory.RemoveLast();
    return directory + "/" + argument;
}

bool IsRoseModelPath(const wxString& path)
{
    const wxString name = path.AfterLast('/');
    // Only the last path part is searched, so a dot in a directory name does not count.
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return false;
    return name.Mid(dot + 1).Lower() == "mdl";
}
