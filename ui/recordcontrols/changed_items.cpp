#include "ui/recordcontrols/changed_items.h"

#include "core/text/S_STR.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::records {

const Type_Udaj_spec_obj* FindBoundSpecAtPosition(std::size_t position, QWidget* form) {
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const auto* bound = dynamic_cast<TDfdBound*>(w);
    if (bound != nullptr && bound->IsBound() && DefinitionCoversPosition(position, bound->Spec()))
      return &bound->Spec();
  }
  return nullptr;
}

std::unique_ptr<TExtObjectListUdajSpec> ChangedMasterItems(QWidget* form, std::int32_t employee_id,
                                                           std::span<const std::uint8_t> before, std::size_t length,
                                                           std::span<const std::uint8_t> after,
                                                           const TMasterRecordServices& services) {
  std::vector<std::uint8_t> old_copy(before.begin(), before.end());
  std::vector<std::uint8_t> new_copy(after.begin(), after.end());
  std::vector<std::uint8_t> old_stored = old_copy, new_stored = new_copy;
  if (services.normalize) {
    services.normalize(old_stored);
    services.normalize(new_stored);
  }
  std::vector<std::size_t> positions;
  if (DiffBytePositions(old_stored, new_stored, length, positions)) return nullptr;

  auto list = std::make_unique<TExtObjectListUdajSpec>();
  list->employee_id = employee_id;
  std::unique_ptr<Type_Data_obj> old_record, new_record;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Type_Udaj_spec_obj* spec = FindBoundSpecAtPosition(positions[i] + 1, form);
    if (spec == nullptr) continue;
    while (i + 1 < positions.size() && DefinitionCoversPosition(positions[i + 1] + 1, *spec)) ++i;
    if (!old_record) {
      old_record = services.make_record(old_copy);
      new_record = services.make_record(new_copy);
    }
    std::string old_text, new_text;
    double value = 0;
    (void)old_record->ReadItem(*spec, old_text, value);
    (void)new_record->ReadItem(*spec, new_text, value);
    if (core::TrimSpaces(old_text) == core::TrimSpaces(new_text)) continue;
    list->AddRef(const_cast<Type_Udaj_spec_obj*>(spec));
    list->old_texts.push_back(old_text);
    list->new_texts.push_back(new_text);
  }
  if (list->Count() == 0) return nullptr;
  return list;
}

}  // namespace pel::records
