/*
 * Derives a new company's parameter record from an installed company's one. The arguments are
 * checked first, then the sample's record is found and read whole into memory, its name and ID are
 * overwritten there, and only then is the target written. Every refusal before that last step
 * therefore leaves the target as it was.
 */
#include "tools/democompany/new_company_parameters.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "base/start/TParamSpust_obj.h"
#include "core/text/utf8.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/param.h"

namespace pel::tools {
namespace {

namespace fs = std::filesystem;
namespace param = params::param;

// The sample company's parameter file of its latest period, IN before OUT.
std::string SampleParameterFile(const std::string& root, int sample_company) {
  char company[8];
  std::snprintf(company, sizeof company, "%03d", sample_company);
  // The root is joined without a separator, so it must already end in a slash.
  const std::string payroll = root + "KOVRA/DATA/" + company + "/" + std::to_string(base::kProcessingYear) + "/MZDY/";
  std::error_code ec;
  // Counting down makes the latest period win: with 01/IN and 02/OUT present, 02/OUT is returned.
  for (int month = 13; month >= 1; --month) {
    char folder[8];
    std::snprintf(folder, sizeof folder, "%02d", month);
    for (const char* state : {"IN", "OUT"}) {
      const std::string path = payroll + folder + "/" + state + "/DTA/MZ_PARAM.DTA";
      if (fs::is_regular_file(path, ec)) return path;
    }
  }
  return {};
}

int Refuse(const std::string& why) {
  std::cerr << "democompany paraml: " << why << "\n";
  return 2;
}

}  // namespace

int WriteNewCompanyParameters(const std::string& root, const std::vector<std::string>& args, int sample_company) {
  // The program's name, the command and the root come first, so the number is args[3] and the name
  // starts at args[5].
  if (args.size() < 6)
    return Refuse("použití: democompany paraml <kořen sady> <číslo firmy 1-149> <IČO> <název firmy>");
  int number = 0;
  long long id = 0;
  try {
    number = std::stoi(args[3]);
    id = std::stoll(args[4]);
  } catch (const std::exception&) {
    return Refuse("číslo firmy a IČO musí být čísla");
  }
  if (number < 1 || number > 149) return Refuse("číslo firmy musí být 1 až 149");
  if (id < 1 || id > 99999999) return Refuse("IČO musí mít nejvýše 8 číslic");
  std::string name = args[5];
  for (std::size_t i = 6; i < args.size(); ++i) name += " " + args[i];
  // Counted in characters, since a letter such as "č" takes two bytes in UTF-8.
  if (core::utf8_length(name) > 70) return Refuse("název firmy je delší než 70 znaků");

  const std::string source = SampleParameterFile(root, sample_company);
  if (source.empty()) return Refuse("v sadě není ukázková firma (nejprve democompany layout)");
  std::ifstream in(source, std::ios::binary);
  std::vector<std::uint8_t> record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened gives an empty record and is refused here too.
  if (record.size() != param::kSize) return Refuse("soubor " + source + " nemá délku parametrů firmy");
  // The view writes through to the record's own bytes, which are saved below.
  platform::ByteView p(record);
  p.set(param::PODNNAZEV, name);
  p.set(param::ICO, static_cast<std::int32_t>(id));
  const std::string target =
      root + "KOVRA/" + std::to_string(base::kProcessingYear) + "/GLOBAL/EXE/PARAML" + std::to_string(number) + ".DTA";
  if (!platform::write_file_atomically(target, record)) return Refuse("soubor " + target + " nelze zapsat");
  std::cout << target << "\n";
  return 0;
}

}  // namespace pel::tools
