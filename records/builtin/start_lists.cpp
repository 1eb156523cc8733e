/*
 * Builds the education pick list by joining a constant table of code and text pairs into
 * "code...text" strings behind an entry for a level not filled in. The list is made on the first
 * call and kept in a function-local static, so later calls return a reference to the same vector.
 */
#include "records/builtin/start_lists.h"

#include <iterator>
#include <string>

namespace pel::records {

namespace {
struct CodeText {
  const char* code;
  const char* text;
};
// The first entry goes in as it stands, so it must already have the "code...text" form; end is one
// past the last pair.
std::vector<std::string> pick_list(const char* first, const CodeText* begin, const CodeText* end) {
  std::vector<std::string> l = {first};
  for (const CodeText* p = begin; p != end; ++p) l.push_back(std::string(p->code) + "..." + p->text);
  return l;
}
const CodeText kEducation[] = {
    {"A", "bez vzdělání"},
    {"B", "neúplné základní vzdělání"},
    {"C", "základní vzdělání"},
    {"D", "nižší střední vzdělání"},
    {"E", "nižší střední odborné vzdělání"},
    {"H", "střední odborné vzdělání s výučním listem"},
    {"J", "střední nebo střední odborné bez maturity i výučního listu"},
    {"K", "úplné střední všeobecné vzdělání"},
    {"L", "úplné střední odborné vzdělání s vyučením i maturitou"},
    {"M", "úplné střední odborné vzdělání s maturitou (bez vyučení)"},
    {"N", "vyšší odborné vzdělání"},
    {"P", "Vyšší odborné vzdělání v konzervatoři"},
    {"R", "bakalářské vzdělání"},
    {"T", "vysokoškolské vzdělání"},
    {"V", "vysokoškolské doktorské vzdělání"},
    {"Z", "Nerelevantní"},
};
}  // namespace

const std::vector<std::string>& EducationPickList() {
  static const std::vector<std::string> l =
      pick_list("-...nevyplněno", std::begin(kEducation), std::end(kEducation));
  return l;
}

}  // namespace pel::records
