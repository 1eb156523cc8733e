/*
 * Looks a record position up among a form's bound controls; the definition returned belongs to its
 * control and must not be used after the form is destroyed.
 */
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

}  // namespace pel::records
