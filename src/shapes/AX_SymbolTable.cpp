#include "shapes/AX_SymbolTable.h"
