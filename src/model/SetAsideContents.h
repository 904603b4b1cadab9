#pragma once
// The contents of a package kept aside, out of the model's uuid maps, while
// the package is filled anew (from its own file, or by an import): put back
// when that fails and deleted when it succeeds, so a failed read never costs
// the package what it held.

#include <memory>

class MModel;
class MPackage;

class SetAsideContents
{
public:
    // Takes the members, relationships, diagrams, ports, stereotypes and
    // datatypes of the package, and its own tagged values, constraints and
    // parameters, out of the package and out of the model's maps.
    SetAsideContents(MModel& model, MPackage& package);
    // Deletes what was set aside (already out of the maps: nothing that the
    // new contents registered under the same uuids is unregistered).
    ~SetAsideContents();
    SetAsideContents(const SetAsideContents&) = delete;
    SetAsideContents& operator=(const SetAsideContents&) = delete;

    // Deletes whatever the package holds now and gives it back its contents.
    void PutBack();

private:
    MModel& m_model;
    MPackage& m_package;
    std::unique_ptr<MPackage> m_holder;
};
