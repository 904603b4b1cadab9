// What scripts do to the model and to the file system: copies that keep the
// model sound, loops over lists that the body changes, the output file and its
// directory, and the limits of a run.

#include "ScriptFixture.h"

#include "model/MAssociation.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/AX_ConfigRec.h"
#include "model/MDiagramLine.h"
#include "model/PathUtil.h"
#include "platform/FileIo.h"
#include "support/ModelRelationships.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <unistd.h>

namespace {

// Runs small scripts against a little model whose root package is "shop", then checks the changed
// model, the text written and the engine's error. A test prepares the model or the script
// directory, calls Run with a whole script or RunBody with bare statements, and reads the result
// through engine, Output or the files in m_scripts. In the bodies "load rootid" yields shop, so
// p.elementlist walks shop's members. RunBody adds the heading without a line break, so line
// numbers in its errors are those of the body itself. Settings that steer a run, such as
// scriptDir, the current configuration and limits, must be in place before the run starts.
class ScriptModel : public ScriptFixture
{
protected:
    MClass* FindClass(const wxString& name)
    {
        // The first member of that name decides: if it is no class, the cast gives nullptr and no
        // later member of the same name is tried.
        for (MElement* member : shop->m_members)
            if (member->m_name == name)
                return dynamic_cast<MClass*>(member);
        return nullptr;
    }
};

// Copies by uuid instead of by variable: the first loop stores Order's uuid in a string, the
// second assigns that string to the Item variable. Two loops are used so that source is filled
// before Item is reached, whatever the order of the members.
TEST_F(ScriptModel, CopiedClassKeepsItsIdentityAndGetsMembersOfItsOwn)
{
    item->AddLink("kv:relationship-of-item");
    ASSERT_TRUE(RunBody("var Package p load rootid; var String source init \"\";\n"
                        "for each Class c in p.elementlist do\n"
                        "  if c.name is \"Order\" then set source to c.uuid; endif\n"
                        "endfor\n"
                        "for each Class c in p.elementlist do\n"
                        "  if c.name is \"Item\" then set c to source; endif\n"
                        "endfor"))
        << engine.GetError();
    const wxString itemUuid = item->m_uuid;
    EXPECT_EQ(item->m_name, "Order");
    EXPECT_EQ(item->m_ownerUuid, shop->m_uuid);
    EXPECT_EQ(Model().FindElement(itemUuid), item);
    // The link is Item's own and Order has no part in it, so it must outlive the copy just as the
    // uuid and the owner do.
    EXPECT_EQ(item->m_links, LinkList{MText(wxString("kv:relationship-of-item"))});
    ASSERT_EQ(item->m_attributes.size(), 2u);
    ASSERT_EQ(item->m_operations.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const MElement* copied = item->m_attributes[i].get();
        EXPECT_EQ(copied->m_name, order->m_attributes[i]->m_name);
        // Two elements with one uuid could not both be found in the model, so a copied attribute
        // needs a new uuid, has Item as its owner and is registered under its new uuid.
        EXPECT_NE(copied->m_uuid, order->m_attributes[i]->m_uuid);
        EXPECT_EQ(copied->m_ownerUuid, itemUuid);
        EXPECT_EQ(Model().FindElement(copied->m_uuid), copied);
        // The originals must still be found under their old uuids: registering the copies may not
        // displace them.
        EXPECT_EQ(Model().FindElement(order->m_attributes[i]->m_uuid), order->m_attributes[i].get());
    }
    const MElement* copiedPay = item->m_operations[0].get();
    ASSERT_EQ(copiedPay->m_parameters.size(), 1u);
    // The renewal of uuids goes below the operations: a parameter, two levels under the class,
    // gets a new one as well.
    EXPECT_NE(copiedPay->m_parameters[0]->m_uuid, pay->m_parameters[0]->m_uuid);
}

// The copy runs from the child package onto its own parent, the root. Sub is given values for
// file, lock and managed state that shop does not have, so that any of them carried over would
// show.
TEST_F(ScriptModel, CopiedPackageKeepsItsOwnFileAndRootState)
{
    MPackage* sub = nullptr;
    for (MElement* member : shop->m_members)
        if (member->m_kind == MKind::Package)
            sub = static_cast<MPackage*>(member);
    ASSERT_NE(sub, nullptr);
    sub->m_managed = true;
    sub->m_packageFile = "/models/sub.xkvp";
    sub->m_lockHandle = 1234;
    ASSERT_TRUE(RunBody("var Package p load rootid;\n"
                        "for each Package s in p.elementlist do set p to s; endfor"))
        << engine.GetError();
    // The name proves that the copy took place; without this check the expectations below would
    // also hold for an assignment that did nothing.
    EXPECT_EQ(shop->m_name, "Sub");
    EXPECT_FALSE(shop->m_managed);
    EXPECT_EQ(shop->m_packageFile, "");
    EXPECT_EQ(shop->m_lockHandle, -1);
    EXPECT_EQ(sub->m_lockHandle, 1234);
    // Shop keeps its five members, Sub among them, so the source of the copy is not destroyed by
    // being copied over its owner.
    EXPECT_EQ(shop->m_members.size(), 5u);
    // The handle 1234 comes from no real lock, so Sub's fields are put back before the fixture
    // takes the model down.
    sub->m_managed = false;
    sub->m_packageFile.clear();
    sub->m_lockHandle = -1;
}

// The inner loop removes two members while the outer one still stands on Order. The outer loop
// must neither visit the removed ones nor lose its place: of five members it prints Order, Item
// and Sub, and three remain.
TEST_F(ScriptModel, LoopSkipsElementsItsBodyRemoved)
{
    ASSERT_TRUE(RunBody("var Package p load rootid;\n"
                        "for each Element e in p.elementlist do\n"
                        "  println e.name;\n"
                        "  if e.name is \"Order\" then\n"
                        "    for each Element other in p.elementlist do\n"
                        "      if other.name is \"Payable\" or other.name is \"Customer\" then remove other; endif\n"
                        "    endfor\n"
                        "    println \"still \" + e.name;\n"
                        "  endif\n"
                        "endfor"))
        << engine.GetError();
    EXPECT_EQ(Output(), "Order\nstill Order\nItem\nSub\n");
    EXPECT_EQ(shop->m_members.size(), 3u);
}

TEST_F(ScriptModel, IteratorOfARemovedElementIsNotFound)
{
    EXPECT_FALSE(RunBody("var Package p load rootid;\n"
                         "for each Class c in p.elementlist do\n"
                         "  remove c;\n"
                         "  print c.name;\n"
                         "endfor"));
    // Removing c is no error in itself. The failure comes at the next use of the name, the print
    // on the body's fourth line, because the variable then refers to an element the model can no
    // longer find.
    EXPECT_EQ(engine.GetError(), "RUNTIME ERROR at line 4 :\nelement 'c' not found in the model\n");
}

// Removing a class takes with it the relationships that connect it but are
// kept elsewhere (a dependency in the package, an association owned by the
// other class): none is left pointing at the removed class.
TEST_F(ScriptModel, RemoveTakesTheRelationshipsKeptElsewhere)
{
    auto* dependency = new MDependency("needs");
    dependency->m_sourceUuid = item->m_uuid;
    dependency->m_targetUuid = order->m_uuid;
    const wxString needs = kvtest::FileRelationship(Manager(), dependency, shop->m_uuid);
    auto* association = new MAssociation(MKind::Association, "holds");
    association->m_end1.m_typeUuid = item->m_uuid;
    association->m_end2.m_typeUuid = order->m_uuid;
    const wxString holds = kvtest::FileRelationship(Manager(), association, item->m_uuid);
    // Checks the setup: Item is linked to both relationships before the run, so the empty list
    // expected afterwards means something.
    ASSERT_EQ(item->m_links.size(), 2u);
    // Taken before the run, since order points to a destroyed class once the script has removed
    // it.
    const wxString orderUuid = order->m_uuid;

    ASSERT_TRUE(RunBody("var Package p load rootid;\n"
                        "for each Class c in p.elementlist do\n"
                        "  if c.name is \"Order\" then remove c; endif\n"
                        "endfor"))
        << engine.GetError();
    EXPECT_EQ(Model().FindElement(orderUuid), nullptr);
    EXPECT_EQ(Model().FindElement(needs), nullptr);
    EXPECT_EQ(Model().FindElement(holds), nullptr);
    EXPECT_TRUE(item->m_links.empty());
    EXPECT_TRUE(item->m_relationships.empty());
    // Item is only the other end of both relationships and must survive their removal.
    EXPECT_EQ(Model().FindElement(item->m_uuid), item);
}

// A diagram that is not open keeps no record of what a remove took: the
// class's shape, the line of its relationship and a note's link to it go;
// the other class's shape and the note stay.
TEST_F(ScriptModel, RemoveTakesTheRecordsOffDiagramsThatAreNotOpen)
{
    auto* dependency = new MDependency("needs");
    dependency->m_sourceUuid = item->m_uuid;
    dependency->m_targetUuid = order->m_uuid;
    const wxString needs = kvtest::FileRelationship(Manager(), dependency, shop->m_uuid);
    MDiagram* diagram = Add<MDiagram>(shop, 1, "Overview");
    // A record has a uuid of its own and names the model element it shows in m_elementUuid. The
    // two are kept apart here because lines refer to records, not to elements.
    auto node = [&](const wxString& id, const wxString& shown) {
        auto* record = new MDiagramElement(wxString());
        record->m_uuid = id;
        record->m_elementUuid = shown;
        diagram->AddDiagramElement(record);
    };
    // The ends of a line are tags that hold the uuids of two records on the same diagram, so a
    // line can be left without an end even when it shows no element.
    auto line = [&](const wxString& id, const wxString& shown, const wxString& from, const wxString& to) {
        auto* record = new MDiagramLine(wxString());
        record->m_uuid = id;
        record->m_elementUuid = shown;
        record->SetTag("sourceId", from);
        record->SetTag("targetId", to);
        diagram->AddDiagramElement(record);
    };
    node("kv:rec-order", order->m_uuid);
    node("kv:rec-item", item->m_uuid);
    // An empty element uuid means that the record shows nothing from the model, so no removed
    // element may match it.
    node("kv:rec-note", wxString());
    line("kv:rec-needs", needs, "kv:rec-item", "kv:rec-order");
    // This line shows no relationship; its end at Order's shape is the only thing that ties it to
    // the removal. It goes because "kv:rec-order" goes, while "kv:rec-needs" also loses the
    // dependency it shows.
    line("kv:rec-link", wxString(), "kv:rec-note", "kv:rec-order");

    ASSERT_TRUE(RunBody("var Package p load rootid;\n"
                        "for each Class c in p.elementlist do\n"
                        "  if c.name is \"Order\" then remove c; endif\n"
                        "endfor"))
        << engine.GetError();
    EXPECT_EQ(Model().FindElement(needs), nullptr);
    std::vector<wxString> left;
    for (const auto& record : diagram->m_items)
        left.push_back(record->GetUuid());
    // The expected list also fixes the order: the records that stay keep their sequence.
    EXPECT_EQ(left, (std::vector<wxString>{"kv:rec-item", "kv:rec-note"}));
}

// Replaces the attribute list while a loop is walking it. The loop prints "id", copies Order onto
// itself, which must leave the name "Order" for the next test to match, and then copies Item over
// Order. Item has no attributes, so the loop finds nothing more to visit and Order's second
// attribute is never printed.
TEST_F(ScriptModel, CopyOverTheClassWhoseAttributesALoopWalks)
{
    ASSERT_TRUE(RunBody("var Package p load rootid;\n"
                        "for each Class c in p.elementlist do\n"
                        "  for each Attribute a in c.attributelist do\n"
                        "    println a.name;\n"
                        "    set c to c;\n"
                        "    if c.name is \"Order\" then for each Class d in p.elementlist do\n"
                        "      if d.name is \"Item\" then set c to d; endif endfor endif\n"
                        "  endfor\n"
                        "endfor"))
        << engine.GetError();
    EXPECT_EQ(Output(), "id\n");
    EXPECT_EQ(order->m_name, "Item");
    EXPECT_TRUE(order->m_attributes.empty());
}

TEST_F(ScriptModel, OutputFileOfTheDeclareSectionReplacesTheDefault)
{
    ASSERT_TRUE(wxMkdir(m_scripts.File("sub")));
    // The backslash is escaped twice, once for C++ and once for the script: the script reads
    // "sub\\mine.txt" and its string value is "sub\mine.txt".
    ASSERT_TRUE(Run("script t(String rootid)\n"
                    "declare\n"
                    "  var String greeting init \"hello\";\n"
                    "  set OUTPUTFILE to \"sub\\\\mine.txt\";\n"
                    "begin\n"
                    "  println greeting;\n"
                    "end."))
        << engine.GetError();
    // The backslash in the given name counts as a separator, so the file lies in "sub" and the
    // reported path has forward slashes.
    EXPECT_EQ(engine.GetOutputFileName(), m_scripts.Path() + "/sub/mine.txt");
    EXPECT_EQ(ReadOutput(m_scripts.File("sub/mine.txt")), "hello\n");
    // The declare section has run before a file is opened, so the default file is not even
    // created.
    EXPECT_FALSE(FileExists(DefaultOutput()));
}

TEST_F(ScriptModel, OutputFileInAMissingDirectoryIsARuntimeError)
{
    const wxString path = m_scripts.Path() + "/missing/out.txt";
    EXPECT_FALSE(Run("script t(String rootid) declare set OUTPUTFILE to \"missing/out.txt\"; begin\n"
                     "println \"lost\"; end."));
    EXPECT_EQ(engine.GetError(), "RUNTIME ERROR at line 1 :\nCannot open output file '" + path + "'\n");
    // The engine does not create the missing directory, and a run that opened no file reports an
    // empty name, not the one it tried.
    EXPECT_EQ(engine.GetOutputFileName(), "");
}

TEST_F(ScriptModel, MissingScriptDirectoryIsARuntimeErrorNotAFileInTheRoot)
{
    ModelRec properties = Model().GetProperties();
    properties.scriptDir = m_scripts.Path() + "/gone";
    // The properties were changed in a local copy; the model sees the new directory only through
    // this call. The directory "gone" is never created.
    Model().SetProperties(properties);
    EXPECT_FALSE(RunBody("println \"lost\";"));
    EXPECT_EQ(engine.GetError(), "RUNTIME ERROR at line 1 :\nCannot open output file '" + m_scripts.Path() +
                                     "/gone/korvantascript.out'\n");
    EXPECT_EQ(engine.GetOutputFileName(), "");
}

// A model that names no script folder (none, the settings' lone separator,
// or a folder relative to the working folder) writes its output where the
// program's logs go: the models folder, or the system's temporary folder
// when no settings name one; never the file system's root.
class ScriptWithoutFolder : public ScriptModel, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ScriptWithoutFolder, WritesTheOutputWhereTheLogsGo)
{
    ModelRec properties = Model().GetProperties();
    properties.scriptDir = GetParam();
    Model().SetProperties(properties);
    // A file that lay in the root before the test must not make it fail, so the check at the end
    // is made only when there was none.
    const bool rootHadOne = FileExists("/korvantascript.out");

