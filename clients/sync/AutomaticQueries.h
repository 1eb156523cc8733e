#pragma once
// The recurring queries a background run creates by itself: the DZDPN and
// DZNP queries over the last days and over the months of the last year.
// An existing query of the same name (of today, for the recent ones) is not
// created twice; in a shown client the recent variants only synchronize.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clients/answers/QueryDocuments.h"
#include "clients/store/QueryList.h"

namespace pel::clients::sync {

struct QueryCreationServices {
  // Today's local date.
  std::function<answers::QueryDate()> today;
  std::function<std::optional<std::string>(const answers::QueryDate& from, const answers::QueryDate& to)> build_dzdpn;
  std::function<std::optional<std::string>(const answers::QueryDate& from, const answers::QueryDate& to)> build_dznp;
  // Adds the document as a new item under the name (which starts a cycle);
  // DZNP period queries go through `add_dznp`.
  std::function<void(const std::optional<std::string>& document, const std::string& name)> add_dzdpn;
  std::function<void(const std::optional<std::string>& document, const std::string& name)> add_dznp;
  std::function<void()> start_synchronization;
};

// The date `days` days before the date.
[[nodiscard]] answers::QueryDate DaysBefore(const answers::QueryDate& date, int days);

class AutomaticQueries {
 public:
  AutomaticQueries(const std::vector<store::QueryItem>& items, QueryCreationServices services, bool interactive);

  // A hidden run shown by a command becomes interactive.
  void SetInteractive(bool on) { interactive_ = on; }

  void CreateRecentDzdpnQuery(int days);
  void CreateRecentDznpQuery(int days);
  void CreateMonthDzdpnQuery(int month, int year);
  void CreateMonthDznpQuery(int month, int year);

  // An item of today whose name holds the text (an erroneous one only with
  // the error number 300).
  [[nodiscard]] bool HasTodaysItem(const std::string& name_part) const;
  // An item whose name holds the text; an erroneous one only when loaded
  // today with the error number 300.
  [[nodiscard]] bool HasMonthItem(const std::string& name_part) const;

 private:
  void CreateRecent(int days, bool dznp);
  void CreateMonth(int month, int year, bool dznp);

  const std::vector<store::QueryItem>& items_;
  QueryCreationServices services_;
  bool interactive_;
};

}  // namespace pel::clients::sync
