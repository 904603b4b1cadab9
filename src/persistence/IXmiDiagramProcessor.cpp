#include "persistence/IXmiDiagramProcessor.h"

#include "persistence/AX_PITask.h"
#include "persistence/AX_XmlNode.h"

namespace {

// Records the first error of the run, as every reader and writer does.
void SetFirstError(AX_PITask& task, const wxString& text, const wxString& trace)
{
    if (!task.errorText.empty())
        return;
    task.errorText = text;
    task.traceText = trace;
}

class MissingDiagramProcessor : public IXmiDiagramProcessor
{
public:
    bool Save(AX_PITask& task, AX_XmlNode&, const std::vector<MElement*>& diagrams) override
    {
        if (diagrams.empty())
            return true;
        SetFirstError(task, "No diagram writer is installed; the diagrams cannot be saved.",
                      "xmi:Extension (visualContainer)");
        return false;
    }

    bool Read(AX_PITask& task, const AX_XmlNode* node) override
    {
        if (!node || !node->IsNamed("visualContainer") || !node->GetFirstChild())
            return true;
        SetFirstError(task, "No diagram reader is installed; the diagrams cannot be read.",
                      "xmi:Extension (visualContainer)");
        return false;
    }
};

MissingDiagramProcessor s_missing;
IXmiDiagramProcessor* s_installed = nullptr;

} // namespace

IXmiDiagramProcessor& XmiDiagramProcessor()
{
    return s_installed ? *s_installed : s_missing;
}

IXmiDiagramProcessor* SetXmiDiagramProcessor(IXmiDiagramProcessor* processor)
{
    IXmiDiagramProcessor* old = s_installed;
    s_installed = processor;
    return old;
}
