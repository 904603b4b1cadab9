#pragma once
// The "ExtraData" and "Code" pages of the class dialog. ExtraData edits the
// free text of the shape's extra compartment and whether the shape shows it.
// Code edits the class's own language, its own source and implementation
// files and its generate-code flag: while no own file is set the field shows
// the path the model's naming pattern gives, a typed source file takes the
// extension of the chosen language, and the implementation file is offered
// only for C++ and C. Nothing reaches the class before the dialog is
// confirmed, so Cancel keeps the stored paths.

#include "dialogs/AX_Panel.h"

class AX_ElementShape;
class AX_TextCtrl;
class MClass;
class wxCheckBox;
class wxChoice;

class AX_ClassExtraCompPanel : public AX_Panel
{
public:
    AX_ClassExtraCompPanel(wxWindow* parent, AX_ElementShape* shape, MClass* element,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;

    wxCheckBox* visible = nullptr;
    AX_TextCtrl* extraData = nullptr;

private:
    AX_ElementShape* m_shape;
    MClass* m_class;

    wxDECLARE_CLASS(AX_ClassExtraCompPanel);
};

class AX_ClassCodePanel : public AX_Panel
{
public:
    static constexpr int kCustomLanguageId = 6015;
    static constexpr int kLanguageId = 6016;
    static constexpr int kCustomSourceId = 6017;
    static constexpr int kCustomImplementationId = 6042;
    // What a path field shows where no path applies.
    static inline const char* const kNoPath = "###";

    AX_ClassCodePanel(wxWindow* parent, AX_ElementShape* shape, MClass* element,
                      const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    // Shows the paths and states that follow from the boxes and the choice.
    void UpdateControls();
    void OnCodeOptionChanged(wxCommandEvent& event);

    wxCheckBox* customLanguage = nullptr;
    wxChoice* language = nullptr;
    wxCheckBox* customSource = nullptr;
    AX_TextCtrl* sourceFile = nullptr;
    wxCheckBox* customImplementation = nullptr;
    AX_TextCtrl* implementationFile = nullptr;
    wxCheckBox* generateCode = nullptr;

private:
    bool HasFiles() const;

    AX_ElementShape* m_shape;
    MClass* m_class;

    wxDECLARE_CLASS(AX_ClassCodePanel);
    wxDECLARE_EVENT_TABLE();
};
