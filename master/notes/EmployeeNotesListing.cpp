/*
 * Builds a text with one block per note and shows it in the protocol window, whose result is
 * returned. The employee names come from a master list loaded here for each call. A note is passed
 * over when its record is null, its employee ID is 0, its text is empty or its employee is not in
 * the master list.
 */
#include "master/notes/EmployeeNotesListing.h"

#include <string>

#include "core/dates/S_DATETEXT.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::master {

namespace {
// "01.01.2026 12:00:00": the day and time of a save, to the second.
std::string SavedTimeText(core::TDateTime time) {
  // The date takes 10 characters, the blank 1 and the time 8, so 19 characters end right after the
  // seconds.
  return core::DateTimeToTextParts(time, false, ".", " ", ":", ".").substr(0, 19);
}
}  // namespace

int PrintNotes(const records::TExtObjectListMzPoznZamestnanci& notes, core::TInformOwner owner) {
  if (notes.Count() == 0) {
    (void)core::InformOk("Info", "Nejsou dostupné žádné poznámky zaměstnanců.", owner);
    return 0;
  }
  TExtObjectListKmen masters;
  // Without the master file no note can be given its employee's name.
  (void)masters.Load({});
  core::TExtInfotext text;
  text.AddLine("Výpis poznámek zaměstnanců :", core::kLineHeading);
  text.AddLine("-----------------------------", core::kLinePlain);
  text.AddLine("", core::kLinePlain);
  for (int i = 0; i < notes.Count(); ++i) {
    const records::Type_MzPoznZamestnanci_obj* note = notes.RecordAt(i);
    if (note == nullptr || note->EmployeeId() == 0) continue;
    const std::string body = note->NoteText();
    if (body.empty()) continue;
    const Type_Kmen_obj* employee = nullptr;
    // The second condition ends the search at the first master record with the note's ID.
    for (int k = 0; k < masters.Count() && employee == nullptr; ++k)
      if (masters.RecordAt(k)->EmployeeId() == note->EmployeeId()) employee = masters.RecordAt(k);
    if (employee == nullptr) continue;
    text.AddLine(employee->FullName(false) + "(Idzam " + std::to_string(note->EmployeeId()) + " uloženo " +
                     SavedTimeText(note->SavedTime()) + "):",
                 core::kLineInfo);
    text.AddLine(body, core::kLinePlain);
    text.AddLine("", core::kLinePlain);
  }
  core::TProtocolWindowSettings settings;
  settings.caption = "Výpis poznámek zaměstnanců";
  // Counts all notes, the skipped ones too: 49 give a height of 450, 50 give 700.
  settings.height = notes.Count() >= 50 ? 700 : 450;
  settings.width = 1100;
  settings.show_error_filter = text.HasMarkedLines();
  return core::ProtocolViewer().ShowProtocol(text, settings);
}

}  // namespace pel::master
