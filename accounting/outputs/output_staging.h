#pragma once
// The outputs of one run are put in place together. They are written into a
// staging folder inside the accounting folder; once every file is written, a
// commit list names each staged file with its place (the accounting folder
// or the report folder) and the earlier run's invoice files that are to go,
// and only then are the files renamed over the folders' own. A run killed
// before the commit list leaves the earlier outputs as they were; one killed
// after it is finished by the next output step. Two output steps over one
// accounting folder exclude each other.

#include <string>

#include "accounting/outputs/output_dispatch.h"

namespace pel::accounting::outputs {

// The staging folder's name inside the accounting folder.
inline constexpr const char* kOutputStagingFolder = ".pel-uce-run";

// Finishes (commit list present) or discards (none) what an interrupted
// output step left in the accounting folder; false when nothing was left.
bool RecoverAccountingOutputs(const std::string& accounting_dir);

// WriteOutputsByFormat, all or nothing: the window gets the writers' lines
// with the folders they name as the user knows them. A step refused because
// another runs over the folder, or whose files cannot be put in place, adds
// its red line and leaves the earlier outputs.
void WriteOutputsAllOrNothing(const OutputSettings& settings, const PostingLists& lists, OutputServices& services,
                              MessageLines& window);

}  // namespace pel::accounting::outputs
