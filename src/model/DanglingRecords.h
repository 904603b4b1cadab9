#pragma once
// Diagram records that point at nothing: a shape of an element the model
// lacks, or a line that ends on a shape its diagram lacks. Deleting an
// element takes its records with it (see MDetachedElement); files written
// before that was so may still hold such records, and opening them mends
// them once.

class MModel;

// Drops the dangling records of every diagram of the model and returns how
// many went. While a managed package is not loaded, the elements it holds
// are missing from the model without being gone: records of missing
// elements then stay, and only lines without their end shapes go.
int DropDanglingRecords(MModel& model);
