/*
 * Creates period queries unless the list already holds an item with the same name part. The recent
 * variants try shorter and shorter periods until a name is free, the monthly ones do nothing when
 * the month is taken. The list is held by reference, so it must outlive the object and items added
 * later are seen by the next search. Interactive mode changes only the recent variants.
 */
#include "clients/sync/AutomaticQueries.h"

#include <chrono>
#include <cstdio>

namespace pel::clients::sync {
namespace {

// The form searched for in an item's created column: 5 March 2025 gives "05.03.2025".
std::string TodayShortText(const answers::QueryDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
  return buf;
}

bool CountsAsExisting(const store::QueryItem& item) {
  return item.state != store::kStateFailed || item.error_number.value_or("") == "300";
}

}  // namespace

answers::QueryDate DaysBefore(const answers::QueryDate& date, int days) {
  using namespace std::chrono;
  // Counting in whole days carries over month and year ends: one day before 1 March 2025 is 28
  // February 2025. The date passed in must be a real one.
  const sys_days day = year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                      std::chrono::day{static_cast<unsigned>(date.day)}};
  const year_month_day back{day - std::chrono::days{days}};
  return {static_cast<int>(back.year()), static_cast<int>(static_cast<unsigned>(back.month())),
          static_cast<int>(static_cast<unsigned>(back.day()))};
}

AutomaticQueries::AutomaticQueries(const std::vector<store::QueryItem>& items, QueryCreationServices services,
                                   bool interactive)
    : items_(items), services_(std::move(services)), interactive_(interactive) {}

bool AutomaticQueries::HasTodaysItem(const std::string& name_part) const {
  const std::string today = TodayShortText(services_.today());
  for (const auto& item : items_) {
    if (item.name.value_or("").find(name_part) == std::string::npos) continue;
    if (item.created.value_or("").find(today) == std::string::npos) continue;
    if (CountsAsExisting(item)) return true;
  }
  return false;
}

// Unlike the search for today's items, an item that did not fail counts whatever day it was
// created. A failed one with error number 300 blocks the month only on its own day, so the query
// can be created again the day after.
bool AutomaticQueries::HasMonthItem(const std::string& name_part) const {
  const std::string today = TodayShortText(services_.today());
  for (const auto& item : items_) {
    if (item.name.value_or("").find(name_part) == std::string::npos) continue;
    if (item.state != store::kStateFailed) return true;
    if (item.error_number.value_or("") == "300" && item.created.value_or("").find(today) != std::string::npos)
      return true;
  }
  return false;
}

void AutomaticQueries::CreateRecent(int days, bool dznp) {
  if (interactive_) {
    if (services_.start_synchronization) services_.start_synchronization();
    return;
  }
  const answers::QueryDate to = services_.today();
  // The period shrinks by a day while its name is taken. From 30 days the tries are 30, 29 and so
  // on down to 25; if that one is taken too, a synchronization is started instead. A start value
  // of 25 or less gets a single try.
  for (;; --days) {
    const answers::QueryDate from = DaysBefore(to, days);
    // The double underscore keeps the DZNP name apart from the DZDPN name of the same dates. The
    // ending _A or _B is added after the search and takes no part in it.
    const std::string name = answers::DateText(from) + (dznp ? "__" : "_") + answers::DateText(to);
    if (!HasTodaysItem(name)) {
      if (dznp) {
        services_.add_dznp(services_.build_dznp(from, to), name + "_B");
      } else {
        services_.add_dzdpn(services_.build_dzdpn(from, to), name + "_A");
      }
      return;
    }
    if (days <= 25) {
      if (services_.start_synchronization) services_.start_synchronization();
      return;
    }
  }
}

void AutomaticQueries::CreateRecentDzdpnQuery(int days) { CreateRecent(days, false); }
void AutomaticQueries::CreateRecentDznpQuery(int days) { CreateRecent(days, true); }

void AutomaticQueries::CreateMonth(int month, int year, bool dznp) {
  using namespace std::chrono;
  // The calendar gives the month's length, leap years included: February 2024 ends on 29. The
  // month must be 1 to 12.
  const year_month_day_last last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
  const answers::QueryDate from{year, month, 1};
  const answers::QueryDate to{year, month, static_cast<int>(static_cast<unsigned>(last.day()))};
  char buf[32];
  // March 2025 gives "M2025-03" for DZDPN and "N2025-03" for DZNP.
  std::snprintf(buf, sizeof buf, "%c%d-%02d", dznp ? 'N' : 'M', year, month);
  const std::string name = buf;
  if (HasMonthItem(name)) return;
  // The monthly DZNP query goes through the same adding step as a DZDPN one.
  services_.add_dzdpn(dznp ? services_.build_dznp(from, to) : services_.build_dzdpn(from, to), name + (dznp ? "_B" : "_A"));
}

void AutomaticQueries::CreateMonthDzdpnQuery(int month, int year) { CreateMonth(month, year, false); }
void AutomaticQueries::CreateMonthDznpQuery(int month, int year) { CreateMonth(month, year, true); }

}  // namespace pel::clients::sync
