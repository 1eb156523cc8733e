#pragma once
// Bar codes of report elements: 20 linear symbologies encoded into a bar
// string (one character per bar or space) and drawn as filled polygons.
// libzint encodes all but three (see Barcode.cpp).

#include <string>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"

class QPainter;

namespace pel::reportengine {

enum TBarcodeKind : int {
  bcInterleaved25 = 0, bcIndustrial25, bcMatrix25, bcCode39, bcCode39Full, bcCode128A, bcCode128B,
  bcCode128C, bcCode93, bcCode93Full, bcMSI, bcPostNet, bcCodabar, bcEAN8, bcEAN13, bcUPC_A, bcUPC_E0,
  bcUPC_E1, bcUPCSupp2, bcUPCSupp5
};

struct TBCdata {
  const char* name;
  bool numeric_only;
};

void FillBarcodeKinds(std::vector<std::string>& strings);
void FillBarWidths(std::vector<std::string>& strings);
[[nodiscard]] std::string BarWidthText(int code);
[[nodiscard]] int BarWidthOfIndex(int i);

// The bar string of a text; the text becomes the one shown (with the check
// digit when the check flag put one in). Empty for a kind above 19, for a
// text with nothing to encode, and for one whose own check digit (check
// flag off) or UPC-E form is not valid: readers refuse such a symbol.
[[nodiscard]] std::string BarcodeBars(int kind, std::string& text, bool check);

// The bar code as shapes: the background and each bar or space as a
// four-cornered polygon, and the human-readable text pieces (baseline
// positions, Arial of the given pixel size).
struct TBarShape {
  int x[4], y[4];
  bool black;
};
struct TBarText {
  int x, y;
  int pixel_size;
  std::string text;
};
void BarcodeGeometry(const TRect& rect, int kind, int module, int angle, bool check, bool with_text, bool markers,
                     const std::string& text, std::vector<TBarShape>& shapes, std::vector<TBarText>& texts);

// Draws a bar code into the rectangle (device units of the painter).
void DrawBarcode(QPainter& painter, const TRect& rect, int kind, int module, int angle, bool check,
                 bool with_text, bool markers, const std::string& text);
void DrawBarcodeElement(QPainter& painter, const TRect& rect, int kind, double horizontal_scale, bool check,
                        bool with_text, bool markers, int width_code, int angle, const std::string& text);

}  // namespace pel::reportengine