    kvtest::TempDir models;
    AX_ConfigRec settings;
    settings.modelsDir = models.Path();
    {
        // The inner block ends this scope before the next one sets no settings at all, so the two
        // configurations never overlap.
        CurrentConfigScope scope(&settings);
        ASSERT_TRUE(RunBody("println \"kept\";")) << engine.GetError();
        EXPECT_EQ(engine.GetOutputFileName(), models.Path() + "/korvantascript.out");
        EXPECT_EQ(ReadOutput(models.File("korvantascript.out")), "kept\n");
    }

    CurrentConfigScope none(nullptr);
    wxString temporary = wxFileName::GetTempDir();
    // The system may name the folder with a separator at its end. Without this step "/tmp/" would
    // give "/tmp//korvantascript.out", which does not equal the engine's path.
    StripTrailingSeparator(temporary);
    const wxString inTemporary = temporary + "/korvantascript.out";
    ASSERT_TRUE(RunBody("println \"kept\";")) << engine.GetError();
    EXPECT_EQ(engine.GetOutputFileName(), inTemporary);
    EXPECT_EQ(ReadOutput(inTemporary), "kept\n");
    // The temporary folder is shared and outlives the test, unlike the models folder, so the file
    // has to be removed by hand.
    wxRemoveFile(inTemporary);
    if (!rootHadOne) {
        EXPECT_FALSE(FileExists("/korvantascript.out"));
    }
}

