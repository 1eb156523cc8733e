#pragma once
// The deviations the clerk types into the sample company's January in the
// end-to-end month: Novák's holiday on the 12th and 13th and four hours of
// overtime at the first rate on the 14th, Král sick from the 19th to the
// 23rd. They go into the monthly items file as the deviations editor
// stores them, each employee's first slots of his block.
//
//   pel::testsupport::WriteClerksDeviations(data_dir + "MZ_MESP.DTA");

#include <string>

namespace pel::testsupport {

// Throws std::runtime_error when the file cannot be written.
void WriteClerksDeviations(const std::string& monthly_items_path);

}  // namespace pel::testsupport
