#pragma once
// The older notices and cases answered by item code, as the screens and
// reports of the older sick-leave notices ask for them: the codes whose
// fields the older layout fixes, the computed texts, and which part of a
// case answers a code.

#include <string>
#include <string_view>
#include <vector>

#include "sickleave/records/DpnCase.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/DpnRecord.h"

namespace pel::sickleave::dpn {

// The item of one notice by code: the text (UTF-8) and the value. Answered
// are the kind (11502), identifier (11503), decision number (11504), the
// person (11505 to 11508), the kind of activity (11509), the organisation
// (11547), the case identifier (11741), the note (11742), the download date
// (11731), the benefit kind (11735), the incapacity from (11510) and, in
// the kinds that hold it, to (11550), the as-of date of a duration
// (11549), the doctor's part and the origin (11512 to 11519, 11736; not in
// an attachment or cancellation), the kind of illness and the injury flags
// (11520 to 11523; start, change and current state), the day of a manual
// entry (11737), the addresses of stay with their dates and the outing
// dates (11524 to 11532, 11743 to 11751, 11764 to 11767; start, change and
// current state), the employer's end report of an end (11551, 11553 to
// 11586: who reports, issue date, corrective, titles, return to work or
// why not, the day of return with its working time and hours, the twelve
// periods worked, the reason for a paper report, worked that day), the
// attachment's own items (11587 to 11733), the internal ID (11548), the days a preceding incapacity adds (11778,
// current state), and the computed surname and first name (11899),
// postcodes (11827, 11826), benefit kind (11830) and origin (11829) texts,
// the notice's date-time shown by day, by year or as the date alone
// (11823 to 11825; empty when there is none) and a start's kind of care
// (11772: 0 classic, 1 extended, with its text). An attachment answers its
// decisive period: the stored pairs of from and to dates (11592 to 11594,
// 11724 to 11726), the monthly rows 0 to 13 (month, base, excluded days and
// two bytes: 11595, 11609, 11623, 11678, 11692 on) and the attached files
// (11706 to 11723), and through the shift of its rows the period's dates
// (11850, 11849), its twelve months, bases and excluded days (11851,
// 11863, 11875 on) and their sums (11847, 11848), and the number of files
// that can be sent (11831). A shift stored as -1 is 0 for an employee who
// entered in the month before the processed one, else -1; one outside -1
// to 1 raises core::RangeError. The codes without meaning (11832 to 11846,
// 11888 to 11898) tell of an internal error and answer nothing.
// False, with nothing, for any other code and for a code the record's kind
// does not hold.
bool NoticeItemByCode(const Type_Dpn_obj& notice, int code, std::string& text, double& value);

// Writes an older notice's item from an edit's text as the 2025 setter
// does; also the employee's ID (11501) and the day of a manual entry (11737).
bool SetNoticeItemByCode(Type_Dpn_obj& notice, int code, std::string_view text);

// The older attachment's item code for the 2025 attachment's item of the
// same meaning (12466 to 12609, which the case form's attachment tab
// writes); 0 for a code outside the attachment. The older codes run in the
// 2025 order except the to dates of the decisive period (11724 to 11726)
// and the further information (11727), which follow the attached files,
// and the corrective filing and the period and day of the creation (11728,
// 11732, 11733).
[[nodiscard]] int OlderAttachmentItemCode(int code25);

// The part of a case that answers a code: selector 0 chooses by the code
// (an attachment's, an end's, else the current state when there is one,
// else the start's, the last duration's or the end's own codes, and for
// the rest the end, the last duration, the start, the cancellation or the
// attachment, whichever the case has first); 1 start, 3 end, 4 attachment,
// 6 cancellation, 0 with a current state the state, any other a duration
// (2 first, 5 second, 99 last, 7 and up the one at selector - 4). Code
// 11772 always asks the start. nullptr when the case lacks that part.
[[nodiscard]] const Type_Dpn_obj* CaseComponentForCode(const Type_Neschopenka_obj& c, int code, int selector);

// A case's item by code through the part that answers it. Without a linked
// employee the employee's items come from the notice (6, 377, 378, 2995,
// 2999; 11821 "-", 11822 "0"); with one they belong to the master record,
// which the caller asks (false here).
bool CaseItemByCode(const Type_Neschopenka_obj& c, int code, int selector, std::string& text, double& value);

}  // namespace pel::sickleave::dpn

namespace pel::sickleave::dpn25 {

// The item of one 2025 notice by code, as NoticeItemByCode of the older
// layout: every field the 2025 layout places with its code, in the kinds
// and benefit kinds that hold it (the employee of the tail, the person, the
// doctor, the last day worked, the sickness part of a start, change and
// state, the end with the employer's report and the periods worked, the
// hospitalisations of the other benefits), and the computed surname and
// first name (12999), postcodes (12927, 12926), benefit kind (12930),
// origin (12929) and the date that goes with the origin (12928), the
// date-times with milliseconds (12917 the one kept in memory, 12918 and
// 12919 the notice's), the notice's date alone (12920, 12925) and with
// seconds (12923, 12924), and the kind of care of a care start (12452).
// An attachment answers as the older one does, with this layout's codes:
// the stored pairs (12471 to 12476), rows (12477, 12491, 12505, 12561,
// 12575 on) and files (12589 to 12606); through the shift the dates
// (12950, 12949), months, bases and excluded days (12951, 12963, 12975 on),
// their sums (12947, 12948) and the files to send (12931); 12932 to 12946
// and 12987 to 12998 have no meaning.
bool NoticeItemByCode(const Type_Dpn_obj& notice, int code, std::string& text, double& value);

// Writes a text into the item of a 2025 notice by code, as the screens
// store their edits: texts (UTF-8) cut to the item's width, dates
// "DD.MM.RRRR" (empty, blank or "00.00.0000" is the empty date), numbers as
// whole-number texts (a combo box's "code...text" its code), a byte also "A"
// (1) or "N" (0); 12338 is the note. False, with the record unchanged,
// for a code the layout does not store in the notice's kind and for a text
// the item's type cannot take.
bool SetNoticeItemByCode(Type_Dpn_obj& notice, int code, std::string_view text);

// The part of a 2025 case that answers a code, by the rule of the older
// cases with this layout's codes: 12452 always asks the start; with
// selector 0 an attachment's and an end's codes go to those parts, the rest
// to the current state when there is one, else the start's (12335, 12337,
// 12343 to 12349, 12357 to 12398, 12926), the last duration's (12317) and
// the end's (12319, 12620) own codes, and the default part.
[[nodiscard]] const Type_Dpn_obj* CaseComponentForCode(const Type_Neschopenka_obj& c, int code, int selector);
// A 2025 case's item by code; without a linked employee his items come
// from the notices (6, 377, 378, 2995, 2999; 12921 "-", 12922 "0"); with
// one, and always for 2981, they belong to the master record (false here).
bool CaseItemByCode(const Type_Neschopenka_obj& c, int code, int selector, std::string& text, double& value);

// Where an attachment (kind 4) keeps an item of its own: the bytes of the
// record image and the benefit kinds (as bits 1 << kind) whose records hold
// it. Items over the same bytes belong to different benefit kinds.
struct AttachmentItemPlace {
  int code;
  std::size_t offset, width;
  unsigned benefits;
};

}  // namespace pel::sickleave::dpn25
