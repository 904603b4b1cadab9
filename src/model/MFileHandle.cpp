#include "model/MFileHandle.h"

#include <unistd.h>

int CloseFileHandle(int handle)
{
    if (handle < 0)
        return -1;
    return ::close(handle) == 0 ? 0 : -1;
}
