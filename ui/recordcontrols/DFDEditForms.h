#pragma once
// Showing a record in all the bound controls of a form and storing them back
// in one call, with one message for the codes that the combo boxes could not
// find among their entries.

#include <QWidget>

#include "records/dfd/Data_obj.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace ui {

// Off in the modes where missing codes are expected (the forms switch it
// off around their calls); on otherwise.
void SetReportMissingComboValues(bool report);

void ShowRecordInDfdEdits(QWidget* owner, pel::records::Type_Data_obj& record);
// Record A for the controls of definition file `file`, B for the others.
void ShowTwoRecordsInDfdEdits(QWidget* form, int file, pel::records::Type_Data_obj& a, pel::records::Type_Data_obj& b);
// Throws TFieldValueError, before anything is stored, for the first control
// whose value its item cannot take (a number field holding no number).
void StoreDfdEditsInTwoRecords(QWidget* form, int file, pel::records::Type_Data_obj& a, pel::records::Type_Data_obj& b);

// Brings a control into view: the page of every tab or stack holding it is
// shown and every scroll area holding it is scrolled to it.
void RevealControl(QWidget* control);
// A refused value: the control is brought into view and takes the focus.
void FocusRefusedControl(const TFieldValueError& refused);

}  // namespace ui
