#pragma once
// Row texts built without printf. Each piece writes exactly what the
// printf conversion named beside it writes in the "C" locale, and the text
// is cut as snprintf cuts one into a buffer of `Size` bytes (at Size - 1
// characters), so a row built here is the row snprintf built, byte for
// byte. The fixed-point digits are the value's exact binary expansion
// rounded correctly, ties to even, as glibc's and mingw-w64's printf round
// in the default rounding mode: by integer arithmetic for the rows' numbers,
// by std::to_chars (which rounds so too) for the others (tests hold them to
// snprintf over a table of halfway cases, signs, zeros and magnitudes).
// A pass formats some thirty numbers; printf's format parsing and stream
// set-up were most of their cost.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace report {

template <std::size_t Size>
class RowBuilder {
  static_assert(Size >= 1);

 public:
  // "%s" of a string_view's characters (printf's "%.*s"); a C string stops
  // at its NUL, as "%s" does.
  RowBuilder& Put(std::string_view s) {
    const std::size_t room = kLimit - n_;
    const std::size_t k = s.size() < room ? s.size() : room;
    if (k != 0) std::memcpy(data_ + n_, s.data(), k);
    n_ += k;
    return *this;
  }
  RowBuilder& Put(const char* s) { return Put(std::string_view(s)); }
  RowBuilder& Put(char c) {
    if (n_ < kLimit) data_[n_++] = c;
    return *this;
  }

  // "%d" / "%ld" (width 0), "%Nd" (pad ' ') and "%0Nd" (pad '0') of v: the
  // sign, then the digits, filled to `width` characters (at most 40) with
  // blanks before the sign or zeros after it.
  RowBuilder& Int(long long v, int width = 0, char pad = ' ') {
    // Written from the end: the digits, the zeros, the sign, the blanks.
    char text[48];
    char* p = text + sizeof text;
    unsigned long long m = v < 0 ? 0ull - static_cast<unsigned long long>(v)
                                 : static_cast<unsigned long long>(v);
    do {
      *--p = static_cast<char>('0' + m % 10);
      m /= 10;
    } while (m != 0);
    const int w = width < 40 ? width : 40;  // the rows' widths are 2 and 4
    const int sign = v < 0 ? 1 : 0;
    if (pad == '0')
      while (text + sizeof text - p + sign < w) *--p = '0';
    if (sign != 0) *--p = '-';
    while (text + sizeof text - p < w) *--p = ' ';
    return Put(std::string_view(p, static_cast<std::size_t>(text + sizeof text - p)));
  }

  // "%.Pf" of v (P = precision, 0 to 17): "-" for a negative sign (-0.0
  // and negatives that round to zero too), "inf", "nan" as printf writes them.
  RowBuilder& Fixed(double v, int precision) {
    if (FixedExact(v, precision)) return *this;
    // The longest: a sign, 309 integer digits, the point and 17 decimals.
    char text[336];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, precision);
    if (r.ec != std::errc{}) return *this;  // cannot happen for 0 <= precision <= 17
    return Put(std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
  }

  std::string_view View() const { return std::string_view(data_, n_); }
  std::string Str() const { return std::string(data_, n_); }
  std::size_t size() const { return n_; }

 private:
  static constexpr std::size_t kLimit = Size - 1;

  // The rows' numbers (below 2^33, at most 8 decimals) without to_chars:
  // v = m 2^-s exactly, so v 10^P = m 10^P 2^-s, an integer below 2^80
  // shifted right, rounded to the nearest, ties to even, from the bits
  // shifted out; the result is below 2^33 10^8 < 2^63. False (nothing
  // written) for any other value or precision.
  bool FixedExact(double v, int precision) {
    static constexpr std::uint64_t kPowers[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    if (precision < 0 || precision > 8) return false;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased >= 1023 + 33) return false;  // 2^33 and above, infinities, not-a-numbers
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;  // subnormals: m 2^-1074
    if (biased != 0) {
      mantissa |= std::uint64_t{1} << 52;
      shift = 1075 - biased;  // at least 1075 - 1055 = 20
    }
    const std::uint64_t scale = kPowers[precision];
    __extension__ typedef unsigned __int128 Wide;
    const Wide n = static_cast<Wide>(mantissa) * scale;  // below 2^53 2^27
    std::uint64_t q = 0;
    if (shift < 128) {
      q = static_cast<std::uint64_t>(n >> shift);
      const Wide rest = n - (static_cast<Wide>(q) << shift);
      const Wide half = static_cast<Wide>(1) << (shift - 1);
      if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }  // else v 10^P < 2^80 2^-128, which rounds to 0
    char text[40];
    char* p = text + sizeof text;
    if (precision > 0) {
      std::uint64_t fraction = q % scale;
      for (int i = 0; i < precision; ++i) {
        *--p = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
      }
      *--p = '.';
    }
    std::uint64_t whole = q / scale;
    do {
      *--p = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
    if (negative) *--p = '-';
    Put(std::string_view(p, static_cast<std::size_t>(text + sizeof text - p)));
    return true;
  }

  char data_[Size];
  std::size_t n_ = 0;
};

}  // namespace report
