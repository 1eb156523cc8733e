/*
 * Runs a listing over XML written in the test and returns its results as plain values, ready for
 * searches by whole line or by prefix. Both runners build their own options, so no state passes
 * from one call to the next. The ordered search reports what was missing, while the boolean ones
 * answer only yes or no.
 */
#pragma once
// Small helpers of the listing tests: running a listing and finding lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clients/listing/SubmissionListing.h"

namespace pel::clients::listing::testing {

struct TDetails {
  bool ok = false;
  bool data_error = false;
  std::string request_id;
  std::vector<std::string> lines;
  std::vector<std::string> messages;
};

inline TDetails Details(const std::string& xml, int kind, TListingClient client = TListingClient::EFiling) {
  TDetails d;
  TListingOptions options;
  options.client = client;
  // Messages are collected in the result instead of being shown. The callback refers to the local
  // `d`, so it must not be called after this function returns.
  options.show_message = [&d](const std::string& m) { d.messages.push_back(m); };
  d.ok = ListSubmissionDetails(xml, &d.lines, kind, d.data_error, d.request_id, options);
  return d;
}

inline std::vector<std::string> Employees(const std::string& xml, int kind,
                                          TListingClient client = TListingClient::EFiling) {
  std::vector<std::string> lines;
  TListingOptions options;
  options.client = client;
  // A failure here does not stop the test; the lines are still returned and compared by the
  // caller.
  EXPECT_TRUE(ListSubmissionEmployees(xml, &lines, kind, options));
  return lines;
}

// Whether `wanted` occur in `lines` in this order, each as a whole line.
inline ::testing::AssertionResult HasInOrder(const std::vector<std::string>& lines,
                                             const std::vector<std::string>& wanted) {
  auto at = lines.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, lines.end(), w);
    if (at == lines.end()) {
      std::string all;
      for (const auto& l : lines) all += "[" + l + "]\n";
      return ::testing::AssertionFailure() << "missing (in order): [" << w << "]\nlines:\n" << all;
    }
    // Stepping past the match means that a line wanted twice must occur twice; other lines may
    // stand in between.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline bool HasLineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  // Searching backwards from position 0 tests only the start of the line.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

}  // namespace pel::clients::listing::testing
