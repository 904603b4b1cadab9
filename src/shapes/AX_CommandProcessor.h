#pragma once
// Undo and redo of diagram edits. Every edit the user can take back is one
// AX_DiagramCommand: a name for the Edit menu and an ordered list of records,
// each naming one shape and what happens to it (added, removed, or its state
// exchanged with a saved copy). The view's AX_CommandProcessor keeps the
// history, owns every command handed to it and keeps the Undo and Redo items
// of the Edit menu labelled with the commands' names.

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <functional>
#include <list>
#include <memory>
#include <vector>

class MDatatype;
class MElement;
class MPackage;
class MStereotype;
class wxDiagram;
class wxMenu;
class wxShape;

// What a record does to its shape; the codes are those the commands use.
enum CommandStateType {
    kStateAddShape = 2,
    kStateAddLine = 3,
    kStateProperties = 4,
    kStateMove = 6,
    kStateSize = 7,
    kStateShapeAttachments = 13,
    kStateLineAttachments = 14,
    kStateAlign = 15,
    kStateLinePoints = 16,
    kStateStraighten = 18,
    kStateLineMove = 19,
    kStateAddSelected = 21,
    kStateAddLineSelected = 22,
    kStateMessageMove = 23,
    kStateDeepCut = 58,
    kStateReplaceLineOld = 68,
    kStateReplaceLineNew = 69,
    kStateCut = 5030,
};

// Edit menu items the processor labels.
constexpr int kUndoMenuId = 5007;
constexpr int kRedoMenuId = 5008;

class AX_CommandState : public wxObject
{
public:
    AX_CommandState(int kind = 0, wxShape* saved = nullptr, wxShape* live = nullptr);
    // Destroys the saved copy (which is never on a diagram).
    ~AX_CommandState() override;
    AX_CommandState(const AX_CommandState&) = delete;
    AX_CommandState& operator=(const AX_CommandState&) = delete;

    // Performs the record the first time and on every redo; Undo the
    // reverse. False only when the model element of a shape being added
    // cannot be restored.
    virtual bool Do();
    virtual bool Undo();

    // The model element behind the shape: saved with its shape, restored,
    // deleted, or the saved contents read back. They do nothing (answer true,
    // none) when the record's element flag is clear.
    virtual void SaveElement(wxShape* shape);
    virtual bool RestoreElement(wxShape* shape);
    virtual void RemoveElement(wxShape* shape);
    virtual MElement* GetSavedElement(wxShape* shape);

    int GetKind() const { return m_kind; }
    wxShape* GetSavedShape() const { return m_savedShape; }
    wxShape* GetLiveShape() const { return m_liveShape; }
    wxDiagram* GetDiagram() const { return m_diagram; }
    void SetDiagram(wxDiagram* diagram) { m_diagram = diagram; }
    bool GetElementFlag() const { return m_elementFlag; }
    void SetElementFlag(bool flag) { m_elementFlag = flag; }
    int GetFromPosition() const { return m_fromPosition; }
    int GetToPosition() const { return m_toPosition; }

    // Move records: the ids of every shape the gesture moved (their
    // containers are fitted and their lines follow after each run and each
    // undo), whether the gesture changed nesting (the containers' inner-shape
    // lists are rebuilt then) and the lines kept straight that are rerouted.
    std::vector<wxString>& GetMovedShapeIds() { return m_movedShapeIds; }
    std::vector<wxString>& GetStraightLineIds() { return m_straightLineIds; }
    bool GetNestingChanged() const { return m_nestingChanged; }
    void SetNestingChanged(bool changed) { m_nestingChanged = changed; }

private:
    bool AddShape();
    bool AddLine();
    // The element behind the shape to add goes into the model: the saved
    // copy on the first run, and on a redo only when the model lacks it (an
    // element still in the model keeps the state it has now), except for a
    // replacing line, whose copy holds the element's new end.
    bool FileAddedElement();
    // Undoing an addition whose first run filed the element takes the
    // element out again, its saved copy keeping its current state.
    void TakeBackAddedElement();
    bool RemoveShape();
    bool PutBack();
    bool TakeBack(bool line);
    bool Exchange();

    wxShape* m_savedShape = nullptr;
    wxShape* m_liveShape = nullptr;
    wxDiagram* m_diagram = nullptr;
    int m_kind = 0;
    int m_fromPosition = 0;
    int m_toPosition = 0;
    bool m_elementFlag = true;
    std::vector<wxString> m_movedShapeIds;
    std::vector<wxString> m_straightLineIds;
    bool m_nestingChanged = false;

    // Additions: whether the record has run once, and whether that run
    // filed the element (the model did not have it before).
    bool m_ranOnce = false;
    bool m_filedElement = false;

    // Where a removed shape stood in the diagram's drawing order, so that
    // undoing the removal puts it back there; -1 when not known.
    int m_listIndex = -1;

