#include "codegen/AX_CodeManager.h"
