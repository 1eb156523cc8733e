#pragma once
// The payslip CSV file: one semicolon-separated line of payroll figures per
// employee of the processed month for an outside system, in Windows-1250,
// every field followed by ";". The file is written whole through a
// temporary file and renamed into place, so a failed export leaves the
// file of an earlier export as it was.

#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::reports {

class VlFTTableIndexFilter;

inline constexpr const char* kPayslipCsvHeader =
    "CisloStrED;RonRC;Cislo;IdObdobi;NazevObdobi;UvazekTyden;UvazekSkutecny;HrubaMzda;ZakladniMzda;Odmeny;"
    "Priplatky;Nahrady;Nemoc;Stravovani;BenefityPenezni;BenefityNepenezni;CestovniNahrady;Ostatni;OdvodyFirma;"
    "ONCelkem;OdprHodimny;NepritomnostSNahradou;NepritomnostBezNahrady;PresacyPlacene;PrescasyNeplacene;Svatek;"
    "SoaNE;Nocni;NarokSD;ZustatekSD;NarokDovolena;ZustatekDovolena;UvazekTyp";

// "VL", the month in two digits, the year's last two digits unpadded, "_",
// the day as DDMMRR and ".CSV" (VL0326_150426.CSV).
[[nodiscard]] std::string PayslipCsvFileName(int month, int year, core::TYPDATUM today);

// The data line of one row of the view (UTF-8, without the line break).
[[nodiscard]] std::string PayslipCsvLine(VlFTTableIndexFilter& view, int row, int list);

// The save dialog: in/out file name and folder; false when cancelled. The
// window programs install theirs; without one the default is taken.
using TPayslipCsvFileChooser = std::function<bool(std::string& name, std::string& folder)>;
TPayslipCsvFileChooser SetPayslipCsvFileChooser(TPayslipCsvFileChooser chooser);
// "Chyba ukládací dialog " and the text as a warning when the dialog
// throws; false then.
[[nodiscard]] bool AskPayslipCsvFile(std::string& name, std::string& folder);

// Writes the file for the rows of the index list (nothing without rows);
// the progress lines ("Export VL do CSV zahájen", a line per employee,
// "Export ukončen.") are shown in the protocol window when the export
// ends. A file that cannot be written ends them with its red line and is
// then an exception; the earlier file stays.
void ExportPayslipsToCsv(VlFTTableIndexFilter& view, int list);

}  // namespace pel::reports
