/*
 * Builds small petal files as strings, imports them and checks the diagrams that come back: shape
 * classes, flags, geometry, line ends, control points and label places. The diagram tests go
 * through ImportDiagram, which wraps model objects and a diagram in a Logical View, runs the
 * import and finds the diagram by its path; Record then picks a record by index. Expected
 * coordinates are the file's multiplied by 0.38 and rounded, so location (500, 1000) becomes x=190
 * and y=380. The wrapping cases call a static function directly and need no model.
 */
#include "RoseImportFixture.h"

namespace {

const std::string kHeader = "(object Petal version 50 charSet 0)\n";

// Holds no state of its own. Each ImportDiagram call starts from an emptied root, so a test can
// look up paths under DesignView without regard to what the fixture's model contained before.
class RoseImportDiagrams : public RoseImportTest
{
protected:
    // Imports a Logical View with the objects and the diagram given and
    // returns the diagram (found by name under the view or under `owner`).
    MDiagram* ImportDiagram(const std::string& models, const std::string& diagram, const wxString& name,
                            const wxString& owner = "DesignView")
    {
        // The root is emptied so that DesignView can only be the view made from the file's Logical
        // View. With an older view of the same name still in place, the search by path could stop
        // at the wrong one.
        Root()->Clear();
        // Both arguments are pasted in as raw petal text, `models` into logical_models and
        // `diagram` into logical_presentations, so each must close its own parentheses. An empty
        // `diagram` leaves an empty list; that is used where the diagram lies inside one of the
        // model objects.
        const wxString path = Write("model.mdl", kHeader + "(object Design \"Logical View\" quid \"D0\"\n"
                                                           " root_category (object Class_Category \"Logical View\" "
                                                           "quid \"P0\"\n  logical_models (list unit_reference_list\n" +
                                                     models + ")\n  logical_presentations (list unit_reference_list\n" +
                                                     diagram + ")))\n");
        // This has to come before the import, because the question about uuids is asked while the
        // import runs.
        ExpectUuidQuestion();
        AX_RoseImport importer;
        EXPECT_TRUE(Import(importer, path)) << importer.Log();
        // The empty log is checked for each import made here, so a single warning fails the test
        // even when the diagram itself looks right.
        EXPECT_EQ(U8(importer.Log()), "");
        return dynamic_cast<MDiagram*>(Find(owner + "/" + name));
    }

