/*
 * Copies stored settings into the form a send needs and turns imported items into list rows, which
 * are appended and saved as one step or taken back.
 */
#include "clients/kovralink/joins/SettingsJoins.h"

#include "clients/sync/ImportJoin.h"

namespace pel::clients::kovralink::joins {

posting::PostingSettings PostingSettingsOf(const security::ClientSettingsRecord& record,
                                           const security::ClientOptions& options) {
  posting::PostingSettings s;
  s.connection.proxy_server = record.proxy_server;
  s.connection.proxy_port = record.proxy_port;
  s.connection.proxy_user = record.proxy_user;
  s.connection.proxy_password = record.proxy_password;
  s.connection.ca_file = options.trust_file.string();
  s.submission_address = record.portal_url;
  // Just the value 1 selects the test environment; 0 or 2 leaves it off.
  s.test_environment = record.test_portal == 1;
  s.mpsv_host = options.mpsv_host;
  s.mpsv_keys = options.mpsv_keys;
  return s;
}

SubmissionItem RowOfImport(const submission::TNewQueryItem& item) {
  SubmissionItem row = clients::sync::ListItemOf(item);
  row.kind = item.type_number;
  // The item's own text wins; KindName() fills in when it is empty.
  row.kind_text = item.type_text.empty() ? KindName(item.type_number) : item.type_text;
  return row;
}

submission::TAddQueryItem AddRowToList(std::vector<SubmissionItem>& rows, std::function<bool()> save) {
  // `rows` is held by reference and must outlive the returned function.
  return [&rows, save = std::move(save)](const submission::TNewQueryItem& item) {
    rows.push_back(RowOfImport(item));
    // An empty `save` counts as a failed one, so the row goes again.
    if (save && save()) return true;
    rows.pop_back();
    return false;
  };
}

}  // namespace pel::clients::kovralink::joins
