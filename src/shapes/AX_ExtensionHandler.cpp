#include "shapes/AX_ExtensionHandler.h"
