/*
 * Wraps a test's fragment in a complete XMI 1.2 document, parses it with libxml2 and hands the
 * first child of its root to AX_XmiParserUML11. SetUp makes a new model the current one; Read then
 * points the task at that model, its root package and the parsed document, and the tests look up
 * the results by name or tagged value. An answer to the uuid question has to be set with
 * AnswerUuidQuestion before Read. The fixture keeps the document and the model until TearDown.
 */
#pragma once
// Reads a UML 1.4 document made of a content fragment (and a header giving
// the exporter's build) straight through the reader, into a fresh model.

#include "interchange/xmi1/AX_XmiParserUML11.h"

#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MTaggedValue.h"
#include "platform/Prompt.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <memory>
#include <string>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

// The prefix of 3 characters and the uuid of 36 make 39 characters in each.
const wxString kOwnA = "kv:0f8fad5b-d9cb-469f-a165-70867728950e";
const wxString kOwnB = "kv:1f8fad5b-d9cb-469f-a165-70867728950e";

class Uml14PartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_model = std::make_unique<MModel>();
        m_old = MModel::SetCurrent(m_model.get());
        m_model->InitNewModel();
    }
    void TearDown() override
    {
        if (m_document)
            xmlFreeDoc(m_document);
        // The model is destroyed while it is still the current one; the earlier current model
        // comes back after that.
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    // Reads a document whose "XMI.content" holds `content`, after a header
    // whose exporter version gives the build (none for 0).
    bool Read(const std::string& content, bool import = true, int build = 0)
    {
        std::string header;
        if (build > 0)
            header = "<XMI.header><XMI.documentation><XMI.exporterVersion>4.0 (build " +
                     std::to_string(build) + ")</XMI.exporterVersion></XMI.documentation></XMI.header>";
        const std::string xml = "<?xml version=\"1.0\"?><XMI xmi.version=\"1.2\" "
                                "xmlns:UML=\"org.omg.xmi.namespace.UML\">" +
                                header + "<XMI.content>" + content + "</XMI.content></XMI>";
        m_document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        EXPECT_NE(m_document, nullptr);
        if (!m_document)
            return false;
        m_task.model = m_model.get();
        m_task.package = m_model->GetRoot();
        m_task.document = m_document;
        m_task.foreign = import;
        m_task.callerFlag = import;
        AX_XmiParserUML11 reader(m_task);
        // Reading starts at the header if a build was given, otherwise at "XMI.content", since
        // either can be the first child of the root.
        return reader.Read(AX_Xmi1Frame::FirstChildOf(xmlDocGetRootElement(m_document)));
    }
    void AnswerUuidQuestion(int answer)
    {
        kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", answer);
    }

    MElement* Named(const wxString& name) { return m_model->FindElementByName(name); }
    wxString Tag(const MElement* element, const wxString& name)
    {
        const MTaggedValue* tag = element ? element->FindTaggedValue(name) : nullptr;
        return tag ? tag->GetValue() : wxString("<none>");
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    AX_PTask m_task;
    xmlDocPtr m_document = nullptr;
};

} // namespace
