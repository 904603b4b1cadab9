#pragma once
// The stored user settings of the application, each under a configuration key
// equal to its field name, with its default. The options dialog edits a copy;
// the settings object of the application derives from it and adds the colours,
// styles, fonts and cursors made from these values.
//
// Directories that are not set are empty (the application fills them from the
// user's home directory); a stored directory of Windows form is read with "/".

#include "platform/ScopedService.h"

#include <wx/string.h>

class wxConfigBase;

class AX_ConfigRec
{
public:
    int frameX = 20;
    int frameY = 20;
    // Negative when the main window was maximized; 0 when none was stored.
    int frameWidth = 780;
    int frameHeight = 588;
    int ptreeWidth = 188;
    int ptreeHeight = 368;
    bool ptreeVisi = true;
    int gridStyle = 1;
    int gridSpacing = 5;
    wxString userName;
    wxString company;
    int backInter = 15;
    wxString backupDir;
    wxString systemDir;
    wxString instDir;
    wxString baseDir;
    wxString modelsDir;
    wxString mpacksDir;
    wxString importDir;
    wxString sourceDir;
    wxString documsDir;
    wxString scriptDir;
    bool docHtml = false;
    wxString exportExt = ".svg";
    wxString exportDir;
    bool showPHints = true;
    bool maximSubW = true;
    bool lockInners = false;
    bool maintStraight = false;
    bool askNewDGName = true;
    bool showU2Rect = true;
    bool sortMembers = false;
    int maxSigWid = 80;
    int layMaxWid = 2000;
    int laySpacing = 60;
    bool switchMouse = false;
    bool loadMPacks = false;
    wxString editor;
    // 1 C++, 2 Java, 3 C#, 4 C, 5 VB.Net.
    int codeLang = 1;
    // Colours as "red,green,blue".
    wxString backgroundCol = "245,245,245";
    wxString elemFillCol = "255,255,255";
    wxString elemFrameCol = "0,0,0";
    wxString noteFillCol = "255,233,233";
    wxString packFillCol = "255,255,210";
    wxString statFillCol = "215,235,230";
    wxString compFillCol = "250,220,182";
    wxString artiFillCol = "176,194,242";
    wxString nodeFillCol = "211,224,250";
    wxString actiFillCol = "244,250,255";
    wxString messageCol = "0,0,0";
    wxString prnSettings;

    // Reads every key that is present; an absent key keeps the field, except
    // the window width and height, which become 0. A colour text that does not
    // hold three numbers takes the field's default.
    void ReadValues(wxConfigBase& config);
    // Writes every value under its key (flags as 0 or 1).
    void WriteValues(wxConfigBase& config) const;

    // Every stored value equal.
    static bool IsEqual(const AX_ConfigRec& a, const AX_ConfigRec& b);
    static bool Differs(const AX_ConfigRec& a, const AX_ConfigRec& b) { return !IsEqual(a, b); }

    // Reads "red,green,blue" (three integers separated by commas; each
    // component is the lowest 8 bits of its number); false when the text does
    // not hold three numbers.
    static bool ParseColourText(const wxString& text, unsigned char& red, unsigned char& green,
                                unsigned char& blue);
    static wxString FormatColourText(unsigned char red, unsigned char green, unsigned char blue);

    // The user name that switches on detailed diagnostic reports (the
    // relationship organiser then shows every relationship it cannot move in
    // a box of its own). It is a plain switch for support work, not a
    // password: it unlocks nothing.
    static constexpr const char* kDiagnosticUserName = "_QUBEXA_";
    // Whether the user name asks for the detailed diagnostic reports.
    bool WantsDiagnostics() const { return userName == kDiagnosticUserName; }

    // The settings of the running application, for code that cannot reach the
    // application object (the path expanders); null when none are installed.
    static const AX_ConfigRec* Current();
    // Installs the current settings (not owned); returns the ones before.
    static const AX_ConfigRec* SetCurrent(const AX_ConfigRec* settings);
};

// Makes a settings record current for the lifetime of the object.
using CurrentConfigScope = ScopedService<&AX_ConfigRec::SetCurrent>;