// The second value is a single backslash once C++ has read the literal.
INSTANTIATE_TEST_SUITE_P(Folders, ScriptWithoutFolder, ::testing::Values("", "\\", "scripts"));

// An output file that cannot be opened is no statement's fault: the error
// names the line of the script's header, never line 0 or a declaration's.
TEST_F(ScriptModel, UnopenedOutputIsReportedAtTheScriptHeader)
{
    ModelRec properties = Model().GetProperties();
    properties.scriptDir = m_scripts.Path() + "/gone";
    Model().SetProperties(properties);
    const wxString error = "Cannot open output file '" + m_scripts.Path() + "/gone/korvantascript.out'\n";
    for (const wxString& text :
         {wxString("-- lists nothing\n\nscript t(String rootid) begin\nend."),
          wxString("sub s() begin endsub\n\nscript t(String rootid)\ndeclare\n  var Number n init 1;\n"
                   "begin\n  println n;\nend.")}) {
        EXPECT_FALSE(Run(text));
        EXPECT_EQ(engine.GetError(), "RUNTIME ERROR at line 3 :\n" + error) << text;
    }
}

// A script may come from anyone: it writes only inside the script directory,
// and the refusal says where the output may go.
TEST_F(ScriptModel, OutputFileOutsideTheScriptDirectoryIsRefusedWithTheReason)
{
    kvtest::TempDir elsewhere;
    ASSERT_TRUE(wxMkdir(m_scripts.File("sub")));
    // Four ways out: a parent step with a slash, the same with backslashes, an absolute path, and
    // a path that enters the existing "sub" and climbs twice, so that "sub/../../out.txt" comes to
    // "../out.txt".
    for (const wxString& given : {wxString("../out.txt"), wxString("..\\..\\out.txt"),
                                  elsewhere.File("out.txt"), wxString("sub/../../out.txt")}) {
        wxString quoted = given;
        // A script string drops the backslash before a character that forms no escape. Undoubled,
        // "..\..\out.txt" would arrive as "....out.txt", a harmless name inside the directory, and
        // the test would miss its case.
        quoted.Replace("\\", "\\\\");
        EXPECT_FALSE(Run("script t(String rootid) declare set OUTPUTFILE to \"" + quoted +
                         "\"; begin println \"x\"; end."));
        // The message repeats the name as the script gave it, backslashes included, not the path
        // it resolves to.
        EXPECT_EQ(engine.GetError(), "RUNTIME ERROR at line 1 :\nIllegal output file name '" + given +
                                         "' (an output file must lie inside the script directory '" +
                                         m_scripts.Path() + "')\n");
        EXPECT_EQ(engine.GetOutputFileName(), "");
    }
    EXPECT_FALSE(FileExists(elsewhere.File("out.txt")));
}

