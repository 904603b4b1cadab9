/*
 * Builds small models in memory, runs a writer on them and gives the tests a parsed copy of the
 * result to query. ExportTest installs a current model and the writers' factory, its Add helpers
 * fill the model, and Run creates the document, calls the writer and loads the serialised text
 * into m_written. The tests then select nodes with XPath through Written and compare attributes,
 * child names and tags as plain strings. Node pointers belong to the document in m_written, so
 * they are valid until the next Run or Load.
 */
#pragma once
// Runs the XMI 1.x writers on a small model and reads the written document
// back with libxml2, so that tests ask for elements by path and look at their
// attributes, tagged values and children in document order.

#include "interchange/xmi1/AX_Xmi1Interchange.h"

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "persistence/IXmi1Interchange.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>
#include <string>
#include <vector>

namespace xmi1test {

inline std::string U8(const wxString& text) { return text.utf8_string(); }

// The namespace that the XMI manager binds to the prefix "UML".
inline const char* const kUmlNamespace = "http://www.omg.org/UML1.5";

// A written document, parsed again.
class Written
{
public:
    Written() = default;
    explicit Written(const std::string& text) { Load(text); }
    ~Written() { Free(); }
    Written(const Written&) = delete;
    Written& operator=(const Written&) = delete;

    // The old document is freed first, which ends the life of the nodes handed out from it. Blank
    // text nodes are dropped, so the indentation of the written text does not show up when tests
    // walk along children and next. A text that can't be parsed leaves a null document, and All
    // then finds nothing.
    void Load(const std::string& text)
    {
        Free();
        m_text = text;
        m_document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    }
    bool WellFormed() const { return m_document != nullptr; }
    const std::string& Text() const { return m_text; }

    // The elements that the path selects ("UML" names the UML namespace).
    std::vector<xmlNodePtr> All(const std::string& path) const
    {
        std::vector<xmlNodePtr> nodes;
        if (!m_document)
            return nodes;
        xmlXPathContextPtr context = xmlXPathNewContext(m_document);
        // XPath does not take prefixes from the document, so "UML" must be bound here or a path
        // that uses it would fail to evaluate.
        xmlXPathRegisterNs(context, BAD_CAST "UML", BAD_CAST kUmlNamespace);
        xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path.c_str(), context);
        // The result is null for a path that can't be evaluated, and the node set can be null when
        // nothing matches; both give an empty list.
        if (result && result->nodesetval) {
            for (int i = 0; i < result->nodesetval->nodeNr; ++i)
                nodes.push_back(result->nodesetval->nodeTab[i]);
        }
        xmlXPathFreeObject(result);
        xmlXPathFreeContext(context);
        return nodes;
    }
    xmlNodePtr One(const std::string& path) const
    {
        // The expectation records a failure but lets the test go on: with no match the caller gets
        // null, with several the first one. Attr, Children and Tags accept null, while code that
        // reads the node's fields directly does not.
        const std::vector<xmlNodePtr> nodes = All(path);
        EXPECT_EQ(nodes.size(), 1u) << path;
        return nodes.empty() ? nullptr : nodes.front();
    }
    size_t Count(const std::string& path) const { return All(path).size(); }

    // The attribute's value, or "<none>".
    static std::string Attr(xmlNodePtr node, const char* name)
    {
        if (!node)
            return "<no node>";
        xmlChar* value = xmlGetProp(node, BAD_CAST name);
        if (!value)
            return "<none>";
        std::string text(reinterpret_cast<const char*>(value));
        xmlFree(value);
        return text;
    }
    // The element children with their prefixes, in order.
    static std::vector<std::string> Children(xmlNodePtr node)
    {
        std::vector<std::string> names;
        // A null node has no children here and gives an empty list, so a check for emptiness alone
        // does not prove that the node was found.
        for (xmlNodePtr child = node ? node->children : nullptr; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            std::string name = child->ns && child->ns->prefix
                                   ? std::string(reinterpret_cast<const char*>(child->ns->prefix)) + ":"
                                   : std::string();
            names.push_back(name + reinterpret_cast<const char*>(child->name));
        }
        return names;
    }
    // The node's own tagged values as "tag=value".
    static std::vector<std::string> Tags(xmlNodePtr node)
    {
        std::vector<std::string> tags;
        for (xmlNodePtr holder = node ? node->children : nullptr; holder; holder = holder->next) {
            // The name is compared without its prefix, and just the direct children are searched,
            // so tags of nested elements stay out of the list.
            if (holder->type != XML_ELEMENT_NODE ||
                std::string(reinterpret_cast<const char*>(holder->name)) != "ModelElement.taggedValue")
                continue;
            for (xmlNodePtr tag = holder->children; tag; tag = tag->next) {
                if (tag->type != XML_ELEMENT_NODE)
                    continue;
                const std::string value = Attr(tag, "value");
                // A tag without a value attribute is listed as "tag=", the same as one with an
                // empty value.
                tags.push_back(Attr(tag, "tag") + "=" + (value == "<none>" ? std::string() : value));
            }
        }
        return tags;
    }

private:
    void Free()
    {
        if (m_document)
            xmlFreeDoc(m_document);
        // Reset so that a second call, from Load or the destructor, does not free the document
        // again.
        m_document = nullptr;
    }

