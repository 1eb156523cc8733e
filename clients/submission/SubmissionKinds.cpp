#include "clients/submission/SubmissionKinds.h"

#include <array>

#include "clients/store/FilingKinds.h"

namespace pel::clients::submission {

namespace {

template <std::size_t N>
std::array<TSubmissionKindInfo, N> ImportRows(TClientVariant variant) {
  std::array<TSubmissionKindInfo, N> rows{};
  for (std::size_t kind = 0; kind < N; ++kind) {
    const store::FilingKind& row = *store::FindFilingKind(static_cast<int>(kind));
    const store::FilingKindImport& of = variant == TClientVariant::SickLeave ? row.sick_leave : row.e_submission;
    rows[kind] = {of.element, of.description, of.govtalk_class, of.etype,
                  variant == TClientVariant::ESubmission && row.labour_office};
  }
  return rows;
}

}  // namespace

int KindCount(TClientVariant variant) {
  return variant == TClientVariant::SickLeave ? kSickLeaveKindCount : kESubmissionKindCount;
}

const TSubmissionKindInfo& KindInfo(TClientVariant variant, int kind) {
  static const auto kSickLeave = ImportRows<kSickLeaveKindCount>(TClientVariant::SickLeave);
  static const auto kESubmission = ImportRows<kESubmissionKindCount>(TClientVariant::ESubmission);
  if (kind < 0 || kind >= KindCount(variant)) kind = 0;
  if (variant == TClientVariant::SickLeave) return kSickLeave[static_cast<std::size_t>(kind)];
  return kESubmission[static_cast<std::size_t>(kind)];
}

}  // namespace pel::clients::submission