// A file name with a control character is refused before anything is
// opened: with a NUL the system would write "a" while the run named the
// whole text, and no other control character can be seen or typed where
// the user looks for the file.
struct ControlNameCase
{
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique in the list.
    const char* name;
    wxUint32 control;
    // The hexadecimal digits that the error message shows after "U+", padded to four.
    const char* code;
};

// GoogleTest finds this by its parameter type and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const ControlNameCase& c, std::ostream* os) { *os << c.name; }

class ScriptOutputNames : public ScriptFixture,
                          public ::testing::WithParamInterface<ControlNameCase> {};

TEST_P(ScriptOutputNames, ControlCharacterInTheNameIsRefused)
{
    const ControlNameCase& c = GetParam();
    // Built from parts because a C string literal would end at the NUL, while a wxString keeps its
    // length and the "b.txt" behind it.
    const wxString given = wxString("a") + wxUniChar(c.control) + "b.txt";
    EXPECT_FALSE(Run("script t(String rootid) declare set OUTPUTFILE to \"" + given +
                     "\"; begin println \"x\"; end."));
    EXPECT_EQ(engine.GetError(), wxString("RUNTIME ERROR at line 1 :\nIllegal output file name "
                                          "'a?b.txt' (a file name holds no control characters; "
                                          "this one holds U+") +
                                     c.code + ")\n");
    EXPECT_EQ(engine.GetOutputFileName(), "");
    // Nothing at all was written: neither the name up to the NUL nor the
    // default file.
    EXPECT_EQ(FileIo::FolderNames(m_scripts.Path()),
              (std::unordered_set<std::string>{".", ".."}));
}

