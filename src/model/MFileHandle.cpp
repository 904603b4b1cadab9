#include "model/MFileHandle.h"

#include <unistd.h>

// Weak, so that the file utilities' definition takes its place when linked in.
__attribute__((weak)) int CloseFileHandle(int handle)
{
    if (handle < 0)
        return -1;
    return ::close(handle) == 0 ? 0 : -1;
}
