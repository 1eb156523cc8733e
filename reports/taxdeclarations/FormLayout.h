#pragma once
// Placing the values of a tax form over the scanned form: text, column and
// parameter elements 21 high at their points, each with its own size.

#include <string>

#include "printtemplates/PtsSestava.h"

namespace pel::reports::taxdecl {

// The print template's alignment codes: 1 left, 2 right, 4 centred.
[[nodiscard]] printtemplates::TAlignSet AlignCode(int code);

class TFormPlacer {
 public:
  TFormPlacer(printtemplates::TptsSestava& t, int area) : t_(t), area_(area) {}
  void Column(int left, int top, int width, const std::string& column, int size = 12, int align = 1,
              const std::string& caption = {});
  void Parameter(int left, int top, int width, int n, int size = 12, int align = 1);
  void Text(int left, int top, int width, const std::string& text, int size = 12, int align = 1, int style = 0,
            int height = 21);

 private:
  printtemplates::TptsSestava& t_;
  int area_;
};

// The scanned form over the whole page; without the picture the values
// still print, on plain paper.
void SetFormPicture(printtemplates::TptsSestava& t, const std::string& path);
// The company's stamp when it has one and the user wants it.
void PlaceStamp(printtemplates::TptsSestava& t, int left, int top, int width, int height);

}  // namespace pel::reports::taxdecl
