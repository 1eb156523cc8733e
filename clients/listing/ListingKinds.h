#pragma once
// The kind listings behind ListSubmissionDetails and the few helpers they
// share. Internal to the folder.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clients/listing/ListingOptions.h"
#include "clients/listing/XmlListingDoc.h"

namespace pel::clients::listing {

// The filing parsed as the listings read it (its encoding decided as the
// detailed listing decides it).
[[nodiscard]] std::unique_ptr<TListingDoc> LoadFilingForListing(std::string_view xml, std::string& error);

}  // namespace pel::clients::listing

namespace pel::clients::listing::detail {

struct TOut {
  std::vector<std::string>& lines;
  void operator()(std::string line) { lines.push_back(std::move(line)); }
};

struct TKindContext {
  XmlNode* root = nullptr;
  TOut out;
  bool& data_error;
  const TListingOptions& options;
  [[nodiscard]] bool older() const { return options.client == TListingClient::SickLeave; }
};

[[nodiscard]] std::string Repeat(char c, int count);
[[nodiscard]] std::string Blanks(int count);
[[nodiscard]] std::string Right(std::string_view text, int width);
[[nodiscard]] std::string Left(std::string_view text, int width);

// Pension record sheets and registrations (attribute formats).
void ListSheetsBefore2009(TKindContext& c);
void ListSheets2009(TKindContext& c);
void ListRegistrations(TKindContext& c);
void ListEmploymentNotices(TKindContext& c);

// Sick-benefit and related filings (element formats).
void ListSickBenefitAttachment(TKindContext& c);
void ListEndOfSickLeave(TKindContext& c);
void ListSickLeaveQuery(TKindContext& c);
void ListPremiumDiscountNotice(TKindContext& c);
void ListWorkAgreementIncome(TKindContext& c);

// The premium statement of the schema versions 2009 to 2023.
void ListPremiumStatement(TKindContext& c, int kind);

}  // namespace pel::clients::listing::detail
