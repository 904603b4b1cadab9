// What the first elements of an XMI 2.x file tell: whether it holds a model
// record of the form this program reads, and what it is for the user's
// message when it does not. The files of other tools in tests/data/xmi/foreign
// are written in the shapes Eclipse UML2 and Papyrus write.

#include "persistence/XmiFileShape.h"

#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShapeCase
{
    const char* label;
    const char* file;  // below tests/data, or empty to use `text`
    const char* text;
    bool readOnOpen;
    bool readOnImport;
    const char* described;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.label; }

class XmiFileShapeTest : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(XmiFileShapeTest, TellsAModelFileFromAnotherToolsFile)
{
    const ShapeCase& c = GetParam();
    std::string bytes = c.text;
    if (*c.file) {
        ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile(c.file), bytes));
    }
    const XmiFileShape shape = ProbeXmiFile(bytes.data(), bytes.size());
    EXPECT_TRUE(shape.wellFormed);
    EXPECT_EQ(shape.HasModelRecord(false), c.readOnOpen);
    EXPECT_EQ(shape.HasModelRecord(true), c.readOnImport);
    EXPECT_EQ(shape.Describe().utf8_string(), c.described);
}

INSTANTIATE_TEST_SUITE_P(
    Files, XmiFileShapeTest,
    ::testing::Values(
        ShapeCase{"OwnModelFile", "xmi/minimal.golden.xkvd", "", true, true,
                  "XMI 2.1, root element xmi:XMI of the namespace http://schema.omg.org/spec/XMI/2.1, holding "
                  "uml:Model of the namespace http://schema.omg.org/spec/UML/2.3"},
        ShapeCase{"OtherToolOfTheSameRecords", "xmi/foreign36.xmi", "", true, true,
                  "XMI 2.1, root element xmi:XMI of the namespace http://schema.omg.org/spec/XMI/2.1, holding "
                  "uml:Model of the namespace http://schema.omg.org/spec/UML/2.1"},
        ShapeCase{"OwnFileWithoutDeclarations", "",
                  "<xmi:XMI xmi:version=\"2.1\"><uml:Model xmi:type=\"uml:Model\" name=\"M\"/></xmi:XMI>", true, true,
                  "XMI 2.1, root element xmi:XMI, holding uml:Model"},
        ShapeCase{"PackageExport", "",
                  "<xmi:XMI xmi:version=\"2.1\"><uml:Package xmi:type=\"uml:Package\" name=\"P\"/></xmi:XMI>", true,
                  true, "XMI 2.1, root element xmi:XMI, holding uml:Package"},
        ShapeCase{"PackageByItsElementName", "",
                  "<xmi:XMI xmi:version=\"2.1\"><uml:Package name=\"P\"/></xmi:XMI>", false, true,
                  "XMI 2.1, root element xmi:XMI, holding uml:Package"},
        ShapeCase{"EclipseModel", "xmi/foreign/library.uml", "", false, false,
                  "XMI 2.0, root element uml:Model of the namespace http://www.eclipse.org/uml2/3.0.0/UML"},
        ShapeCase{"PapyrusEmptyDi", "xmi/foreign/model.di", "", false, false,
                  "XMI 2.0, root element xmi:XMI of the namespace http://www.omg.org/XMI, holding no element"},
        ShapeCase{"PapyrusSashDi", "xmi/foreign/sash.di", "", false, false,
                  "XMI 2.0, root element di:SashWindowsMngr of the namespace "
                  "http://www.eclipse.org/papyrus/0.7.0/sashdi"},
        ShapeCase{"PapyrusNotation", "xmi/foreign/model.notation", "", false, false,
                  "XMI 2.0, root element xmi:XMI of the namespace http://www.omg.org/XMI, holding notation:Diagram "
                  "of the namespace http://www.eclipse.org/gmf/runtime/1.0.2/notation"}));

// A large file is judged by its first elements: what follows them is never
// read, however long or broken.
TEST(XmiFileShape, LooksOnlyAtTheFirstElements)
{
    std::string text = "<xmi:XMI xmi:version=\"2.1\"><xmi:Documentation exporter=\"Korvanta\"/>"
                       "<uml:Model xmi:type=\"uml:Model\" name=\"Big\">";
    text.append(4 * 1024 * 1024, ' ');
    text += "<unclosed";
    const XmiFileShape shape = ProbeXmiFile(text.data(), text.size());
    EXPECT_TRUE(shape.wellFormed);
    EXPECT_TRUE(shape.HasModelRecord(false));
}

TEST(XmiFileShape, TextThatIsNoXmlIsNotWellFormed)
{
    const std::string text = "Petal version 42";
    EXPECT_FALSE(ProbeXmiFile(text.data(), text.size()).wellFormed);
}

} // namespace