    std::string m_text;
    xmlDocPtr m_document = nullptr;
};

// A bare model (a named root and the standard stereotypes), the writers'
// factory installed.
class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Counted uuids and a fixed clock keep what is written the same from run to run.
        kvtest::UseCountingUuids();
        kvtest::UseFixedClock(wxDateTime(17, wxDateTime::Dec, 2026, 3, 0, 0));
        m_model = NewModel("Shop");
        m_old = MModel::SetCurrent(m_model.get());
        m_oldFactory = SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
    }
    void TearDown() override
    {
        // The factory is put back first, then the model is destroyed while still current, and last
        // the earlier model becomes current again.
        SetXmi1Interchange(m_oldFactory);
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    static std::unique_ptr<MModel> NewModel(const wxString& name)
    {
        auto model = std::make_unique<MModel>();
        // The new model is current just while it is filled; the previous one is restored before
        // returning, so SetUp has to make the result current itself.
        MModel* old = MModel::SetCurrent(model.get());
        model->AddStandardStereotypes();
        model->GetRoot()->NewUuid();
        model->GetRoot()->SetName(name, true);
        model->GetRoot()->m_modelRoot = true;
        // Comes after NewUuid, so that the root already has its new uuid when it is registered.
        model->RegisterElement(model->GetRoot());
        model->GetProperties().modelName = name;
        MModel::SetCurrent(old);
        return model;
    }

    MPackage* Root() { return m_model->GetRoot(); }

    template <typename T>
    T* Add(MContainer* owner, T* element)
    {
        // The caller passes a newly created element and does not delete it. A refused element
        // fails the expectation with its name but is still returned, typed as it was passed in.
        EXPECT_TRUE(owner->AddOwned(element, true)) << U8(element->GetName());
        return element;
    }
    MClass* AddClass(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        return Add(owner, new MClass(kind, name));
    }
    MAttribute* AddAttribute(MClass* owner, const wxString& name)
    {
        auto* attribute = new MAttribute(name);
        owner->AddAttribute(attribute, true);
        return attribute;
    }
    MOperation* AddOperation(MClass* owner, const wxString& name)
    {
        auto* operation = new MOperation(name);
        owner->AddOperation(operation, true);
        return operation;
    }
    MParameter* AddParameter(MElement* owner, const wxString& name, const wxString& type)
    {
        auto* parameter = new MParameter(name);
        // Sets the type's text and leaves its uuid alone. The owner can be an operation or a
        // class; on a class the parameter is written as a template parameter.
        parameter->m_typeText = type;
        owner->AddParameter(parameter);
        return parameter;
    }

    // Runs the writer of the version on the package (the root: the whole
    // model) into a document as the XMI manager makes it, and parses what it
    // serialises to.
    bool Run(MPackage* package, const wxString& version = "1.2")
    {
        xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr root = xmlNewDocNode(document, nullptr, BAD_CAST "XMI", nullptr);
        xmlDocSetRootElement(document, root);
        // Declares the prefix on the root without putting the root itself in the namespace, which
        // is why the tests' paths begin with a plain "/XMI".
        xmlNsPtr uml = xmlNewNs(root, BAD_CAST kUmlNamespace, BAD_CAST "UML");
        xmlSetProp(root, BAD_CAST "xmi.version", BAD_CAST version.utf8_str().data());
        AX_PTask task;
        task.model = m_model.get();
        task.package = package;
        task.document = document;
        task.umlNamespace = uml;
        task.version = version;
        task.foreign = true;
        std::unique_ptr<AX_XmiGeneratorUML1x> writer =
            AX_Xmi1Interchange::Instance().CreateGenerator(version, task);
        const bool ok = writer->Write(root);
        // The messages are copied out before the writer goes, so a test can print m_error when Run
        // returns false. The document is dumped and parsed in that case too.
        m_error = U8(writer->GetErrorText());
        m_trace = U8(writer->GetErrorTrace());
        xmlChar* dumped = nullptr;
        int size = 0;
        xmlDocDumpFormatMemoryEnc(document, &dumped, &size, "UTF-8", 1);
        // The text is parsed into a document of its own, so the tests see what a reader of the
        // written file would see, and the writer's tree can be freed right after.
        m_written.Load(std::string(reinterpret_cast<const char*>(dumped), size));
        xmlFree(dumped);
        xmlFreeDoc(document);
        return ok;
    }

    // The element written for the model element of that uuid.
    xmlNodePtr ById(const wxString& uuid) { return m_written.One("//*[@xmi.id='" + U8(uuid) + "']"); }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    IXmi1Interchange* m_oldFactory = nullptr;
    Written m_written;
    std::string m_error;
    std::string m_trace;
};

using Strings = std::vector<std::string>;

} // namespace xmi1test