// The values come from the three groups of control characters: those below 0x20, 0x7F, and 0x80 to
// 0x9F. 0x9F is the last one refused; the next character, the no-break space 0xA0, is accepted in
// a test further down.
INSTANTIATE_TEST_SUITE_P(
    Controls, ScriptOutputNames,
    ::testing::Values(ControlNameCase{"Nul", 0x00, "0000"}, ControlNameCase{"Tab", 0x09, "0009"},
                      ControlNameCase{"LineFeed", 0x0A, "000A"},
                      ControlNameCase{"Escape", 0x1B, "001B"}, ControlNameCase{"Delete", 0x7F, "007F"},
                      ControlNameCase{"NextLine", 0x85, "0085"},
                      ControlNameCase{"LastC1", 0x9F, "009F"}),
    [](const auto& info) { return std::string(info.param.name); });

// A model text printed by a script may hold what no text file should: a
// control character, a lone surrogate, a non-character. The output stays
// UTF-8 that any reader decodes, each such character as U+FFFD.
TEST_F(ScriptModel, OutputOfTextsWithControlsAndLoneSurrogatesIsUtf8)
{
    // Five characters in a row must be replaced: three controls, half of a surrogate pair and a
    // non-character. The tab and the accented letter around them must come through unchanged.
    order->SetName(wxString("x") + wxUniChar(0x01) + wxUniChar(0x7F) + wxUniChar(0x85) +
                       wxUniChar(0xD800) + wxUniChar(0xFFFE) + "\ty" + wxString::FromUTF8("\xc3\xa9"),
                   true);
    ASSERT_TRUE(RunBody("var Package p load rootid;\n"
                        "for each Class c in p.elementlist do println c.name; endfor"))
        << engine.GetError();
    // Compared as bytes, since a decoded string could hide how the text was encoded.
    const std::string output = Output();
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_NE(output.find("x" + replacement + replacement + replacement + replacement + replacement +
                          "\ty\xC3\xA9\n"),
              std::string::npos)
        << output;
    wxString decoded;
    // The search above looks at one stretch only; this decodes the whole file.
    EXPECT_TRUE(TextFile::ReadText(DefaultOutput(), decoded)) << "the output is no UTF-8";
}