    // Answers a null diagram and an index past the end with null, so a missing record is caught by
    // an ASSERT_NE in the test and not by a read outside the list. The diagram keeps the ownership
    // of the record.
    static MDiagramItem* Record(MDiagram* diagram, size_t index)
    {
        return diagram && index < diagram->m_items.size() ? diagram->m_items[index].get() : nullptr;
    }
};

// The property strings go into the petal text and the remaining values are compared with the
// record. A case names only the properties it is about; what a plain view gets comes from the
// first row of the table.
struct ClassViewCase
{
    const char* name;
    const char* classProperties;
    const char* viewProperties;
    const char* shapeClass;
    int symbolKind;
    const char* flags;
    // The default belongs to a view without width and height: its centre is location (500, 1000)
    // times 0.38, and the box is 10 by 10.
    const char* geometry = "x=190;y=380;width=10;height=10";
    // Properties the view lists before its location.
    const char* leading = "";
};

// Makes googletest report a failing case by its name; without a printer it would show the bytes of
// the struct.
void PrintTo(const ClassViewCase& c, std::ostream* os) { *os << c.name; }

class RoseClassViews : public RoseImportDiagrams, public ::testing::WithParamInterface<ClassViewCase> {};

TEST_P(RoseClassViews, GeometryAndFlags)
{
    const ClassViewCase& c = GetParam();
    // `leading` stands before the location and viewProperties after it, so a case can put the same
    // property on either side and show that the order within a view makes no difference to the
    // result.
    MDiagram* diagram = ImportDiagram(std::string("(object Class \"A\" quid \"CA\" ") + c.classProperties + ")\n",
                                      std::string("(object ClassDiagram \"Main\" quid \"K1\" items (list x\n"
                                                  " (object ClassView \"Class\" \"Logical View::A\" @1 ") +
                                          c.leading + " location (500, 1000) quidu \"CA\" " + c.viewProperties +
                                          ")))\n",
                                      "Main");
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->m_diagramKind, 1);
    MDiagramItem* record = Record(diagram, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(U8(record->m_geometry), c.geometry);
    EXPECT_EQ(U8(record->m_shapeClass), c.shapeClass);
    // The cast is unchecked. It relies on a class view being read as an MDiagramElement, while the
    // records of lines are cast to MDiagramLine in the tests below.
    EXPECT_EQ(static_cast<MDiagramElement*>(record)->m_symbolKind, c.symbolKind);
    EXPECT_EQ(U8(Tag(*record, "flags")), c.flags);
    // The view names its class by quidu "CA"; the record must hold the uuid that class A has in
    // the model.
    EXPECT_EQ(record->m_elementUuid, Find("DesignView/A")->GetUuid());
    // Records are numbered from 1, so the record at index 0 has order 1.
    EXPECT_EQ(record->m_order, 1);
}

// The flags are compared as one text, so the order of their parts counts: iconmode or autosize
// first, then attrvisi, then opervisi. A width of 420 gives 159.6 and so 160, a height of 188
// gives 71.44 and so 71. A view with a size gets autosize=false even beside autoResize TRUE; a
// view without a size gets no autosize entry at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoseClassViews,
    ::testing::Values(
        ClassViewCase{"Plain", "", "", "AX_ClassShape", 4, "attrvisi=false;opervisi=false"},
        ClassViewCase{"Compartments", "", "IncludeAttribute TRUE IncludeOperation TRUE autoResize TRUE",
                      "AX_ClassShape", 4, "attrvisi=true;opervisi=true"},
        ClassViewCase{"IconWithoutStereotypeIsDropped", "", "icon \"Icon\"", "AX_ClassShape", 4,
                      "attrvisi=false;opervisi=false"},
        ClassViewCase{"ActorIcon", "stereotype \"Actor\"", "icon \"Actor\"", "AX_ActorShape", 1,
                      "iconmode=true;attrvisi=false;opervisi=false"},
        ClassViewCase{"InterfaceIcon", "stereotype \"Interface\"", "icon \"Interface\"", "AX_ClassShape", 4,
                      "iconmode=true;attrvisi=false;opervisi=false"},
        ClassViewCase{"IconFalse", "stereotype \"Interface\"", "icon FALSE", "AX_ClassShape", 4,
                      "attrvisi=false;opervisi=false"},
        // The size the other tool drew the box at, around its centre, kept
        // also where that tool sized the box to its texts.
        ClassViewCase{"SizedAndSizingItself", "", "IncludeAttribute TRUE width 420 height 188 autoResize TRUE",
                      "AX_ClassShape", 4, "autosize=false;attrvisi=true;opervisi=false",
                      "x=190;y=380;width=160;height=71"},
        ClassViewCase{"SizedByTheUser", "", "IncludeOperation TRUE width 300 height 126", "AX_ClassShape", 4,
                      "autosize=false;attrvisi=false;opervisi=true", "x=190;y=380;width=114;height=48"},
        ClassViewCase{"SizeBeforeTheLocation", "", "autoResize TRUE", "AX_ClassShape", 4,
                      "autosize=false;attrvisi=false;opervisi=false", "x=190;y=380;width=114;height=48", "width 300 height 126"},
        // A suppressed compartment stays hidden whatever the view says of it
        // before or after.
        ClassViewCase{"SuppressedCompartments", "",
                      "SuppressAttribute TRUE IncludeAttribute TRUE IncludeOperation TRUE SuppressOperation TRUE",
                      "AX_ClassShape", 4, "attrvisi=false;opervisi=false"},
        ClassViewCase{"OneCompartmentSuppressed", "", "IncludeAttribute TRUE IncludeOperation TRUE",
                      "AX_ClassShape", 4, "attrvisi=true;opervisi=false", "x=190;y=380;width=10;height=10",
                      "SuppressOperation TRUE"},
        ClassViewCase{"SuppressFalseHidesNothing", "", "SuppressAttribute FALSE IncludeAttribute TRUE",
                      "AX_ClassShape", 4, "attrvisi=true;opervisi=false"}),
    [](const ::testing::TestParamInfo<ClassViewCase>& info) { return std::string(info.param.name); });

