/*
 * Picks the XMI 1.x parser or generator that fits a version text and passes its ownership to the
 * caller, through one shared factory object.
 */
#include "interchange/xmi1/AX_Xmi1Interchange.h"

#include "interchange/xmi1/AX_XmiGeneratorUML10.h"
#include "interchange/xmi1/AX_XmiGeneratorUML11.h"
#include "interchange/xmi1/AX_XmiParserUML10.h"
#include "interchange/xmi1/AX_XmiParserUML11.h"

std::unique_ptr<AX_XmiParserUML1x> AX_Xmi1Interchange::CreateParser(const wxString& version,
                                                                    AX_PTask& task)
{
    if (version == "1.1" || version == "1.2" || version == "1.3")
        return std::make_unique<AX_XmiParserUML11>(task);
    if (version == "1.0")
        return std::make_unique<AX_XmiParserUML10>(task);
    // The match is exact, so "1.4" or an empty text ends here: callers must test for null before
    // reading.
    return nullptr;
}

std::unique_ptr<AX_XmiGeneratorUML1x> AX_Xmi1Interchange::CreateGenerator(const wxString& version,
                                                                          AX_PTask& task)
{
    if (version == "1.0")
        return std::make_unique<AX_XmiGeneratorUML10>(task);
    // Unlike the parser choice, this one never refuses: "1.2", "2.0" or an empty text all get this
    // generator.
    return std::make_unique<AX_XmiGeneratorUML11>(task);
}

AX_Xmi1Interchange& AX_Xmi1Interchange::Instance()
{
    // Built on the first call, once even if threads arrive together; callers share it and must not
    // delete it.
    static AX_Xmi1Interchange factory;
    return factory;
}