// The accepted side of the control character rule: the name must reach the file system unaltered,
// and the same text must find the file again.
TEST_F(ScriptModel, NamesBesideTheControlCharactersAreKept)
{
    // A no-break space and a letter beyond ASCII are parts of a name.
    const wxString given = wxString::FromUTF8("caf\xc3\xa9\xc2\xa0x.txt");
    ASSERT_TRUE(Run("script t(String rootid) declare set OUTPUTFILE to \"" + given +
                    "\"; begin print 1; end."))
        << engine.GetError();
    EXPECT_EQ(engine.GetOutputFileName(), m_scripts.Path() + "/" + given);
    EXPECT_EQ(ReadOutput(m_scripts.File(given)), "1");
}

TEST_F(ScriptModel, OutputThroughALinkLeavingTheDirectoryIsRefused)
{
    kvtest::TempDir elsewhere;
    // "out/x.txt" lies inside the directory as text, but "out" is a link to another folder. The
    // check must therefore follow links before it compares paths.
    ASSERT_EQ(::symlink(elsewhere.Path().utf8_str().data(), m_scripts.File("out").utf8_str().data()), 0);
    // The default name is a link to a file that does not exist yet. Opening it in the usual way
    // would create target.txt in the other folder.
    ASSERT_EQ(::symlink(elsewhere.File("target.txt").utf8_str().data(),
                        m_scripts.File("korvantascript.out").utf8_str().data()),
              0);
    EXPECT_FALSE(Run("script t(String rootid) declare set OUTPUTFILE to \"out/x.txt\"; begin end."));
    EXPECT_EQ(engine.GetError(), "RUNTIME ERROR at line 1 :\nIllegal output file name 'out/x.txt' (an output "
                                 "file must lie inside the script directory '" +
                                     m_scripts.Path() + "')\n");
    // Here no name was given by the script, so the refusal is a failure to open the default file,
    // not an illegal name.
    EXPECT_FALSE(RunBody("println \"x\";"));
    EXPECT_EQ(engine.GetError(),
              "RUNTIME ERROR at line 1 :\nCannot open output file '" + DefaultOutput() + "'\n");
    EXPECT_FALSE(FileExists(elsewhere.File("x.txt")));
    EXPECT_FALSE(FileExists(elsewhere.File("target.txt")));
}

// A link is no reason for refusal in itself; where it leads decides. "alias/../alias/x.txt" goes
// through "real", back to the script directory and into "real" again, so the file is found at
// "real/x.txt".
TEST_F(ScriptModel, LinkInsideTheDirectoryIsFollowed)
{
    ASSERT_TRUE(wxMkdir(m_scripts.File("real")));
    ASSERT_EQ(::symlink("real", m_scripts.File("alias").utf8_str().data()), 0);
    ASSERT_TRUE(Run("script t(String rootid) declare set OUTPUTFILE to \"alias/../alias/x.txt\"; begin\n"
                    "print 1; end."))
        << engine.GetError();
    EXPECT_EQ(ReadOutput(m_scripts.File("real/x.txt")), "1");
}

