#pragma once
// The page frame the course and medical-check layouts share: the page and
// font, the heading rows, the column anchors, the page count, company,
// date and title in the heading, and the line under it.

#include <memory>
#include <string>

#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"

namespace pel::reports::personnelcourses {

// Page 826 x 1169 with margins 30, 30, 40, 40, "Times New Roman" 11, the
// heading rows "NadpisZ" to "UseckaK" and the column anchors "OsCisZ" to
// "Str2K" (with "NarozenZ"/"NarozenK" at the given offsets after "JmenoK"
// when `born_offset` > 0).
void PlaceCourseFrame(printtemplates::TptsSestava& t, int born_offset, int born_width);
// The heading rows alone (as PlaceCourseFrame sets them).
void PlaceCourseHeadingRows(printtemplates::TptsSestava& t);

// Page number, "/" and page count; parameter 0 (company), 2 (date) and 1
// (title at `title_size`) from `left` to "TextK"; the line under it.
void PlaceCourseHeading(printtemplates::TptsSestava& t, int title_size, const char* left = "OsCisZ");

[[nodiscard]] std::unique_ptr<printtemplates::TptsText_Promenna> SizedColumn(const std::string& column,
                                                                             const std::string& caption,
                                                                             printtemplates::TAlignSet align,
                                                                             int style, int size);

// A line of the frame bits (10 above and below, 8 below, 2 above).
[[nodiscard]] std::unique_ptr<printtemplates::TptsGraf_Usecka> Line(int bits, int pen);

// The captions of the course lists, with "Splněno" and "Cena kurzu" for
// the completed courses.
void PlaceCourseCaptions(printtemplates::TptsSestava& t, bool completed);
// The captions of the medical-check lists: the number to `number_right`,
// the name from `name_left` to `name_right`, "Splněno" for the completed
// checks.
void PlaceCheckCaptions(printtemplates::TptsSestava& t, const char* number_right, const char* name_left,
                        const char* name_right, bool completed);
// The department group: "Útvar : ", its number (column caption
// `number_caption`) and name, and the line under them, the data row and
// the line at the offsets.
void PlaceDepartmentGroup(printtemplates::TptsSestava& t, int data_offset, int line_offset, const char* number_caption);

// The end of every run of these reports: the layout, the rows of index
// list `index`, the company's name, the title and today's date as the
// three parameters, and the print shown.
void PrintPersonnelCourseJob(printtemplates::TExtKovraSes& job, int index, const std::string& title);

}  // namespace pel::reports::personnelcourses
