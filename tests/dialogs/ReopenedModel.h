#pragma once
// Reading a saved model file back for the dialog tests: the manager opens the
// file anew (the edited elements are then those read from it), and the model
// so read is saved once more, so that a test can compare the bytes of both
// files.

#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "persistence/AX_XmiFileStore.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace dialogtest {

inline bool ReopenModel(AX_ModelManager& manager, const wxString& path)
{
    manager.SetModified(false);
    AX_XmiFileStore store;
    IModelFileStore* before = AX_ModelManager::SetFileStore(&store);
    const bool opened = manager.OpenModel(path);
    AX_ModelManager::SetFileStore(before);
    return opened;
}

// The bytes of the model as read, written to `path`.
inline std::string SaveAgain(AX_ModelManager& manager, const wxString& path)
{
    MModel* model = manager.GetModel();
    AX_XmiManager xmi;
    EXPECT_TRUE(xmi.SaveModel(model, model->GetRoot(), path, false, false)) << xmi.GetMessage();
    model->CloseFiles();
    model->GetRoot()->m_lockHandle = -1;
    std::string bytes;
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes));
    return bytes;
}

} // namespace dialogtest
