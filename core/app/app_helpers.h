#pragma once
// Small application-wide helpers that live beside the message box: the
// search text handed to a pick list, the frame settings of a report or list,
// the numbers marked in list screens, the logged-in user's number, MIME types
// of mail attachments and the type codes of user-defined data.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/recordlist/TObject.h"

namespace pel::core {

// The search text a list screen opened for picking puts its cursor on. A
// record-list object, so that it travels as a screen's opening source.
struct TSetFomType : TObject {
  std::string SearchText;
  [[nodiscard]] static std::unique_ptr<TSetFomType> CreateWithType(const std::string& text);
};

// Base of the setting objects of report and list frames (the main frame's
// settings and the others), so that one list can own them.
class TFrameSettings {
 public:
  virtual ~TFrameSettings() = default;
};

// The setting objects of a frame at seven fixed places (any may be empty):
// 0 the main frame's, 1 the second main frame's, 2 to 6 five more.
class TParamFramu {
 public:
  static constexpr std::size_t kSlots = 7;
  void AddSettings(std::unique_ptr<TFrameSettings> main, std::unique_ptr<TFrameSettings> main1,
                   std::unique_ptr<TFrameSettings> s2, std::unique_ptr<TFrameSettings> s3,
                   std::unique_ptr<TFrameSettings> s4, std::unique_ptr<TFrameSettings> s5,
                   std::unique_ptr<TFrameSettings> s6);
  // The entry at a place; nullptr when empty. Throws std::out_of_range
  // outside 0 to 6.
  [[nodiscard]] TFrameSettings* At(std::size_t position) const;

 private:
  std::array<std::unique_ptr<TFrameSettings>, kSlots> entries_;
};

// The numbers (employee numbers ...) of the rows marked in list screens.
[[nodiscard]] std::vector<std::int32_t>& GlobalIntList();

// Empties the selected numbers (program end, tests).
void ResetAppHelpers();

// The logged-in user's "ID" (the installed CurrentUser(), core/app/current_user.h);
// 0 when no user is loaded or the item cannot be read.
[[nodiscard]] std::int32_t CurrentUserId();

// Sets mime to the MIME type of an attachment by the file name's extension
// (".pdf" as ".PDF"); an unknown extension gives an empty type, an empty file
// name leaves mime as it was.
void MimeTypeByExtension(const std::string& file_name, std::string& mime);

// The code of a user-defined data type name ("číselník" 3, "datumčas" 10,
// "datum" 9, "text" 2, "číslo" 5, "příznak" 4, "soubor" 11, "čísloR" 6);
// letters A-Z match in either case, accented ones only exactly; 1 otherwise.
[[nodiscard]] int UserDataTypeCode(const std::string& type_name);

// Raised for a call of a method that a class left abstract.
class AbstractError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace pel::core
