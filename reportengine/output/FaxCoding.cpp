// The T.6 coder: the changes of each row are found a word or a byte at a
// time (a page of text is white nearly everywhere), then the row is coded
// against the changes of the row above in the modes the code has: a
// change within three pixels of the one above it is a vertical step, a
// pair of the row above passed over is a pass, and anything else two runs
// in the run codes of T.4.

#include "reportengine/output/FaxCoding.h"

#include <cstring>
#include <vector>

namespace pel::reportengine {
namespace {

struct Code {
  std::uint16_t bits;
  std::uint8_t length;
};

// T.4's terminating codes of runs 0 to 63 and its make-up codes of runs
// 64 × k (k 1 to 27), of white and of black; the make-up codes from 1792
// to 2560 (k 28 to 40) are the same for both colours.
constexpr Code kWhiteRuns[64] = {
    {0x35, 8}, {0x07, 6}, {0x07, 4}, {0x08, 4}, {0x0B, 4}, {0x0C, 4}, {0x0E, 4}, {0x0F, 4},
    {0x13, 5}, {0x14, 5}, {0x07, 5}, {0x08, 5}, {0x08, 6}, {0x03, 6}, {0x34, 6}, {0x35, 6},
    {0x2A, 6}, {0x2B, 6}, {0x27, 7}, {0x0C, 7}, {0x08, 7}, {0x17, 7}, {0x03, 7}, {0x04, 7},
    {0x28, 7}, {0x2B, 7}, {0x13, 7}, {0x24, 7}, {0x18, 7}, {0x02, 8}, {0x03, 8}, {0x1A, 8},
    {0x1B, 8}, {0x12, 8}, {0x13, 8}, {0x14, 8}, {0x15, 8}, {0x16, 8}, {0x17, 8}, {0x28, 8},
    {0x29, 8}, {0x2A, 8}, {0x2B, 8}, {0x2C, 8}, {0x2D, 8}, {0x04, 8}, {0x05, 8}, {0x0A, 8},
    {0x0B, 8}, {0x52, 8}, {0x53, 8}, {0x54, 8}, {0x55, 8}, {0x24, 8}, {0x25, 8}, {0x58, 8},
    {0x59, 8}, {0x5A, 8}, {0x5B, 8}, {0x4A, 8}, {0x4B, 8}, {0x32, 8}, {0x33, 8}, {0x34, 8}};
constexpr Code kBlackRuns[64] = {
    {0x37, 10}, {0x02, 3},  {0x03, 2},  {0x02, 2},  {0x03, 3},  {0x03, 4},  {0x02, 4},  {0x03, 5},
    {0x05, 6},  {0x04, 6},  {0x04, 7},  {0x05, 7},  {0x07, 7},  {0x04, 8},  {0x07, 8},  {0x18, 9},
    {0x17, 10}, {0x18, 10}, {0x08, 10}, {0x67, 11}, {0x68, 11}, {0x6C, 11}, {0x37, 11}, {0x28, 11},
    {0x17, 11}, {0x18, 11}, {0xCA, 12}, {0xCB, 12}, {0xCC, 12}, {0xCD, 12}, {0x68, 12}, {0x69, 12},
    {0x6A, 12}, {0x6B, 12}, {0xD2, 12}, {0xD3, 12}, {0xD4, 12}, {0xD5, 12}, {0xD6, 12}, {0xD7, 12},
    {0x6C, 12}, {0x6D, 12}, {0xDA, 12}, {0xDB, 12}, {0x54, 12}, {0x55, 12}, {0x56, 12}, {0x57, 12},
    {0x64, 12}, {0x65, 12}, {0x52, 12}, {0x53, 12}, {0x24, 12}, {0x37, 12}, {0x38, 12}, {0x27, 12},
    {0x28, 12}, {0x58, 12}, {0x59, 12}, {0x2B, 12}, {0x2C, 12}, {0x5A, 12}, {0x66, 12}, {0x67, 12}};
constexpr Code kWhiteMakeUp[28] = {
    {0, 0},    {0x1B, 5}, {0x12, 5}, {0x17, 6}, {0x37, 7}, {0x36, 8}, {0x37, 8}, {0x64, 8}, {0x65, 8}, {0x68, 8},
    {0x67, 8}, {0xCC, 9}, {0xCD, 9}, {0xD2, 9}, {0xD3, 9}, {0xD4, 9}, {0xD5, 9}, {0xD6, 9}, {0xD7, 9}, {0xD8, 9},
    {0xD9, 9}, {0xDA, 9}, {0xDB, 9}, {0x98, 9}, {0x99, 9}, {0x9A, 9}, {0x18, 6}, {0x9B, 9}};
constexpr Code kBlackMakeUp[28] = {
    {0, 0},     {0x0F, 10}, {0xC8, 12}, {0xC9, 12}, {0x5B, 12}, {0x33, 12}, {0x34, 12}, {0x35, 12}, {0x6C, 13},
    {0x6D, 13}, {0x4A, 13}, {0x4B, 13}, {0x4C, 13}, {0x4D, 13}, {0x72, 13}, {0x73, 13}, {0x74, 13}, {0x75, 13},
    {0x76, 13}, {0x77, 13}, {0x52, 13}, {0x53, 13}, {0x54, 13}, {0x55, 13}, {0x5A, 13}, {0x5B, 13}, {0x64, 13},
    {0x65, 13}};
constexpr Code kLongMakeUp[13] = {{0x08, 11}, {0x0C, 11}, {0x0D, 11}, {0x12, 12}, {0x13, 12}, {0x14, 12}, {0x15, 12},
                                  {0x16, 12}, {0x17, 12}, {0x1C, 12}, {0x1D, 12}, {0x1E, 12}, {0x1F, 12}};
// The vertical steps by the change's place less the one above it, -3 to 3.
constexpr Code kVertical[7] = {{0x02, 7}, {0x02, 6}, {0x02, 3}, {0x01, 1}, {0x03, 3}, {0x03, 6}, {0x03, 7}};
constexpr Code kPass{0x1, 4};
constexpr Code kHorizontal{0x1, 3};
constexpr Code kEndOfLine{0x1, 12};

class Bits {
 public:
  explicit Bits(std::string& out) : out_(out) {}
  void Put(Code c) {
    held_ = (held_ << c.length) | c.bits;
    count_ += c.length;
    while (count_ >= 8) {
      count_ -= 8;
      out_.push_back(static_cast<char>(held_ >> count_));
    }
    held_ &= (std::uint64_t{1} << count_) - 1;
  }
  void Run(int run, bool black) {
    while (run >= 2560 + 64) {
      Put(kLongMakeUp[12]);
      run -= 2560;
    }
    if (run >= 64) {
      const int k = run / 64;
      Put(k >= 28 ? kLongMakeUp[k - 28] : black ? kBlackMakeUp[k] : kWhiteMakeUp[k]);
      run -= k * 64;
    }
    Put(black ? kBlackRuns[run] : kWhiteRuns[run]);
  }
  void End() {
    if (count_ > 0) out_.push_back(static_cast<char>(held_ << (8 - count_)));
    count_ = 0;
    held_ = 0;
  }

