/*
 * Gives the bulk change the choices for one item by turning a value source into display lines.
 * StoredValueLines picks the branch. Built-in code lists are constructed on the spot, personnel
 * codes and places of work are loaded from storage first, and insurers and creditors are taken
 * from lists the screen's table holds. The helpers return plain strings, so no line depends on the
 * list it came from once that list is gone.
 */
#include "editors/bulk/engine/BulkItemValueLists.h"

#include <exception>

#include "core/text/S_STR.h"
#include "master/pers/PersonalTexts.h"
#include "base/files/TCommonException.h"
#include "payrolldata/activity/ActivityKinds.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "records/builtin/code_lists.h"
#include "records/builtin/classifications.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::bulk {
namespace {

using S = TItemValueSource;

// Both parts are trimmed because stored texts may carry padding: code "3 " with meaning "abc  "
// gives "3 [abc]".
std::string Line(const std::string& code, const std::string& meaning) {
  return core::TrimSpaces(code) + " [" + core::TrimSpaces(meaning) + "]";
}

// Works with a list type that offers Count, RecordAt and ItemText. An index without a record is
// skipped, so the result can be shorter than Count.
template <class List>
std::vector<std::string> KeyedLines(const List& list, const char* code_key, const char* text_key) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i)
    if (auto* r = list.RecordAt(i)) lines.push_back(Line(r->ItemText(code_key), r->ItemText(text_key)));
  return lines;
}

std::vector<std::string> PersonnelCodeList(std::uint8_t kind) {
  payrolldata::TExtObjectListPersCis list(kind);
  if (list.Load(nullptr) != core::LoadResult::Loaded) return {};
  return list.NewNumberContentList();
}

// ItemColumnSetup puts the list's "0" line first itself.
std::vector<std::string> WithoutTheZeroLine(std::vector<std::string> lines) {
  // Only a first line that is exactly "0" goes. Left in, it would stand in the value list twice.
  if (!lines.empty() && lines.front() == "0") lines.erase(lines.begin());
  return lines;
}

std::vector<std::string> Districts() {
  const records::TObjectListLau districts;
  std::vector<std::string> lines;
  // Districts are numbered from 1 to Count inclusive, unlike the record indexes elsewhere here,
  // which start at 0.
  for (int n = 1; n <= districts.Count(); ++n) lines.push_back(districts.FormatDistrictEntryBracketed(n));
  return lines;
}

std::vector<std::string> PlacesOfWork() {
  payrolldata::TExtObjectListMvpZuj places;
  if (places.Load(nullptr) != core::LoadResult::Loaded) return {};
  return places.BuildSummaryList();
}

}  // namespace

std::vector<std::string> StoredValueLines(TItemValueSource source, tableview::TExtTableIndexFilter* table) {
  try {
    switch (source) {
      case S::ProcessingCategories:
        return KeyedLines(payrolldata::TObjectListKatZprac(), "KatZpKod", "KatZpTxt");
      case S::RelationKinds:
        return KeyedLines(payrolldata::TObjectListPracPomer(), "PracPomerKod", "PracPomerTxt");
      case S::SpecialRelationKinds: {
        const records::TObjectListSpecPracPom kinds;
        std::vector<std::string> lines;
        for (int i = 0; i < kinds.Count(); ++i)
          lines.push_back(Line(kinds.RecordAt(i)->CodeText(), kinds.RecordAt(i)->StoredText()));
        return lines;
      }
      case S::Occupations: return WithoutTheZeroLine(records::TObjectListKZam().PickList());
      case S::List6i: return Districts();
      case S::List6d: return WithoutTheZeroLine(records::TObjectListJKP().PickList());
      case S::PlacesOfWork: return PlacesOfWork();
      case S::PersonnelCodeList1: return PersonnelCodeList(1);
      case S::PersonnelCodeList2: return PersonnelCodeList(2);
      case S::PersonnelCodeList3: return PersonnelCodeList(3);
      case S::PersonnelCodeList4: return PersonnelCodeList(4);
      case S::PersonnelCodeList6: return PersonnelCodeList(6);
      case S::CareKinds: return master::ContactKindPickList();
      case S::RelationshipKinds: return master::LicenceGroupPickList();
      case S::HealthInsurers:
        if (table == nullptr) return {};
        // The table builds its levy lists on demand, so this must run before the pointer is read.
        // The pointer is still tested afterwards, in case no list came of it.
        table->EnsureLevyLists(1);
        return table->EOLOdvodZdrPoj ? table->EOLOdvodZdrPoj->InsurerPickList(false) : std::vector<std::string>{};
      case S::Creditors:
        if (table == nullptr) return {};
        table->EnsureCreditorList();
        return table->EOLVeritel ? table->EOLVeritel->DisplayList() : std::vector<std::string>{};
      // A source without a case gives the same empty result as a failed load, so the caller cannot
      // tell the two apart.
      default: return {};
    }
  } catch (const base::TCommonException&) {
    return {};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace pel::editors::bulk
