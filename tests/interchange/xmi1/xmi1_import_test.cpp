/*
 * Runs whole XMI 1 imports from document text into a model and checks the resulting elements,
 * their owners and the messages. A test picks a target package and calls Import, which hands the
 * text to the fixture; results are then read from m_model, and the message of a failed import from
 * m_manager. An answer to a question must be registered before the import, since the question
 * comes up while it runs. The factory test stands apart and checks which parser class a version
 * string yields.
 */
#include "Xmi1ImportFixture.h"

#include "interchange/xmi1/AX_Xmi1Interchange.h"

#include "interchange/xmi1/AX_XmiParserUML10.h"
#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

class Xmi1ImportTest : public Xmi1ImportFixture
{
protected:
    bool Import(const std::string& text, MPackage* target) { return ImportText(text, target); }
};

TEST(Xmi1FactoryTest, MakesTheReaderOfEachVocabularyForItsVersionsOnly)
{
    AX_PTask task;
    AX_Xmi1Interchange& factory = AX_Xmi1Interchange::Instance();
    // dynamic_cast turns null into null, so this one check catches both a missing parser and a
    // parser of the wrong class.
    for (const char* version : {"1.1", "1.2", "1.3"})
        EXPECT_NE(dynamic_cast<AX_XmiParserUML11*>(factory.CreateParser(version, task).get()), nullptr)
            << version;
    EXPECT_NE(dynamic_cast<AX_XmiParserUML10*>(factory.CreateParser("1.0", task).get()), nullptr);
    EXPECT_EQ(factory.CreateParser("2.1", task), nullptr);
}

// A document of another tool, with its own short ids, nested namespaces and
// a comment after the header, imports into a sub-package.
TEST_F(Xmi1ImportTest, OtherToolsDocumentImportsIntoASubPackage)
{
    const wxString subUuid = m_model->NewSubPackage(m_model->GetRoot()->GetUuid());
    auto* sub = dynamic_cast<MPackage*>(m_model->FindElement(subUuid));
    ASSERT_NE(sub, nullptr);
    // After a yes the elements no longer go by m1, p1 and c1, so the checks below find them by
    // name and compare owners through their uuids.
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    ASSERT_TRUE(Import(R"(<?xml version="1.0" encoding="UTF-8"?>
<XMI xmi.version="1.2" xmlns:UML="org.omg.xmi.namespace.UML">
  <XMI.header><XMI.documentation><XMI.exporter>Other</XMI.exporter></XMI.documentation></XMI.header>
  <!-- written by another tool -->
  <XMI.content>
    <UML:Model xmi.id="m1" name="Shop">
      <UML:Namespace.ownedElement>
        <UML:Package xmi.id="p1" name="orders">
          <UML:Namespace.ownedElement>
            <UML:Class xmi.id="c1" name="Order" xmi.uuid="-64--88-1-2"/>
          </UML:Namespace.ownedElement>
        </UML:Package>
      </UML:Namespace.ownedElement>
    </UML:Model>
  </XMI.content>
</XMI>
)",
                       sub))
        << U8(m_manager.GetMessage());
    // The document's first package is read into the chosen package.
    MElement* shop = m_model->FindElementByName("Shop");
    // The same object, not just an equal name: the import fills the existing sub-package instead
    // of adding Shop beneath it. Its owner therefore stays the root, and the chain is root, Shop,
    // orders, Order.
    EXPECT_EQ(shop, sub);
    MElement* orders = m_model->FindElementByName("orders");
    MElement* order = m_model->FindElementByName("Order");
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(shop->GetOwnerUuid(), m_model->GetRoot()->GetUuid());
    EXPECT_EQ(orders->GetOwnerUuid(), shop->GetUuid());
    EXPECT_EQ(order->GetOwnerUuid(), orders->GetUuid());
    // The document's xmi.uuid is kept as written in a field of its own, apart from the uuid that
    // GetUuid returns and owners refer to.
    EXPECT_EQ(U8(order->m_xmiUuid), "-64--88-1-2");
    EXPECT_EQ(U8(m_model->m_exporter), "Other");
}

// An import's message says what failed, without the element path of the
// tool's own model files.
TEST_F(Xmi1ImportTest, FailedReadReportsTheErrorWithoutATrace)
{
    ASSERT_FALSE(Import("<?xml version=\"1.0\"?><XMI xmi.version=\"1.2\"><XMI.header/></XMI>",
                        m_model->GetRoot()));
    EXPECT_EQ(U8(m_manager.GetMessage()), "ERROR: node points to NULL (#134)\n");
}

} // namespace
