#pragma once
// The hand-over of decoded sick-leave notifications to the payroll program:
// XML files in "DZDPN/" and "DZDPN25/" of the company year, which the
// payroll's import reads (every "*.xml") and moves into "UsedXML/" once
// used. Files are written whole or not at all.

#include <string>
#include <string_view>
#include <vector>

#include "clients/store/ClientMessages.h"
#include "clients/store/ClientStore.h"
#include "clients/store/QueryList.h"
#include "core/dates/S_DATE.h"

namespace pel::clients::store {

struct HandOverFolders {
  std::string dzdpn;    // GetDzdpnDir: notifications of the 2020 schema
  std::string dzdpn25;  // GetDzdpn25Dir: 2020 schema and the other benefits of 2025
};

// The resent answer's name, "2025_12_15_12_30.xml" for 15.12.2025 12:30.
[[nodiscard]] std::string ResendFileName(const core::DateTimeParts& now);

// The resend of the current item's stored answer (its V file, in the store
// or plain) into "DZDPN/", then "DZDPN25/", each named by its own time. An
// item without an answer writes nothing and says nothing; a failure is the
// warning "Chyba při kopii souboru.".
void ResendAnswerToPayroll(ClientStore& store, const ClientFolders& client_folders, const QueryItem* current,
                           const HandOverFolders& folders, ClientMessages& messages);

}  // namespace pel::clients::store
