#pragma once
// A package: the container at the top of every model tree. It adds the state of
// a package kept in a file of its own (managed: file, loaded, read-only, lock
// handle), the root flag of the model's root package, and the package's
// stereotypes and datatypes (its profile items), which it owns.

#include "model/MContainer.h"

class MModel;
class MStereotype;
class MDatatype;

class MPackage : public MContainer
{
public:
    explicit MPackage(const wxString& name) : MContainer(MKind::Package, name) {}
    ~MPackage() override;

    MElement* Clone() const override { return CloneElement(*this, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;
    bool RemoveOwned(MElement* child, bool recursive, bool deleteIt) override;

    // Deletes the whole contents, then returns every field to its default with
    // the name "empty".
    void Reset();
    // Deletes the whole contents of the package.
    void Clear();

    bool SetManaged(const wxString& path);
    bool Unmanage();
    bool Unload();
    bool PrepareLoad();
    void SetFileName(const wxString& path);
    bool IsFullyReadOnly() const;
    bool IsFullyWritable() const;

    // Profile items. Add takes ownership; Remove hands it back to the caller.
    void AddStereotype(MStereotype* stereotype, bool registerIt);
    bool RemoveStereotype(MStereotype* stereotype, bool unregister);
    MStereotype* NewStereotype(const wxString& name, int baseKind, const wxString& uuid,
                               bool registerIt);
    void AddDatatype(MDatatype* datatype, bool registerIt);
    bool RemoveDatatype(MDatatype* datatype, bool unregister);
    MDatatype* NewDatatype(const wxString& name, const wxString& uuid, bool registerIt);
    void RegisterProfileItems();
    void UnregisterProfileItems();
    void MoveProfileItems(MPackage* target, bool withSubpackages);

    bool m_modelRoot = false;
    bool m_managed = false;
    wxString m_packageFile;
    bool m_loaded = true;
    bool m_readOnly = false;
    int m_lockHandle = -1;
    bool m_fileChanged = false;
    std::vector<MStereotype*> m_stereotypes;
    std::vector<MDatatype*> m_datatypes;

private:
    // Releases the held lock handle; false when closing it failed.
    bool ReleaseLock();
    void DeleteContentsWithoutModel();
    template <typename T>
    void AddProfileItem(std::vector<T*>& list, T* item, bool registerIt,
                        void (MModel::*registerItem)(MElement*), const char* noUuid);
    template <typename T>
    bool RemoveProfileItem(std::vector<T*>& list, T* item, bool unregister,
                           void (MModel::*unregisterItem)(MElement*));
};
