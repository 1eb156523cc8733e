#pragma once
// The case lists' places of a test company: its hand-over folders, payroll
// and export folders under one sick-leave folder, in December 2026 on the
// 29th. Which folders exist and which notice file the list reads is each
// test's own.

#include <string>

#include "core/dates/S_DATE.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"

namespace pel::sickleave::screens::test {

// `root` ends with a slash.
inline CaseListPlaces DecemberPlaces(const std::string& root) {
  CaseListPlaces places;
  places.dzdpn_dir = root + "DZDPN/";
  places.dzdpn25_dir = root + "DZDPN25/";
  places.payroll_dir = root;
  places.export_dir = root;
  places.processing_first = core::PackDate(1, 12, 2026);
  places.today = core::PackDate(29, 12, 2026);
  return places;
}

}  // namespace pel::sickleave::screens::test
