#include "sickleave/xml/DzdpnNotice25.h"

#include <string>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "sickleave/xml/DzdpnConversion.h"

namespace pel::sickleave::xml {

namespace dzdpn25_detail {

namespace d25 = dpn25;

const dzdpn_detail::NoticeImage& Image25() {
  static const dzdpn_detail::NoticeImage image{
      d25::kDoctor,
      {d25::kStayAddress[0], d25::kStayAddress[1]},
      false};
  return image;
}

}  // namespace dzdpn25_detail

bool IsDateOnOrAfter2025(std::string_view text) {
  core::TYPDATUM d{};
  if (!core::ParseFlexibleDateText(text, d) || core::IsEmptyDate(d)) return false;
  if (!core::IsValidDateParts(d.ROK, d.MES, d.DEN, true)) return false;
  return d.ROK >= 2025;
}

DzdpnImportOutcome ImportDzdpnNotifications25(const DzdpnImportRun& run) {
  const dzdpn_detail::ImportPass pass{dzdpn25_detail::Image25(), "Zahájen import notifikací NEM PN do mezd.",
                                      "Počet nových notifikací NEM pracovních nechopností : ",
                                      [](std::string_view start) { return IsDateOnOrAfter2025(start); }, 1, false};
  return dzdpn_detail::ImportFolder<dpn25::TExtObjectListDpn25>(pass, run.folder, run.notice_file, run.company_vs,
                                                                run.check_vs, run.matcher);
}

}  // namespace pel::sickleave::xml
