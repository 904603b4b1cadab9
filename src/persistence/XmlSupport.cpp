/*
 * Sets up libxml2's global parser state and later frees it.
 */
#include "persistence/XmlSupport.h"

#include <libxml/parser.h>

void InitXmlSupport()
{
    xmlInitParser();
}

void CleanupXmlSupport()
{
    xmlCleanupParser();
}
