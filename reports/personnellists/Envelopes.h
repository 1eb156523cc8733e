#pragma once
// Envelopes for the chosen employees (report 112): the company as sender
// (variants 1 to 6) and the employee's salutation, name and home address,
// one envelope per page in one of six positions the variant chooses.

#include <iosfwd>
#include <string>
#include <string_view>

#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnellists {

class ObalkyTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // "_Osloveni" "Paní" for a woman, else "Pan"; "_Jmeno" the title (when
  // any), the first name and the surname; "_Ulice" and "_Obec" the home
  // street line and the postcode and town.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// The page, the address column and the gap above the addressee of a
// variant; variants 11 to 16 as 1 to 6 without the sender.
struct TEnvelopePosition {
  bool known = false;
  int left = 0, top = 0, right = 0, bottom = 0;
  int address = 0, gap = 0;
  bool sender = false;
};
[[nodiscard]] TEnvelopePosition EnvelopePosition(int variant);

// The variant the layout builder lays the envelope out for.
void SetEnvelopeVariant(int variant);
void BuildEnvelopeLayout(std::ostream& out);

// Columns, layout and the sender's parameters of a job over the view.
void PrepareEnvelopesJob(printtemplates::TExtKovraSes& job);

// Asks for the employees (selection "S10T"); nothing printed when the
// selection is left without a choice.
void RunEnvelopes(int variant);
void FreeEnvelopes();

}  // namespace pel::reports::personnellists
