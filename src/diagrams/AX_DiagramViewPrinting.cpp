// The view's printouts.

#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_Printout.h"

AX_Printout* AX_DiagramView::CreatePrintout()
{
    // Each call allocates a new printout built on this view.
    return new AX_Printout(this);
}
