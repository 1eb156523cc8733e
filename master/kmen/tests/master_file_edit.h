#pragma once
// Fixtures that give a few fields of an already written master file a value
// (the place of an employee's wage list, a basic wage) edit its records in
// their stored form through the fields, so every other byte stays as the
// file holds it.

#include <fstream>
#include <ios>

#include "master/kmen/KmenRecord.h"

namespace pel::master::testing {

// Reads record `record` (1 = the first after the label) of the open master
// file, lets `edit` write its fields and writes it back in place; a failed
// read or write is left in the stream's state for the caller to check.
template <class Edit>
void EditStoredMasterRecord(std::fstream& file, int record, Edit&& edit) {
  StoredKmenRecord rec;
  const auto at = static_cast<std::streamoff>(record) * static_cast<std::streamoff>(kmen::kSize);
  file.seekg(at);
  file.read(reinterpret_cast<char*>(rec.bytes().data()), static_cast<std::streamsize>(kmen::kSize));
  StoredFieldBytes fields = rec.f();
  edit(fields);
  file.seekp(at);
  file.write(reinterpret_cast<const char*>(rec.bytes().data()), static_cast<std::streamsize>(kmen::kSize));
}

}  // namespace pel::master::testing
