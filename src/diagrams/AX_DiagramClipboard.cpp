#include "diagrams/AX_DiagramClipboard.h"
