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

// The end of every run of these reports: the layout, the rows of index
// list `index`, the company's name, the title and today's date as the
// three parameters, and the print shown.
void PrintPersonnelCourseJob(printtemplates::TExtKovraSes& job, int index, const std::string& title);

}  // namespace pel::reports::personnelcourses
