#pragma once
// A home folder of the program's own for the benches that start the whole
// program, so the user's settings, workspace and recent models are neither
// read nor changed; removed at the end.

#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

class BenchHome
{
public:
    // `pattern` names the folder, ending in six X that mkdtemp fills.
    explicit BenchHome(const char* pattern)
    {
        std::string name = pattern;
        if (!mkdtemp(name.data()))
            return;
        m_path = wxString::FromUTF8(name.c_str());
        wxSetEnv("HOME", m_path);
        wxSetEnv("XDG_CONFIG_HOME", m_path + "/config");
        // A workspace naming no model, so the start opens none and warns of
        // nothing.
        const wxString system = m_path + "/Korvanta/system";
        wxFileName::Mkdir(system, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::ofstream(std::string(system.utf8_str()) + "/wspace.dat") << "h\nM \nW \n";
        wxFileName::Mkdir(m_path + "/Korvanta/models", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~BenchHome()
    {
        if (!m_path.empty())
            wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    bool IsOk() const { return !m_path.empty(); }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

} // namespace bench
