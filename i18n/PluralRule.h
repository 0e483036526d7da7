#pragma once
// A catalogue's plural rule: the C expression of its Plural-Forms header
// ("nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"),
// parsed once and evaluated for a count. The expression may use n, decimal
// integers, ! * / % + - < <= > >= == != && || ?: and parentheses, with C's
// precedence; arithmetic is on unsigned long as in C, and a division or a
// remainder by zero gives 0.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace i18n {

class PluralRule {
 public:
  // English's rule: two forms, the second for every n but 1.
  PluralRule();

  // The rule of a Plural-Forms value, or nullopt when it is malformed,
  // nests deeper than 100 levels, or names fewer than 1 or more than 100 forms.
  static std::optional<PluralRule> Parse(std::string_view pluralForms);

  int forms() const { return forms_; }

  // The form for count `n`, 0 .. forms() - 1 (an expression's value past the
  // last form gives 0).
  int FormFor(std::uint64_t n) const;

  // The nodes of the parsed expression (public for the parser).
  enum class Op : std::uint8_t {
    kNumber,
    kN,
    kNot,
    kMul,
    kDiv,
    kMod,
    kAdd,
    kSub,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kEqual,
    kNotEqual,
    kAnd,
    kOr,
    kIf
  };
  struct Node {
    Op op = Op::kNumber;
    std::uint64_t value = 0;     // kNumber
    int a = -1, b = -1, c = -1;  // operands, indices into nodes_
  };

 private:
  std::uint64_t Evaluate(int node, std::uint64_t n) const;

  std::vector<Node> nodes_;
  int root_ = -1;
  int forms_ = 2;
};

}  // namespace i18n
