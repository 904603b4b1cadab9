/*
 * Sends the saving and reading of diagrams through one replaceable global pointer. While that is
 * null, calls reach a stateless default that builds a processor for the one call.
 */
#include "persistence/IXmiDiagramProcessor.h"

#include "persistence/AX_XmiDiagramProcessor2X.h"

namespace {

class ModelFileDiagramProcessor : public IXmiDiagramProcessor
{
public:
    bool Save(AX_PITask& task, XmlStreamNode extension, const std::vector<MElement*>& diagrams) override
    {
        AX_XmiDiagramProcessor2X processor(&task);
        return processor.SaveDiagrams(extension, diagrams);
    }

    bool Read(AX_PITask& task, const AX_XmlNode* node) override
    {
        AX_XmiDiagramProcessor2X processor(&task);
        return processor.ResolveDiagrams(node);
    }
};

ModelFileDiagramProcessor s_modelFile;
IXmiDiagramProcessor* s_installed = nullptr;

} // namespace

IXmiDiagramProcessor& XmiDiagramProcessor()
{
    return s_installed ? *s_installed : s_modelFile;
}

IXmiDiagramProcessor* SetXmiDiagramProcessor(IXmiDiagramProcessor* processor)
{
    // The former pointer goes back to the caller, who can reinstall it later; null stands for the
    // default.
    IXmiDiagramProcessor* old = s_installed;
    s_installed = processor;
    return old;
}
