#pragma once
// The e-submission client's settings where its parts need them: the
// posting's settings of a send and the import's new item as a row of the
// list. The settings' certificates are located as the sick-leave client
// locates them (clients/sync/CertificateJoin.h).

#include <functional>
#include <string>
#include <vector>

#include "clients/kovralink/SubmissionItems.h"
#include "clients/kovralink/posting/Postman.h"
#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/submission/SubmissionImport.h"

namespace pel::clients::kovralink::joins {

// The proxy and the portal of the settings, the installation's trust
// anchors, B2B host and subscription keys.
[[nodiscard]] posting::PostingSettings PostingSettingsOf(const security::ClientSettingsRecord& record,
                                                         const security::ClientOptions& options);

// The import's new item as a row of the list: the values the shared import
// leaves, with the kind's number and name of the e-submission list.
[[nodiscard]] SubmissionItem RowOfImport(const submission::TNewQueryItem& item);
// Adds the row and saves the list; the row goes again when the save fails.
[[nodiscard]] submission::TAddQueryItem AddRowToList(std::vector<SubmissionItem>& rows, std::function<bool()> save);

}  // namespace pel::clients::kovralink::joins