    wxDECLARE_CLASS(AX_CommandState);
};

// A shape moved to another place and nothing else: the record keeps only the
// other position and exchanges it with the shape's own on each run and undo,
// instead of exchanging whole copies of the shape. The move gesture makes it
// for a shape whose state a move changes only in its position: an element
// shape at top level that holds no other shape, port or label and stays out
// of every container; any other moved shape gets a full record.
class AX_MoveState : public AX_CommandState
{
public:
    AX_MoveState(wxShape* live, double x, double y);

    bool Do() override;
    bool Undo() override;

    // The position the next run or undo puts the shape at.
    double GetOtherX() const { return m_otherX; }
    double GetOtherY() const { return m_otherY; }

private:
    bool ExchangePosition();

    double m_otherX = 0.0;
    double m_otherY = 0.0;
};

// Shapes put at other places, and lines given other points, by a change
// made on the live shapes outside the records: the layout of a diagram, or
// the objects a moved lifeline pushes aside. The record keeps where each one
// stood before the change and after it; Do puts every one at its place after
// and Undo at its place before, whatever moved them in between, so a side
// effect that runs again on a redo (the push follows the move once more)
// cannot put the record out of step.
class AX_PlacesState : public AX_CommandState
{
public:
    // Takes the places the shapes (lines among them) have now as their
    // places before the change.
    explicit AX_PlacesState(const std::vector<wxShape*>& shapes);

    // Takes the places they have now as their places after the change;
    // false when none changed.
    bool TakeAfter();

    bool Do() override;
    bool Undo() override;
    // Gives every shape of the record its place after the change (or before
    // it) again, and every line its points, once what follows the records in
    // a command has run.
    void PutAgainAt(bool after);

private:
    struct Place
    {
        double x = 0.0;
        double y = 0.0;
        // A line's points and whether it keeps them straight.
        std::vector<wxRealPoint> points;
        bool straight = false;
        bool operator==(const Place&) const = default;
    };
    struct Entry
    {
        wxShape* shape = nullptr;
        Place before;
        Place after;
    };
    static Place PlaceOf(const wxShape& shape);
    bool PutAt(bool after);

    std::vector<Entry> m_entries;
};

// A model element moved to another owner by the same gesture as its shapes
// (a shape dropped into or out of a container): Do puts the element under
// the new owner, Undo back under the old one, so one undo reverts the
// diagram and the model together. The gesture moves the element before the
// command runs; the first Do finds it there already.
//
// Shapes show where their element lives, so the element must be under the
// right owner before any shape of the command is redrawn in either
// direction: one record at the front of the command moves it on Do, one at
// the end moves it back on Undo (which runs last to first).
class AX_OwnerChangeState : public AX_CommandState
{
public:
    enum Direction { kOnDo, kOnUndo };
    AX_OwnerChangeState(const wxString& elementUuid, const wxString& oldOwnerUuid,
                        const wxString& newOwnerUuid, Direction direction);

    bool Do() override;
    bool Undo() override;

    const wxString& GetElementUuid() const { return m_elementUuid; }
    const wxString& GetOldOwnerUuid() const { return m_oldOwnerUuid; }
    const wxString& GetNewOwnerUuid() const { return m_newOwnerUuid; }

private:
    bool MoveTo(const wxString& ownerUuid);

    wxString m_elementUuid;
    wxString m_oldOwnerUuid;
    wxString m_newOwnerUuid;
    Direction m_direction;
};

// A model element deleted by a command and brought back by its undo: Do
// keeps a copy of the element and deletes it from the model, Undo files the
// copy again under its owner with its own uuid.
class AX_ElementRemovalState : public AX_CommandState
{
public:
    // `lineElement`: the element behind a line (only the message differs).
    explicit AX_ElementRemovalState(const wxString& elementUuid, bool lineElement = false);
    ~AX_ElementRemovalState() override;

    bool Do() override;
    bool Undo() override;

    const wxString& GetElementUuid() const { return m_elementUuid; }

private:
    wxString m_elementUuid;
    bool m_lineElement = false;
    std::unique_ptr<MElement> m_copy;
};

// The stereotypes and datatypes of a package replaced by a property edit:
// the record holds the lists the package does not have now (first the
// edited ones, then the ones it had before) and every run and undo
// exchanges them with the package's own, so the very items that left come
// back with their uuids. The lists go out of the model's lookup maps before
// the exchange and the package's new ones in after it, so no two registered
// items ever share a uuid and no entry points at an item the record holds.
// Only for packages that keep their own items (the root and managed
// packages); any other package hands its items to its storage package.
class AX_ProfileItemsState : public AX_CommandState
{
public:
    // Takes the items of both lists; the package is named by its uuid.
    AX_ProfileItemsState(const wxString& packageUuid, std::vector<MStereotype*>&& stereotypes,
                         std::vector<MDatatype*>&& datatypes);
    ~AX_ProfileItemsState() override;

