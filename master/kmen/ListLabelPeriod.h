#pragma once
// The period of a data file's label, as a loaded record list keeps it.

#include "base/files/TFixedFileStream.h"

namespace pel::master {

// The stream's label month and year (zeros when no label was read) become
// the list's, so a list loaded again from a file without a label never
// keeps the period of an earlier file.
template <class List>
void CopyLabelPeriodToList(List* list, const base::TFixedFileStream* stream) {
  if (list == nullptr || stream == nullptr) return;
  stream->GetLabelPeriod(list->LabelMonth, list->LabelYear);
}

}  // namespace pel::master
