#pragma once
// Showing a record in all the bound controls of a form and storing them back
// in one call, with one message for the codes that the combo boxes could not
// find among their entries.

#include <QWidget>

#include <cstdint>
#include <vector>

#include "records/dfd/Data_obj.h"

namespace pel::records {

// False in the modes where missing codes are expected (the forms set it
// around their calls); true otherwise.
[[nodiscard]] bool ReportMissingComboValues();
void SetReportMissingComboValues(bool report);

using TAFileID = std::vector<std::uint8_t>;
using TAData_obj = std::vector<Type_Data_obj*>;

void ShowRecordInDfdEdits(QWidget* owner, Type_Data_obj& record);
void StoreDfdEditsInRecord(QWidget* owner, Type_Data_obj& record);
// Record A for the controls of definition file `file`, B for the others.
void ShowTwoRecordsInDfdEdits(QWidget* form, int file, Type_Data_obj& a, Type_Data_obj& b);
void StoreDfdEditsInTwoRecords(QWidget* form, int file, Type_Data_obj& a, Type_Data_obj& b);
// The record paired with the control's definition file; none: skipped.
void ShowRecordsByFileInDfdEdits(QWidget* form, const TAFileID& files, const TAData_obj& records);
void StoreDfdEditsByFile(QWidget* form, const TAFileID& files, const TAData_obj& records);
// Only the controls of definition file `file`.
void StoreDfdEditsOfFile(QWidget* form, int file, Type_Data_obj& record);
// The container's child controls, descending into group boxes and frames;
// each container shows the missing codes of its own controls.
void ShowRecordInDfdControls(QWidget* container, Type_Data_obj& record);
void StoreDfdControlsInRecord(QWidget* container, Type_Data_obj& record);

}  // namespace pel::records
