#pragma once
// The model with every construct of a class diagram (tests/support), on the
// codegen fixture, with the helpers the compile tests need: the generated
// files, and a program run with its messages caught.

#include "GoldenModel.h"
#include "support/EveryConstructModel.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace kv_test_constructs {

using kvtest::ConstructLanguage;

inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Runs a program (argument vector, no shell) with both its output streams
// going to `log`; its exit status, -1 when it could not be started, 127 when
// the program is not installed.
inline int RunTool(std::vector<std::string> args, const wxString& log)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string logPath = Utf8(log);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return started == ENOENT ? 127 : -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class ConstructsModel : public GeneratedModel
{
protected:
    MClass* Class(const wxString& name) { return m_model->Class(name); }
    std::vector<MClass*> TopLevelClasses() { return m_model->TopLevelClasses(); }

    void Build(const ConstructLanguage& language)
    {
        m_model = std::make_unique<kvtest::EveryConstructModel>(Model(), DesignView(), language);
    }

    // Every generated file below the source directory, by its relative path.
    std::map<wxString, std::string> GeneratedFiles() const
    {
        std::map<wxString, std::string> files;
        const wxString root = SourceDir();
        if (!wxDirExists(root))
            return files;
        wxArrayString paths;
        wxDir::GetAllFiles(root, &paths);
        for (const wxString& path : paths)
            files[path.Mid(root.length() + 1)] = ReadBytes(path);
        return files;
    }

    std::string AllFilesText() const
    {
        std::string text;
        for (const auto& [name, bytes] : GeneratedFiles())
            text += "---- " + Utf8(name) + "\n" + bytes;
        return text;
    }

    std::unique_ptr<kvtest::EveryConstructModel> m_model;
};

} // namespace kv_test_constructs
