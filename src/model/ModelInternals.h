#pragma once
// Small helpers shared by the source files of the model object.

#include "model/MModel.h"
#include "platform/ScopedService.h"

#include <algorithm>
#include <initializer_list>

// Owner walks stop after this many steps, so a corrupt owner chain that loops
// can never hang the program.
constexpr int kMaxOwnerDepth = 10000;

inline bool KindIn(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Makes a model current while it works on its own tree (containers and
// packages act on the current model), and puts the previous one back after.
class CurrentModelScope : public ScopedService<&MModel::SetCurrent>
{
public:
    explicit CurrentModelScope(const MModel* model)
        : ScopedService(const_cast<MModel*>(model))
    {
    }
};
