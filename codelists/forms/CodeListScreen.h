#pragma once
// What every code-list screen does alike: the warning of an opening that
// failed, and writing the grid back over the records of its list.

#include <functional>
#include <string>

namespace pel::codelists {

// Warns (kind W) that the form of `title` is not shown; `cause` is the file
// layer's own text, empty for any other failure.
void ShowCodeListOpeningFailure(const std::string& title, const std::string& cause);

// Writes n grid rows over m records: equal counts rewrite every record,
// fewer rows delete the records beyond them (from the last), more rows
// append new records after the existing ones. Grid rows are 1-based,
// records 0-based.
struct TGridOverList {
  std::function<void(int index)> remove;
  std::function<void()> append;
  std::function<void(int grid_row, int index)> write;
};
void WriteGridOverList(int rows, int records, const TGridOverList& list);

}  // namespace pel::codelists
