#include "sickleave/xml/DzdpnNotice.h"

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "sickleave/xml/DzdpnConversion.h"

namespace pel::sickleave::xml {

namespace dzdpn_older_detail {

const dzdpn_detail::NoticeImage& OlderImage() {
  static const dzdpn_detail::NoticeImage image{
      dpn::kDoctor,
      {dpn::kStayAddress[0], dpn::kStayAddress[1]},
      true};
  return image;
}

}  // namespace dzdpn_older_detail

bool IsAfterJanuary2025(std::string_view text) {
  core::TYPDATUM d{};
  if (!core::ParseFlexibleDateText(text, d) || core::IsEmptyDate(d)) return false;
  return d.ROK > 2025 || (d.ROK == 2025 && d.MES > 1);
}

DzdpnImportOutcome ImportNoticeFiles(const NoticeImportRun& run) {
  const dzdpn_detail::ImportPass pass{dzdpn_older_detail::OlderImage(), "Zahájen import notifikací do mezd.",
                                      "Počet nových notifikací : ",
                                      [](std::string_view start) { return !IsAfterJanuary2025(start); }, 0, true};
  return dzdpn_detail::ImportFolder<dpn::TExtObjectListDpn>(pass, run.folder, run.notice_file, run.company_vs,
                                                            run.check_vs, run.matcher);
}

}  // namespace pel::sickleave::xml