 private:
  std::string& out_;
  std::uint64_t held_ = 0;
  int count_ = 0;
};

// Where the row's colour changes, from white on its left: the first
// change turns it black, the second white again and so on; three marks of
// the width end the list, for the look-ups past the last change. The row
// is read 64 pixels a step, the next change found as the first bit of the
// other colour (its leading zeros) in the step it lies in.
void Changes(const std::uint8_t* row, int width, std::vector<int>& out) {
  out.clear();
  const int bytes = (width + 7) / 8;
  // The last bytes are read one by one: a row's end may be the picture's.
  const auto word = [&](int i) {
    std::uint64_t w = 0;
    if (i + 8 <= bytes) {
      std::memcpy(&w, row + i, sizeof w);
      return __builtin_bswap64(w);
    }
    for (int k = 0; k < 8; ++k) w = (w << 8) | (i + k < bytes ? row[i + k] : 0xFFu);
    return w;
  };
  bool black = false;
  int x = 0;
  while (x < width) {
    int i = x / 8;
    std::uint64_t other = (black ? word(i) : ~word(i)) & (~std::uint64_t{0} >> (x % 8));
    while (other == 0) {
      i += 8;
      if (i >= bytes) break;
      other = black ? word(i) : ~word(i);
    }
    if (other == 0) break;
    x = i * 8 + __builtin_clzll(other);
    if (x >= width) break;
    out.push_back(x);
    black = !black;
  }
  out.insert(out.end(), 3, width);
}

// One row against the changes of the row above.
void CodeRow(const std::vector<int>& row, const std::vector<int>& above, int width, Bits& bits) {
  int a0 = -1;
  bool black = false;
  std::size_t ia = 0, ib = 0;
  while (true) {
    while (row[ia] <= a0) ++ia;
    const int a1 = row[ia];
    // The first change above past a0 that turns to the other colour than
    // a0's: the changes turn black at even places. Only the change before
    // the one found last can lie past a0 again.
    if (ib > 0) --ib;
    while (above[ib] <= a0 || ((ib & 1) != 0) != black) ++ib;
    const int b1 = above[ib], b2 = above[ib + 1];
    if (b2 < a1) {
      bits.Put(kPass);
      a0 = b2;
    } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
      bits.Put(kVertical[a1 - b1 + 3]);
      a0 = a1;
      black = !black;
    } else {
      const int a2 = row[ia + 1];
      bits.Put(kHorizontal);
      bits.Run(a1 - (a0 < 0 ? 0 : a0), black);
      bits.Run(a2 - a1, !black);
      a0 = a2;
    }
    if (a0 >= width) break;
  }
}

}  // namespace

std::string FaxGroup4(const std::uint8_t* rows, std::size_t stride, int width, int height, const std::uint8_t* inked) {
  std::string out;
  if (width <= 0 || height <= 0) return out;
  Bits bits(out);
  std::vector<int> above, row;
  above.assign(3, width);
  bool above_white = true;
  for (int y = 0; y < height; ++y) {
    const bool white = inked && inked[y] == 0;
    if (white && above_white) {
      // Nothing changes here nor above: one step straight down.
      bits.Put(kVertical[3]);
      continue;
    }
    if (white) row.assign(3, width);
    else Changes(rows + static_cast<std::size_t>(y) * stride, width, row);
    CodeRow(row, above, width, bits);
    above.swap(row);
    above_white = above.front() == width;
  }
  bits.Put(kEndOfLine);
  bits.Put(kEndOfLine);
  bits.End();
  return out;
}

}  // namespace pel::reportengine
