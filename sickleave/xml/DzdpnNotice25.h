#pragma once
// One notification of a received sick-leave response turned into the record
// image of a 2025 notice, and the import of the response files of the
// company-year hand-over folder into the notice file.

#include <string>
#include <string_view>

#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/NoticeProtocol.h"
#include "sickleave/xml/DZDPN20V2.h"

namespace pel::sickleave::xml {

// Blanks at both ends and then every leading "0" removed: how variable
// symbols are compared.
[[nodiscard]] std::string NormalisedVariableSymbol(std::string_view text);

// Where the notification comes from, for the protocol lines.
struct NotificationSource {
  std::string folder;
  std::string file_name;
};

// Fills `record` (cleared first) from one notification of the given kind
// (1 start, 2 duration, 3 end, 5 change, 6 cancellation). `item` is the
// element of that kind's list (TXMLVznikDpnInfoV2Type for kind 1, and so
// on). With a non-empty company variable symbol a notification whose own
// symbol differs is refused. An error line in the protocol means the
// notification is not loaded (false); information lines leave it loaded.
[[nodiscard]] bool ConvertDzdpnNotification(int kind, const std::string& company_vs, TXMLNotifikaceAbstractV2Type& item,
                                            NoticeProtocol& protocol, const NotificationSource& source,
                                            dpn25::Type_Dpn_obj& record);

}  // namespace pel::sickleave::xml
