#pragma once
// The model's project settings as they travel in a model file: tagged values of
// the root package (names without the "__K_" prefix) inside the root's
// metaElement record. The writer puts them on the root just before the root's
// metaElement data is collected and takes them off right after; the reader
// turns them back into the settings and takes them off.

class MElement;
struct ModelRec;

// Sets the project-setting tags on the root from the settings.
void SetProjectSettingTags(MElement& root, const ModelRec& settings);
// Reads the tags into the settings (absent tags follow the reading rules) and
// takes every project-setting tag off the root.
void ApplyProjectSettingTags(MElement& root, ModelRec& settings);
// Takes every project-setting tag off the root.
void TakeProjectSettingTags(MElement& root);
