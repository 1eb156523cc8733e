#pragma once
// The users an employee group may name as its contact, from the suite's user
// file: the directory the group list of the record layer asks for.

#include <memory>

#include "records/groups/EmployeeGroupFile.h"

namespace pel::params {

// The users whose "TypUc" is 0 and whose "UTyp" is not 127.
[[nodiscard]] std::unique_ptr<records::IGroupUserDirectory> MakeAssignableUserDirectory();
// Makes the group lists load their contacts from the user file.
void InstallGroupUserDirectory();

}  // namespace pel::params
