/*
 * Supplies the import with its surroundings as callbacks and a store adapter: listings, file
 * access, the query list and a worker for signing. Failures of the store and of saving the list
 * reach the import as plain false values, so it needs no knowledge of the exceptions below.
 * AddToList and DigestInList work on the same kind of item vector, so a digest added through one
 * can be found through the other. Both keep a reference to the vector, which must outlive the
 * callbacks.
 */
#include "clients/sync/ImportJoin.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

#include "clients/exchange/portal_exchange.h"
#include "clients/store/ClientMessages.h"

namespace pel::clients::sync {
namespace {

// The C fields count years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
core::DateTimeParts LocalParts(std::chrono::system_clock::time_point at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

}  // namespace

void SetImportListings(submission::TSubmissionImportSeams& seams, listing::TListingClient client,
                       std::function<void(const std::string&)> warn) {
  listing::TListingOptions options;
  options.client = client;
  options.show_message = std::move(warn);
  // Each callback holds its own copy of the options and can be used after this function returns.
  seams.list_details = [options](const std::string& bytes, int kind) {
    submission::TListingResult result;
    bool data_error = false;
    const bool listed =
        listing::ListSubmissionDetails(bytes, &result.lines, kind, data_error, result.request_id, options);
    // Two separate signals: the listing can fail as a whole, or succeed and still flag its data.
    // Either one marks the result as an error.
    result.error = !listed || data_error;
    return result;
  };
  seams.list_employees = [options](const std::string& bytes, int kind) {
    submission::TListingResult result;
    result.error = !listing::ListSubmissionEmployees(bytes, &result.lines, kind, options);
    return result;
  };
}

// Folder and name are joined without a separator, so each folder must already end with one.
std::string SubmissionStoreOver::Path(submission::TStoreFolder folder, const std::string& name) const {
  switch (folder) {
    case submission::TStoreFolder::In: return folders_.in + name;
    case submission::TStoreFolder::Out: return folders_.out + name;
    case submission::TStoreFolder::Rep: return folders_.rep + name;
  }
  return {};
}

bool SubmissionStoreOver::FileExists(submission::TStoreFolder folder, const std::string& name) {
  try {
    // A store that throws looks the same to the caller as a file that is not there.
    return store_.FileExists(Path(folder, name));
  } catch (const std::exception&) {
    return false;
  }
}

bool SubmissionStoreOver::Save(submission::TStoreFolder folder, const std::string& name, const std::string& bytes) {
  try {
    store_.SaveBytes(bytes, Path(folder, name));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

store::QueryItem ListItemOf(const submission::TNewQueryItem& n) {
  store::QueryItem item;
  const core::DateTimeParts created = LocalParts(n.created);
  char text[40];
  // Two-digit fields give, for example, "05.03.2025 07:08:09" in local time. The text is for
  // `created` alone; next_time is stored below as a number from the same kind of local parts.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", created.day, created.month, created.year,
                created.hour, created.minute, created.second);
  item.name = n.name;
  item.created = std::string(text);
  item.state_text = n.state_text;
  item.result = n.company;
  item.correlation_id = n.ident;
  item.note = n.note;
  item.file_ident = n.file_ident;
  item.sent = n.date_sent;
  item.portal_stamp = n.date_got;
  item.hash = n.digest;
  item.file_size = n.file_size;
  item.state = n.state;
  item.server = n.server;
  item.next_time = store::DateTimeNumber(LocalParts(n.next_time));
  item.time_difference = n.time_difference;
  item.reserve = n.reserve;
  item.kind_text = n.type_text;
  item.kind = n.type_number;
  item.handed_over = n.handed_over;
  item.error_number = n.error_number;
  return item;
}

submission::TAddQueryItem AddToList(std::vector<store::QueryItem>& items, std::function<bool()> save_list) {
  return [&items, save_list = std::move(save_list)](const submission::TNewQueryItem& n) {
    // Added before saving because save_list takes no item and can only work from the list itself.
    // If saving fails, the item is removed again, so save_list must not add or remove items.
    // Without a save_list the item stays and counts as added.
    items.push_back(ListItemOf(n));
    if (save_list && !save_list()) {
      items.pop_back();
      return false;
    }
    return true;
  };
}

submission::TDigestKnown DigestInList(const std::vector<store::QueryItem>& items) {
  return [&items](const std::string& digest) {
    // Items without a hash compare as "", so an empty digest would otherwise match the first of
    // them and pass as known.
    if (digest.empty()) return false;
    for (const auto& item : items) {
      if (item.hash.value_or("") == digest) return true;
    }
    return false;
  };
}

submission::TSigningWorker SigningOnWorker(std::function<void()> pump) {
  return [pump = std::move(pump)](const std::function<std::optional<std::string>()>& job) {
    std::optional<std::string> result;
    {
      // The job runs on the worker while this thread keeps pumping, so the window stays
      // responsive. The lambda writes to `result` and calls `job` by reference, so both must
      // outlive the worker; the inner block ends its life before `result` is returned.
      exchange::SigningWorker worker([&] {
        result = job();
        return result.has_value();
      });
      // Polls every 5 ms while the state is 1; a longer sleep would also delay the pumping.
      while (worker.State() == 1) {
        if (pump) pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    return result;
  };
}

}  // namespace pel::clients::sync
