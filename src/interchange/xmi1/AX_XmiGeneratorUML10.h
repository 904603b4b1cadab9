#pragma once
// The writer chosen for the XMI version "1.0": the UML 1.3 vocabulary is read
// but not written, so the export fails after the header with a message that
// says so.

#include "interchange/xmi1/AX_Xmi1WriterFrame.h"

class AX_XmiGeneratorUML10 : public AX_Xmi1WriterFrame
{
public:
    explicit AX_XmiGeneratorUML10(AX_PTask& task) : AX_Xmi1WriterFrame(task) {}

    bool WriteTopElement(xmlNodePtr& content) override;
};