TEST_F(RoseImportDiagrams, NoteIsMovedDownAndWrappedAtItsWidth)
{
    // The note takes its place from its own location (100, 100), not from the (50, 50) of the
    // label inside it. Notes and text boxes are also moved 24 down after scaling: 100 * 0.38 + 24
    // is 62 for the note, and 10 * 0.38 + 24 is 27.8, so 28, for the text. The class views above
    // are not moved.
    MDiagram* diagram = ImportDiagram("(object Class \"A\" quid \"CA\")\n",
                                      "(object ClassDiagram \"Main\" quid \"K1\" documentation \"about\" items (list x\n"
                                      " (object NoteView @1 location (100, 100)\n"
                                      "  label (object ItemLabel Parent_View @1 location (50, 50)\n"
                                      "   label \"The quick brown fox jumps over\")\n"
                                      "  width 211 height 100)\n"
                                      " (object Label @2 location (10, 10) label \"Title\" width 300)))\n",
                                      "Main");
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(U8(Tag(*diagram, "documentation")), "about");
    MDiagramItem* note = Record(diagram, 0);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(U8(note->m_shapeClass), "AX_NoteShape");
    EXPECT_EQ(static_cast<MDiagramElement*>(note)->m_symbolKind, 0);
    EXPECT_EQ(U8(note->m_geometry), "x=38;y=62;width=80;height=38");
    // At a width of 80 the note has room for 10 characters. The blank at index 9, before "brown",
    // comes too early; the one at index 15 is the first at or past the width, so the break follows
    // it. Counted afresh, "fox jumps over" has blanks at 3 and 9 only and stays whole.
    EXPECT_EQ(U8(Tag(*note, "contents")), "The quick brown \nfox jumps over");
    MDiagramItem* text = Record(diagram, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(U8(text->m_shapeClass), "AX_TextShape");
    // A text box keeps its size: only notes, states, objects and packages
    // take theirs from the file.
    EXPECT_EQ(U8(text->m_geometry), "x=4;y=28;width=10;height=10");
    EXPECT_EQ(U8(Tag(*text, "contents")), "Title");
    EXPECT_EQ(text->m_order, 2);
}

struct WrapCase
{
    const char* text;
    int width;
    const char* wrapped;
};

// Needs neither a model nor a file, since WrapText is static; hence the plain googletest base in
// place of the import fixture.
class RoseWrap : public ::testing::TestWithParam<WrapCase> {};

// A line is broken behind the first blank whose index, counted from the start of that line, is at
// least the width, and the blank stays at the end of the broken line. So "ab cd ef gh" at width 2
// breaks at index 2 of each piece. A word longer than the width is not cut, because only blanks
// are places for a break.
TEST_P(RoseWrap, BreaksAtTheFirstBlankAfterTheWidth)
{
    EXPECT_EQ(U8(AX_RoseImport::WrapText(GetParam().text, GetParam().width)), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoseWrap,
                         ::testing::Values(WrapCase{"abc def", 10, "abc def"}, WrapCase{"abcdefghijklm", 5, "abcdefghijklm"},
                                           WrapCase{"ab cd ef gh", 2, "ab \ncd \nef \ngh"},
                                           // The text's end is no place for a break: a text as long
                                           // as the width, or one ending on a blank, stays one line.
                                           WrapCase{"abcdefghij", 10, "abcdefghij"},
                                           WrapCase{"abcdefghij ", 10, "abcdefghij "},
                                           WrapCase{"abcdefghij klm", 10, "abcdefghij \nklm"},
                                           WrapCase{"a\nbcdef gh", 4, "a\nbcdef \ngh"}, WrapCase{"", 3, ""},
                                           // A line break of the text is a line end: no empty line is
                                           // added after it, and the next line is counted afresh.
                                           WrapCase{"abcdef\nab cd ef", 4, "abcdef\nab cd \nef"},
                                           // A wrapped text read back keeps its lines.
                                           WrapCase{"ab \ncd \nef \ngh\n", 2, "ab \ncd \nef \ngh\n"},
                                           WrapCase{"abcdefghijklm\n", 5, "abcdefghijklm\n"}));

struct ZoomCase
{
    const char* zoom;
    // The whole zoom text the diagram must hold. An empty string means the file's zoom was ignored
    // and the diagram's own setting stayed empty.
    const char* settings;
};

class RoseZoom : public RoseImportDiagrams, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(RoseZoom, TakesZoomsBetweenTenAndOneHundredForty)
{
    MDiagram* diagram = ImportDiagram("(object Class \"A\" quid \"CA\")\n",
                                      std::string("(object ClassDiagram \"Main\" quid \"K1\" zoom ") + GetParam().zoom +
                                          " items (list x))\n",
                                      "Main");
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(U8(diagram->m_zoom), GetParam().settings);
}

// Both limits lie outside the accepted range: 11 is taken, while 10 and 140 are ignored just like
// 150. The accepted value goes into inZoom and currZoom; outZoom is 40 in either accepted case.
INSTANTIATE_TEST_SUITE_P(Cases, RoseZoom,
                         ::testing::Values(ZoomCase{"100", "inZoom=100;outZoom=40;currZoom=100"},
                                           ZoomCase{"11", "inZoom=11;outZoom=40;currZoom=11"}, ZoomCase{"150", ""},
                                           ZoomCase{"10", ""}, ZoomCase{"140", ""}));

TEST_F(RoseImportDiagrams, SelfTransitionLoopsOverItsStateAndNestedStatesKeepTheirParent)
{
    // Called for the import alone. The diagram sits inside the State_Machine object, so the
    // `diagram` argument is empty, and the pointer returned here is replaced below by the one in
    // the machine's own list.
    MDiagram* diagram = ImportDiagram(
        "(object State_Machine \"life\" quid \"SM\" states (list States\n"
        "  (object State \"S\" quid \"S1\" transitions (list x (object State_Transition quid \"T1\" quidu \"S1\")))\n"
        "  (object State \"Inner\" quid \"S2\"))\n"
        " partitions (list Partitions)\n"
        " objects (list objects)\n"
        " statediagram (object State_Diagram \"life\" quid \"SD\" items (list x\n"
        "  (object StateView \"Normal\" \"S\" @1 location (527, 264) quidu \"S1\" width 158 height 106)\n"
        "  (object StateView \"Normal\" \"Inner\" @2 Parent_View @1 location (540, 270) quidu \"S2\")\n"
        "  (object SelfTransView \"\" @3 location (600, 100) quidu \"T1\" client @1 supplier @1 line_style 3))))\n",
        "", "life", "DesignView/life");
    // The diagram is found under the state machine.
    MElement* machine = Find("DesignView/life");
    ASSERT_NE(machine, nullptr);
    auto* container = static_cast<MContainer*>(machine);
    ASSERT_EQ(container->m_diagrams.size(), 1u);
    diagram = static_cast<MDiagram*>(container->m_diagrams[0]);
    EXPECT_EQ(diagram->m_diagramKind, 13);
    // The records are used below without null checks of their own, so a wrong count has to end the
    // test here.
    ASSERT_EQ(diagram->m_items.size(), 3u);
    MDiagramItem* state = Record(diagram, 0);
    // 527 * 0.38 is 200.26, 264 gives 100.32, 158 gives 60.04 and 106 gives 40.28, each rounded to
    // a whole number. As with class views, a size in the file turns autosize off.
    EXPECT_EQ(U8(state->m_geometry), "x=200;y=100;width=60;height=40");
    EXPECT_EQ(U8(Tag(*state, "flags")), "autosize=false;attrvisi=false;opervisi=false");
    // Parent_View @1 is a view number of the file. It must become the uuid of the parent's record,
    // not that of the state element S which the record shows.
    EXPECT_EQ(Record(diagram, 1)->m_parentId, state->GetUuid());
    MDiagramItem* loop = Record(diagram, 2);
    EXPECT_EQ(U8(loop->m_shapeClass), "AX_TransitionShape");
    EXPECT_EQ(static_cast<MDiagramLine*>(loop)->m_lineKind, 13);
    EXPECT_EQ(Tag(*loop, "sourceId"), state->GetUuid());
    EXPECT_EQ(Tag(*loop, "targetId"), state->GetUuid());
    EXPECT_EQ(U8(Tag(*loop, "straight")), "X");
    // The loop starts and ends at the state's centre (200, 100). The keys run p0 to p3 and then
    // p5; there is no p4 in the text.
    EXPECT_EQ(U8(Tag(*loop, "controlpoints")),
              "p0=(200.00,100.00);p1=(200.00,32.00);p2=(278.00,32.00);p3=(278.00,100.00);p5=(200.00,100.00)");
    // The loop is complete as imported. It must not carry the mark that lines between two shapes
    // get when their ends still have to be moved.
    EXPECT_FALSE(loop->FindTaggedValue("___K_need_adjust"));
}

// Generalizations the other tool draws as one tree that ends in one triangle:
// each line runs from its subclass to the bar and on along the shared part to
// the superclass, whatever way the tree lists its points, and is moved onto
// the shapes when the diagram opens; the tree leaves no record of its own.
struct TreeCase
{
    const char* name;
    const char* treePoints;
    // The classes' view sizes; where the file gives them, the shapes keep
    // them and the file's ends lie on their borders, which the lines keep.
    const char* classSize = "";
    // Whether the lines must carry ___K_need_adjust. It is true when the classes have no size in
    // the file, and false when the sizes are kept.
    bool endsAdjusted = true;
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class RoseInheritanceTrees : public RoseImportDiagrams, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(RoseInheritanceTrees, JoinEveryLineToTheSharedPart)
{
    // The InheritViews stop at the bar, at their terminal_attachment, and name the tree in
    // drawSupplier. A line is its origin, its terminal and then the tree's points from the bar to
    // the superclass: for Left (500, 900), (500, 700), (1000, 700), (1000, 400), which scale to
    // (190, 342), (190, 266), (380, 266), (380, 152).
    MDiagram* diagram = ImportDiagram(
        "(object Class \"Base\" quid \"CB\")\n"
        "(object Class \"Left\" quid \"CL\" superclasses (list inheritance_relationship_list\n"
        " (object Inheritance_Relationship quid \"G1\" quidu \"CB\")))\n"
        "(object Class \"Right\" quid \"CR\" superclasses (list inheritance_relationship_list\n"
        " (object Inheritance_Relationship quid \"G2\" quidu \"CB\")))\n",
        std::string("(object ClassDiagram \"Main\" quid \"K1\" items (list x\n"
                    " (object ClassView \"Class\" \"Base\" @1 location (1000, 300) quidu \"CB\" ") +
            GetParam().classSize +
            ")\n"
            " (object ClassView \"Class\" \"Left\" @2 location (500, 1000) quidu \"CL\" " +
            GetParam().classSize +
            ")\n"
            " (object ClassView \"Class\" \"Right\" @3 location (1500, 1000) quidu \"CR\" " +
            GetParam().classSize +
            ")\n"
            " (object InheritTreeView \"\" @4 location (1000, 700) line_color 3342489 supplier @1\n"
                    "  vertices (list Points " +
            GetParam().treePoints +
            "))\n"
            " (object InheritView \"\" @5 stereotype TRUE quidu \"G1\" client @2 supplier @1 line_style 3\n"
            "  origin_attachment (500, 900) terminal_attachment (500, 700) drawSupplier @4)\n"
            " (object InheritView \"\" @6 stereotype TRUE quidu \"G2\" client @3 supplier @1 line_style 3\n"
            "  origin_attachment (1500, 900) terminal_attachment (1500, 700) drawSupplier @4)))\n",
        "Main");
    ASSERT_NE(diagram, nullptr);
    // Five records are the three classes and the two lines in the order of the items list, which
    // puts the lines at indexes 3 and 4. A sixth would be the tree itself.
    ASSERT_EQ(diagram->m_items.size(), 5u);
    MDiagramItem* base = Record(diagram, 0);
    const struct
    {
        size_t index;
        const MDiagramItem* subclass;
        const char* points;
    } lines[] = {
        {3, Record(diagram, 1), "p0=(190.00,342.00);p1=(190.00,266.00);p2=(380.00,266.00);p3=(380.00,152.00)"},
        {4, Record(diagram, 2), "p0=(570.00,342.00);p1=(570.00,266.00);p2=(380.00,266.00);p3=(380.00,152.00)"},
    };
    for (const auto& expected : lines) {
        const MDiagramItem* line = Record(diagram, expected.index);
        ASSERT_NE(line, nullptr);
        SCOPED_TRACE(expected.index);
        EXPECT_EQ(line->m_kind, MKind::DiagramLine);
        EXPECT_EQ(static_cast<const MDiagramLine*>(line)->m_lineKind, 6);
        EXPECT_NE(Model().FindElement(line->m_elementUuid), nullptr);
        EXPECT_EQ(Tag(*line, "sourceId"), expected.subclass->GetUuid());
        EXPECT_EQ(Tag(*line, "targetId"), base->GetUuid());
        EXPECT_EQ(U8(Tag(*line, "controlpoints")), expected.points);
        // A missing tag counts as false here: the tag must exist and hold true before an
        // adjustment is seen as asked for.
        bool adjust = false;
        EXPECT_EQ(line->GetTagBool("___K_need_adjust", adjust) && adjust, GetParam().endsAdjusted);
        // Tags that begin with four underscores and a small k are working notes of the import and
        // must be gone at its end. ___K_need_adjust has three underscores and a capital K, so it
        // passes this check.
        for (const auto& tag : line->m_taggedValues)
            EXPECT_FALSE(tag.key.StartsWith("____k_")) << U8(tag.key);
    }
}

// The first two rows list the same two points in opposite order and must give the same lines. In
// the third, a height of 200 around Base's y of 300 reaches down to 400, where the tree ends, and
// around the subclasses' 1000 up to 900, where the lines start. Those ends are already on the
// borders and need no move.
INSTANTIATE_TEST_SUITE_P(Cases, RoseInheritanceTrees,
                         ::testing::Values(TreeCase{"FromTheBarToTheSuperclass", "(1000, 700) (1000, 400)"},
                                           TreeCase{"FromTheSuperclassToTheBar", "(1000, 400) (1000, 700)"},
                                           TreeCase{"SizedClassesKeepTheEndsOfTheFile", "(1000, 700) (1000, 400)",
                                                    "width 300 height 200 autoResize TRUE", false}),
                         [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// The roles are listed a, then b, and neither has is_principal. The order therefore decides the
// ends, and the expected directions in the tests that share this text depend on it.
const char* const kTwoClassesAndAnAssociation =
    "(object Class \"A\" quid \"CA\")\n(object Class \"B\" quid \"CB\")\n"
    "(object Association \"uses\" quid \"S1\" roles (list role_list\n"
    " (object Role \"a\" quid \"RA\" quidu \"CA\")\n"
    " (object Role \"b\" quid \"RB\" quidu \"CB\")))\n";

TEST_F(RoseImportDiagrams, RoleViewsPutTheAssociationsSecondEndAtTheTarget)
{
    MDiagram* diagram = ImportDiagram(
        kTwoClassesAndAnAssociation,
        "(object ClassDiagram \"Main\" quid \"K1\" items (list x\n"
        " (object ClassView \"Class\" \"A\" @1 location (100, 100) quidu \"CA\")\n"
        " (object ClassView \"Class\" \"B\" @2 location (900, 100) quidu \"CB\")\n"
        " (object AssociationViewNew \"uses\" @3 location (500, 100) quidu \"S1\"\n"
        "  roleview_list (list RoleViews\n"
        "   (object RoleView \"a\" @4 Parent_View @3 location (0, 0) quidu \"RA\" client @3 supplier @1\n"
        "    vertices (list Points (500, 100) (100, 100)))\n"
        "   (object RoleView \"b\" @5 Parent_View @3 location (0, 0) quidu \"RB\" client @3 supplier @2\n"
        "    vertices (list Points (500, 100) (900, 100)) line_style 3)))))\n",
        "Main");
    ASSERT_NE(diagram, nullptr);
    // The association view and its two role views together make one line record, so only three
    // records are expected from five views.
    ASSERT_EQ(diagram->m_items.size(), 3u);
    MDiagramItem* a = Record(diagram, 0);
    MDiagramItem* b = Record(diagram, 1);
    MDiagramItem* line = Record(diagram, 2);
    EXPECT_EQ(static_cast<MDiagramLine*>(line)->m_lineKind, 3);
    // Without "is_principal" the second role read (b) is end 1 and a is end 2.
    EXPECT_EQ(Tag(*line, "targetId"), a->GetUuid());
    EXPECT_EQ(Tag(*line, "sourceId"), b->GetUuid());
    // Only the second role view has line_style 3; that is enough to make the joined line straight.
    EXPECT_EQ(U8(Tag(*line, "straight")), "X");
    // The first Points list runs backwards and a later one is appended; the
    // point where the roles meet on a straight segment is no bend, and the
    // points run from the source (b) to the target (a).
    EXPECT_EQ(U8(Tag(*line, "controlpoints")), "p0=(342.00,38.00);p1=(38.00,38.00)");
}

// The role labels of an association view are kept with the places the
// file draws them at, by the line's end they belong to: the same whether
// the association is read before its line or in a later package.
class RoseRoleLabels : public RoseImportDiagrams, public ::testing::WithParamInterface<bool> {};

TEST_P(RoseRoleLabels, KeepTheirPlacesByTheEndTheyBelongTo)
{
    const bool associationLater = GetParam();
    // The classes and the association are separate texts so that the association can go either
    // beside the classes or into a package that is read after the diagram.
    const std::string classes = "(object Class \"A\" quid \"CA\")\n(object Class \"B\" quid \"CB\")\n";
    const std::string association = "(object Association \"uses\" quid \"S1\" roles (list role_list\n"
                                    " (object Role \"a\" quid \"RA\" quidu \"CA\")\n"
                                    " (object Role \"b\" quid \"RB\" quidu \"CB\")))\n";
    // Role labels stand before quidu, client and vertices in some places and after them in others.
    // A label's end of the line can therefore not be settled at the moment the label is read.
    const std::string diagram =
        "(object ClassDiagram \"Main\" quid \"K1\" items (list x\n"
        " (object ClassView \"Class\" \"A\" @1 location (100, 100) quidu \"CA\")\n"
        " (object ClassView \"Class\" \"B\" @2 location (900, 100) quidu \"CB\")\n"
        " (object AssociationViewNew \"uses\" @3 location (500, 100) quidu \"S1\"\n"
        "  label (object SegLabel @9 Parent_View @3 location (500, 60) anchor_loc 1 nlines 1 label \"uses\")\n"
        "  roleview_list (list RoleViews\n"
        "   (object RoleView \"a\" @4 Parent_View @3 location (0, 0)\n"
        "    label (object SegLabel @6 Parent_View @4 location (300, 150) anchor 1 nlines 1 label \"+a\")\n"
        "    quidu \"RA\" client @3 supplier @1\n"
        "    vertices (list Points (500, 100) (100, 100)))\n"
        "   (object RoleView \"b\" @5 Parent_View @3 location (0, 0)\n"
        "    label (object SegLabel @7 Parent_View @5 location (700, 150) anchor 1 nlines 1 label \"+b\")\n"
        "    label (object SegLabel @10 Parent_View @5 location (650, 250) anchor 1 nlines 2 label \"+b\")\n"
        "    quidu \"RB\" client @3 supplier @2\n"
        "    vertices (list Points (500, 100) (900, 100))\n"
        "    label (object SegLabel @8 Parent_View @5 location (800, 50) anchor 2 nlines 1 label \"0..*\"))))))\n";
    // In the later case package First carries the diagram as part of `models`, so the `diagram`
    // argument is empty and the search starts at DesignView/First. Package Second with the
    // association follows it, so the line's element is still unknown when its view is read.
    MDiagram* read = associationLater
                         ? ImportDiagram("(object Class_Category \"First\" quid \"P1\"\n"
                                         " logical_models (list unit_reference_list\n" +
                                             classes +
                                             ")\n logical_presentations (list unit_reference_list\n" + diagram +
                                             "))\n(object Class_Category \"Second\" quid \"P2\"\n"
                                             " logical_models (list unit_reference_list\n" +
                                             association + "))\n",
                                         "", "Main", "DesignView/First")
                         : ImportDiagram(classes + association, diagram, "Main");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_items.size(), 3u);
    const MDiagramItem* line = Record(read, 2);
    // The association's second end (a) is the line's target: its role name
    // is the label at the line's end (region 6); b's name and multiplicity
    // are at its start (regions 4 and 3). The association's own name, and a
    // label of two lines, are not placed.
    EXPECT_EQ(Tag(*line, "targetId"), Record(read, 0)->GetUuid());
    // The places are the labels' locations scaled: (300, 150) gives (114, 57), (700, 150) gives
    // (266, 57) and (800, 50) gives (304, 19). The entries follow the order of the labels in the
    // file. The label with anchor 1 is a role name and the one with anchor 2 the multiplicity.
    EXPECT_EQ(U8(Tag(*line, "___K_label_places")), "p6=(114.00,57.00);p4=(266.00,57.00);p3=(304.00,19.00)");
    for (const auto& tag : line->m_taggedValues)
        EXPECT_FALSE(tag.key.StartsWith("____k_")) << U8(tag.key);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoseRoleLabels, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AssociationInALaterPackage" : "AssociationReadFirst");
                         });

// Each role runs from the point where the roles meet to its class; the line
// keeps that point once, and only where it is a bend, and runs from its
// source (b, the association's first end) to its target (a).
struct RolePointsCase
{
    const char* first;
    const char* second;
    const char* points;
};

void PrintTo(const RolePointsCase& c, std::ostream* os) { *os << c.first << " / " << c.second; }

class RoseRolePoints : public RoseImportDiagrams, public ::testing::WithParamInterface<RolePointsCase> {};

TEST_P(RoseRolePoints, JoinAtTheirMeetingPoint)
{
    const RolePointsCase& c = GetParam();
    // B's view stands at (900, 500) in each row, also where its role ends at (900, 100). The first
    // expected point there is (342, 38), so the line's end comes from the role's vertices and not
    // from the centre of the view.
    MDiagram* diagram = ImportDiagram(
        kTwoClassesAndAnAssociation,
        std::string("(object ClassDiagram \"Main\" quid \"K1\" items (list diagram_item_list\n"
                    " (object ClassView \"Class\" \"A\" @1 location (100, 100) quidu \"CA\")\n"
                    " (object ClassView \"Class\" \"B\" @2 location (900, 500) quidu \"CB\")\n"
                    " (object AssociationViewNew \"uses\" @3 location (500, 300) quidu \"S1\"\n"
                    "  roleview_list (list RoleViews\n"
                    "   (object RoleView \"a\" @4 Parent_View @3 location (0, 0) quidu \"RA\" client @3 "
                    "supplier @1\n    vertices (list Points ") +
            c.first +
            "))\n   (object RoleView \"b\" @5 Parent_View @3 location (0, 0) quidu \"RB\" client @3 supplier @2\n"
            "    vertices (list Points " +
            c.second + "))))))\n",
        "Main");
    ASSERT_NE(diagram, nullptr);
    MDiagramItem* line = Record(diagram, 2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(U8(Tag(*line, "controlpoints")), c.points);
}

// The result is the second role's list read backwards, then the first role's list read forwards.
// In the middle row (500, 300) lies between (500, 500) and (500, 100) on one vertical, so it is
// dropped; in the first row the direction changes at (500, 500), so that point stays as (190,
// 190).
INSTANTIATE_TEST_SUITE_P(
    Cases, RoseRolePoints,
    ::testing::Values(
        // A bend where the roles meet stays.
        RolePointsCase{"(500, 500) (100, 100)", "(500, 500) (900, 100)",
                       "p0=(342.00,38.00);p1=(190.00,190.00);p2=(38.00,38.00)"},
        // Bends in both roles; the meeting point splits a straight segment.
        RolePointsCase{"(500, 300) (500, 100) (100, 100)", "(500, 300) (500, 500) (900, 500)",
                       "p0=(342.00,190.00);p1=(190.00,190.00);p2=(190.00,38.00);p3=(38.00,38.00)"},
        // All bends in one role.
        RolePointsCase{"(300, 100) (100, 100)", "(300, 100) (500, 100) (500, 500) (900, 500)",
                       "p0=(342.00,190.00);p1=(190.00,190.00);p2=(190.00,38.00);p3=(38.00,38.00)"}));

TEST_F(RoseImportDiagrams, LineEndNamingNoRecordTakesTheLinesOwnPoint)
{
    // No item has the number @99. The source end takes the centre of A, (500, 1000) or (190, 380)
    // after scaling; the target end falls back to the line's own location (100, 200), which is
    // (38, 76).
    MDiagram* diagram = ImportDiagram(
        "(object Class \"A\" quid \"CA\" superclasses (list x (object Inheritance_Relationship quid \"G1\" "
        "quidu \"CB\")))\n(object Class \"B\" quid \"CB\")\n",
        "(object ClassDiagram \"Main\" quid \"K1\" items (list x\n"
        " (object ClassView \"Class\" \"A\" @1 location (500, 1000) quidu \"CA\")\n"
        " (object InheritView \"\" @2 location (100, 200) quidu \"G1\" client @1 supplier @99)))\n",
        "Main");
    ASSERT_NE(diagram, nullptr);
    MDiagramItem* line = Record(diagram, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(static_cast<MDiagramLine*>(line)->m_lineKind, 6);
    EXPECT_EQ(U8(line->m_geometry), "x=38;y=76");
    EXPECT_EQ(Tag(*line, "sourceId"), Record(diagram, 0)->GetUuid());
    // With no record to point to, the tag keeps the reference as the file wrote it.
    EXPECT_EQ(U8(Tag(*line, "targetId")), "@99");
    EXPECT_EQ(U8(Tag(*line, "controlpoints")), "p0=(190.00,380.00);p1=(38.00,76.00)");
    bool adjust = false;
    EXPECT_TRUE(line->GetTagBool("___K_need_adjust", adjust));
    EXPECT_TRUE(adjust);
}

// Link L1 carries "ping" from a to b, and L2 joins b to itself with "self". The diagrams refer to
// these objects by the quids OA, OB, G1 and G3, and to the mechanism by its number @50, so these
// values must match on both sides.
const char* const kCollaboration =
    "(object Mechanism @50 quid \"M1\" logical_models (list unit_reference_list\n"
    " (object Object \"a\" quid \"OA\" collaborators (list link_list\n"
    "  (object Link quid \"L1\" supplier \"b\" quidu \"OB\" messages (list Messages\n"
    "   (object Message \"ping\" quid \"G1\" dir \"FromClientToSupplier\")))))\n"
    " (object Object \"b\" quid \"OB\" collaborators (list link_list\n"
    "  (object Link quid \"L2\" supplier \"b\" quidu \"OB\" messages (list Messages\n"
    "   (object Message \"self\" quid \"G3\" dir \"FromClientToSupplier\")))))))\n";

TEST_F(RoseImportDiagrams, MessagesGetTheirPositionsAndSelfMessagesTheirLoop)
{
    // The mechanism has no name in the file and is found under the name of its diagram, so the
    // diagram "checkout" lies inside a collaboration "checkout".
    MDiagram* diagram = ImportDiagram(
        kCollaboration,
        "(object InteractionDiagram \"checkout\" mechanism_ref @50 quid \"I1\" items (list x\n"
        " (object InterObjView \"a\" @10 location (300, 100) quidu \"OA\" width 300 height 900)\n"
        " (object InterObjView \"b\" @11 location (800, 100) quidu \"OB\")\n"
        " (object InterMessView \"\" @12 location (550, 300)\n"
        "  label (object SegLabel @13 Parent_View @12 location (550, 280) quidu \"G1\" anchor_loc 1)\n"
        "  line_style 3 client @10 supplier @11)\n"
        " (object SelfMessView \"\" @14 location (0, 395)\n"
        "  label (object SegLabel @15 Parent_View @14 location (850, 380) quidu \"G3\")\n"
        "  client @11 supplier @11)))\n",
        "checkout", "DesignView/checkout");
    ASSERT_NE(diagram, nullptr);
    ASSERT_EQ(diagram->m_items.size(), 4u);
    MDiagramItem* a = Record(diagram, 0);
    MDiagramItem* b = Record(diagram, 1);
    EXPECT_EQ(U8(a->m_shapeClass), "AX_ObjectShape");
    EXPECT_EQ(U8(a->m_geometry), "x=114;y=38;width=114;height=342");
    MDiagramItem* ping = Record(diagram, 2);
    EXPECT_EQ(U8(ping->m_shapeClass), "AX_MessageShape");
    EXPECT_EQ(static_cast<MDiagramLine*>(ping)->m_lineKind, 8);
    // The message view has no quidu of its own; the quidu "G1" on its label is what ties the line
    // to the message.
    EXPECT_EQ(ping->m_elementUuid, Find("DesignView/checkout/ping")->GetUuid());
    EXPECT_EQ(Tag(*ping, "sourceId"), a->GetUuid());
    EXPECT_EQ(Tag(*ping, "targetId"), b->GetUuid());
    EXPECT_EQ(U8(Tag(*ping, "synchtype")), "2");
    // Both ends are at the height of the view's location, 300 * 0.38 = 114. This position is all
    // an ordinary message keeps: it gets no points, and no straight tag in spite of its line_style
    // 3.
    EXPECT_EQ(U8(Tag(*ping, "lfpos")), "yposfm=114.00;yposto=114.00");
    EXPECT_FALSE(ping->FindTaggedValue("controlpoints"));
    EXPECT_FALSE(ping->FindTaggedValue("straight"));
    MDiagramItem* self = Record(diagram, 3);
    EXPECT_EQ(static_cast<MDiagramLine*>(self)->m_lineKind, 9);
    EXPECT_EQ(self->m_elementUuid, Find("DesignView/checkout/self")->GetUuid());
    // 395 * 0.38 is 150.1, so the loop leaves at 150 and returns 12 lower. It hangs on b's
    // lifeline at 800 * 0.38 = 304 and reaches 34 to the right; the view's own x of 0 plays no
    // part.
    EXPECT_EQ(U8(Tag(*self, "lfpos")), "yposfm=150.00;yposto=162.00");
    EXPECT_EQ(U8(Tag(*self, "controlpoints")),
              "p0=(304.00,150.00);p1=(338.00,150.00);p2=(338.00,162.00);p3=(304.00,162.00)");
}

} // namespace