struct LimitCase
{
    const char* name;
    // Default limits with one of them lowered, so that a case can fail only for the limit it is
    // about.
    ScriptLimits limits;
    const char* text;
    const char* error;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ScriptLimitErrors : public ScriptFixture, public ::testing::WithParamInterface<LimitCase> {};

// Takes a plain function pointer, to which a lambda without captures converts. This allows the
// changed limits to be written inside the list of cases.
ScriptLimits With(void (*change)(ScriptLimits&))
{
    ScriptLimits limits;
    change(limits);
    return limits;
}

TEST_P(ScriptLimitErrors, EndTheRunWithTheirLine)
{
    // The fixture's limits have to be replaced before Run, which is what applies them.
    limits = GetParam().limits;
    EXPECT_FALSE(Run(GetParam().text));
    EXPECT_EQ(engine.GetError(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLimitErrors,
    ::testing::Values(
        LimitCase{"Steps", With([](ScriptLimits& l) { l.maxSteps = 1000; }),
                  "sub twice(Number n)\nbegin\n"
                  "  if n is below 30 then call twice(n + 1); call twice(n + 1); endif\nendsub\n"
                  "script t(String rootid) begin call twice(1); end.",
                  "RUNTIME ERROR at line 3 :\nScript step limit exceeded!!!\n"},
        LimitCase{"OutputSize", With([](ScriptLimits& l) { l.maxOutputBytes = 10; }),
                  "script t(String rootid) begin\nprintln \"12\";\nprintln \"12\";\nprintln \"x\";\nend.",
                  "RUNTIME ERROR at line 4 :\nOutput size limit exceeded!!!\n"},
        LimitCase{"ValueLengthInExpression", With([](ScriptLimits& l) { l.maxValueLength = 20; }),
                  "script t(String rootid) begin var String s init \"abcdefgh\";\n"
                  "set s to s + s;\nset s to s + s;\nend.",
                  "RUNTIME ERROR at line 3 :\nValue too long!!!\n"},
        LimitCase{"ValueLengthInPrint", With([](ScriptLimits& l) { l.maxValueLength = 5; }),
                  "script t(String rootid) begin\nprint \"abc\" + \"def\";\nend.",
                  "RUNTIME ERROR at line 2 :\nValue too long!!!\n"},
        LimitCase{"ScopesOfRecursionThroughNestedBlocks", With([](ScriptLimits& l) { l.maxThunks = 50; }),
                  "sub deep(Number n)\nbegin\n"
                  "  if 1 is 1 then if 1 is 1 then if 1 is 1 then call deep(n + 1); endif endif endif\n"
                  "endsub\nscript t(String rootid) begin call deep(1); end.",
                  "RUNTIME ERROR at line 3 :\nThunk stack overflow error!!!\n"},
        LimitCase{"Nesting", With([](ScriptLimits& l) { l.maxNesting = 3; }),
                  "script t(String rootid) begin\nif 1 is 1 then if 1 is 1 then\nif 1 is 1 then endif endif endif end.",
                  "PARSE ERROR at line 3 :\nnesting too deep near token 'then'\n"}));

// Holds the default nesting limit from both sides: 150 levels must run, 100000 must be refused.
TEST_F(ScriptModel, DeepNestingWithinTheDefaultLimitRuns)
{
    wxString text = "script t(String rootid) begin\n";
    for (int i = 0; i < 150; ++i)
        text += "if 1 is 1 then\n";
    text += "print \"deep\";\n";
    for (int i = 0; i < 150; ++i)
        text += "endif\n";
    ASSERT_TRUE(Run(text + "end.")) << engine.GetError();
    EXPECT_EQ(Output(), "deep");
    // The loops are never closed and p is never declared. Neither matters, because the parser must
    // give up at its limit, long before it reaches the end of the text.
    wxString tooDeep = "script t(String rootid) begin\n";
    for (int i = 0; i < 100000; ++i)
        tooDeep += "for each Class c in p.elementlist do ";
    EXPECT_FALSE(Run(tooDeep));
    // The loops all stand on the second line, so the line number is 2 wherever the limit lies.
    EXPECT_TRUE(engine.GetError().StartsWith("PARSE ERROR at line 2 :\nnesting too deep near token 'do'"));
}

} // namespace
