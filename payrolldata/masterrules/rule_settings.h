#pragma once
// The company settings of the master-data rules as the company parameters
// give them, and their installation for the time the rules run for one
// company (the checks before computation, the editor's session, the
// import of new employees).

#include "payrolldata/masterrules/rule_support.h"

namespace pel::params {
class TParam;
}

namespace pel::payrolldata {

// Every switch the rules read that the company parameters, the marker files
// and the installation's client lists hold. The two one-company client
// lists are the installation's and stay empty here.
[[nodiscard]] RuleCompanySettings RuleSettingsOf(params::TParam& company);

// Installs a copy of the settings for the life of the object and restores
// the ones in place before.
class ScopedRuleSettings {
 public:
  explicit ScopedRuleSettings(const RuleCompanySettings& settings)
      : settings_(settings), previous_(SetRuleSettings(&settings_)) {}
  ~ScopedRuleSettings() { (void)SetRuleSettings(previous_); }
  ScopedRuleSettings(const ScopedRuleSettings&) = delete;
  ScopedRuleSettings& operator=(const ScopedRuleSettings&) = delete;

 private:
  RuleCompanySettings settings_;
  const RuleCompanySettings* previous_;
};

}  // namespace pel::payrolldata
