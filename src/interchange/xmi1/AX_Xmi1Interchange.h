#pragma once
// The factory through which the XMI manager makes the XMI 1.x readers.

#include "persistence/IXmi1Interchange.h"

class AX_Xmi1Interchange : public IXmi1Interchange
{
public:
    // The UML 1.4 reader for "1.1", "1.2" and "1.3", the UML 1.3 reader for
    // "1.0"; none for other versions.
    std::unique_ptr<AX_XmiParserUML1x> CreateParser(const wxString& version, AX_PTask& task) override;
    // The writer that fails with a message for "1.0", the UML 1.4 writer for
    // every other version.
    std::unique_ptr<AX_XmiGeneratorUML1x> CreateGenerator(const wxString& version, AX_PTask& task) override;

    // The one factory of the program.
    static AX_Xmi1Interchange& Instance();
};
