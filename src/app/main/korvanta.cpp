// The program's entry point.
#include "app/AX_App.h"

wxIMPLEMENT_APP(AX_App);