    bool Do() override;
    bool Undo() override;

    // Whether the package keeps its stereotypes and datatypes itself (a
    // managed package or the model's root: the packages whose property
    // dialog shows those lists).
    static bool KeepsOwnItems(const MPackage& package);
    // Whether the lists hold the same items (uuids and contents) in the
    // same order.
    static bool SameItems(const MPackage& package, const std::vector<MStereotype*>& stereotypes,
                          const std::vector<MDatatype*>& datatypes);

private:
    bool Exchange();

    wxString m_packageUuid;
    std::vector<MStereotype*> m_stereotypes;
    std::vector<MDatatype*> m_datatypes;
};

class AX_DiagramCommand : public wxObject
{
public:
    AX_DiagramCommand(const wxString& name = wxString(), wxDiagram* diagram = nullptr,
                      AX_CommandState* first = nullptr, bool canUndo = true);
    ~AX_DiagramCommand() override;
    AX_DiagramCommand(const AX_DiagramCommand&) = delete;
    AX_DiagramCommand& operator=(const AX_DiagramCommand&) = delete;

    virtual bool CanUndo() const { return m_canUndo; }
    virtual wxString GetName() const { return m_name; }

    // Takes the record (null is ignored) at the end, or at the front.
    void AddState(AX_CommandState* state);
    void InsertState(AX_CommandState* state);
    // Removal records for every line attached to a shape of the command, and
    // for every port of an element shape of it, put first so that they go
    // before their shapes and come back after them. `deep` also deletes the
    // model elements.
    void AddAttachedLineStates(bool deep);
    void AddPortStates(bool deep);
    // The first record whose live shape or saved copy is the shape.
    AX_CommandState* FindState(const wxShape* shape) const;

    // Performs the records first to last. When one fails, the records
    // already performed are taken back in reverse and the answer is false,
    // so a failed command leaves the diagram as it was.
    bool Do();
    // The reverse, last to first, with the same rule.
    bool Undo();

    wxDiagram* GetDiagram() const { return m_diagram; }
    const std::vector<std::unique_ptr<AX_CommandState>>& GetStates() const { return m_states; }

    // Whether the command only moves shapes, changing no nesting and so no
    // owner: the texts of the shapes it does not move stay as they were.
    bool MovesShapesOnly() const;
    // Whether a record of the command exchanges a shape's properties (and
    // its element): how every shape of the element looks may change.
    bool ChangesProperties() const;

private:
    // Tells the shapes' handlers that the records have run; `release` runs
    // just before the refresh that follows them.
    void NotifyHandlers(bool done, const std::function<void()>& release);

    bool m_canUndo = true;
    wxString m_name;
    wxDiagram* m_diagram = nullptr;
    std::vector<std::unique_ptr<AX_CommandState>> m_states;

    wxDECLARE_CLASS(AX_DiagramCommand);
};

class AX_CommandProcessor : public wxObject
{
public:
    explicit AX_CommandProcessor(int maxCommands = 100);
    ~AX_CommandProcessor() override;

    // Runs the command and, when it succeeds and `store` is set, keeps it as
    // the newest step. The processor owns the command either way: one that
    // fails or is not stored is deleted here.
    virtual bool Submit(AX_DiagramCommand* command, bool store = true);
    // Keeps, as the newest step, a command whose change has been made
    // already (a layout run on the live shapes, its records holding the
    // places before and after): it is not run now, Undo takes it back and
    // Redo makes it again. Owns the command.
    void Keep(AX_DiagramCommand* command);
    virtual bool Undo();
    virtual bool Redo();
    virtual bool CanUndo() const;
    virtual bool CanRedo() const;
    virtual void SetMenuStrings();
    virtual void Initialize();
    virtual void ClearCommands();

    void SetEditMenu(wxMenu* menu) { m_editMenu = menu; }
    wxMenu* GetEditMenu() const { return m_editMenu; }
    int GetMaxCommands() const { return m_maxCommands; }
    const std::list<std::unique_ptr<AX_DiagramCommand>>& GetCommands() const
    {
        return m_commands;
    }
    // The last command done; null before the first.
    AX_DiagramCommand* GetCurrentCommand() const;
    // The command Redo would do again; null when there is none.
    AX_DiagramCommand* GetRedoCommand();

private:
    using CommandList = std::list<std::unique_ptr<AX_DiagramCommand>>;
    // The next command to redo.
    CommandList::iterator NextCommand();

    int m_maxCommands = 100;
    CommandList m_commands;
    // The last command done; m_commands.end() before the first.
    CommandList::iterator m_current;
    wxMenu* m_editMenu = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AX_CommandProcessor);
};
