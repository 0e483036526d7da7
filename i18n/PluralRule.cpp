#include "i18n/PluralRule.h"

#include <algorithm>
#include <cstddef>

namespace i18n {
namespace {

inline constexpr int kMaxDepth = 100;   // nesting of the expression tree
inline constexpr int kMaxNodes = 1000;  // nodes of one expression
inline constexpr int kMaxForms = 100;

// Recursive descent over the C grammar, lowest precedence first:
//   conditional := or ('?' conditional ':' conditional)?
//   or := and ('||' and)*          and := equality ('&&' equality)*
//   equality := relation (('==' | '!=') relation)*
//   relation := additive (('<' | '<=' | '>' | '>=') additive)*
//   additive := term (('+' | '-') term)*   term := unary (('*' | '/' | '%') unary)*
//   unary := '!' unary | primary        primary := 'n' | number | '(' conditional ')'
class Parser {
 public:
  Parser(std::string_view text, std::vector<PluralRule::Node>& nodes) : text_(text), nodes_(nodes) {}

  // The root node, or -1 when the text is not one whole expression.
  int ParseAll() {
    const int root = Conditional();
    Skip();
    return root >= 0 && pos_ == text_.size() ? root : -1;
  }

 private:
  using Op = PluralRule::Op;

  void Skip() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }
  bool Accept(std::string_view token) {
    Skip();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  char Peek() {
    Skip();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  char PeekSecond() { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0'; }

  int Add(Op op, int a = -1, int b = -1, int c = -1, std::uint64_t value = 0) {
    if (static_cast<int>(nodes_.size()) >= kMaxNodes) return -1;
    int depth = 1;
    for (int child : {a, b, c})
      if (child >= 0) depth = std::max(depth, depths_[static_cast<std::size_t>(child)] + 1);
    if (depth > kMaxDepth) return -1;
    nodes_.push_back({op, value, a, b, c});
    depths_.push_back(depth);
    return static_cast<int>(nodes_.size()) - 1;
  }

  // Guards the recursion of the parser itself (parentheses, '!', '?:').
  struct Nest {
    explicit Nest(int& level) : level_(level) { ++level_; }
    ~Nest() { --level_; }
    int& level_;
  };

  int Conditional() {
    Nest nest(level_);
    if (level_ > kMaxDepth) return -1;
    const int condition = Or();
    if (condition < 0 || !Accept("?")) return condition;
    const int yes = Conditional();
    if (yes < 0 || !Accept(":")) return -1;
    const int no = Conditional();
    if (no < 0) return -1;
    return Add(Op::kIf, condition, yes, no);
  }
  int Or() {
    int left = And();
    while (left >= 0 && Accept("||")) {
      const int right = And();
      left = right < 0 ? -1 : Add(Op::kOr, left, right);
    }
    return left;
  }
  int And() {
    int left = Equality();
    while (left >= 0 && Accept("&&")) {
      const int right = Equality();
      left = right < 0 ? -1 : Add(Op::kAnd, left, right);
    }
    return left;
  }
  int Equality() {
    int left = Relation();
    while (left >= 0) {
      Op op;
      if (Accept("==")) op = Op::kEqual;
      else if (Accept("!=")) op = Op::kNotEqual;
      else break;
      const int right = Relation();
      left = right < 0 ? -1 : Add(op, left, right);
    }
    return left;
  }
  int Relation() {
    int left = Additive();
    while (left >= 0) {
      Op op;
      if (Accept("<=")) op = Op::kLessEqual;
      else if (Accept(">=")) op = Op::kGreaterEqual;
      else if (Accept("<")) op = Op::kLess;
      else if (Accept(">")) op = Op::kGreater;
      else break;
      const int right = Additive();
      left = right < 0 ? -1 : Add(op, left, right);
    }
    return left;
  }
  int Additive() {
    int left = Term();
    while (left >= 0) {
      Op op;
      if (Accept("+")) op = Op::kAdd;
      else if (Accept("-")) op = Op::kSub;
      else break;
      const int right = Term();
      left = right < 0 ? -1 : Add(op, left, right);
    }
    return left;
  }
  int Term() {
    int left = Unary();
    while (left >= 0) {
      Op op;
      if (Accept("*")) op = Op::kMul;
      else if (Accept("/")) op = Op::kDiv;
      else if (Accept("%")) op = Op::kMod;
      else break;
      const int right = Unary();
      left = right < 0 ? -1 : Add(op, left, right);
    }
    return left;
  }
  int Unary() {
    Nest nest(level_);
    if (level_ > kMaxDepth) return -1;
    if (Peek() == '!' && PeekSecond() != '=') {
      ++pos_;
      const int operand = Unary();
      return operand < 0 ? -1 : Add(Op::kNot, operand);
    }
    return Primary();
  }
  int Primary() {
    const char c = Peek();
    if (c == 'n') {
      ++pos_;
      return Add(Op::kN);
    }
    if (c >= '0' && c <= '9') {
      std::uint64_t value = 0;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        if (value > (UINT64_MAX - 9) / 10) return -1;  // too large
        value = value * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
        ++pos_;
      }
      return Add(Op::kNumber, -1, -1, -1, value);
    }
    if (Accept("(")) {
      const int inner = Conditional();
      if (inner < 0 || !Accept(")")) return -1;
      return inner;
    }
    return -1;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int level_ = 0;
  std::vector<PluralRule::Node>& nodes_;
  std::vector<int> depths_;
};

// The value after `key` = in "nplurals=2; plural=..." (up to the next ';'), or
// nullopt.
std::optional<std::string_view> Field(std::string_view text, std::string_view key) {
  std::size_t at = 0;
  while ((at = text.find(key, at)) != std::string_view::npos) {
    const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == ';' || text[at - 1] == '\t';
    std::size_t after = at + key.size();
    while (after < text.size() && text[after] == ' ') ++after;
    if (starts && after < text.size() && text[after] == '=') {
      std::string_view value = text.substr(after + 1);
      return value.substr(0, value.find(';'));
    }
    at += key.size();
  }
  return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() {
  nodes_ = {{Op::kN, 0, -1, -1, -1}, {Op::kNumber, 1, -1, -1, -1}, {Op::kNotEqual, 0, 0, 1, -1}};
  root_ = 2;
  forms_ = 2;
}

std::optional<PluralRule> PluralRule::Parse(std::string_view pluralForms) {
  const std::optional<std::string_view> count = Field(pluralForms, "nplurals");
  const std::optional<std::string_view> expression = Field(pluralForms, "plural");
  if (!count || !expression) return std::nullopt;
  int forms = 0;
  std::string_view digits = *count;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    forms = forms * 10 + (c - '0');
  }
  if (forms < 1 || forms > kMaxForms) return std::nullopt;
  PluralRule rule;
  rule.nodes_.clear();
  Parser parser(*expression, rule.nodes_);
  rule.root_ = parser.ParseAll();
  if (rule.root_ < 0) return std::nullopt;
  rule.forms_ = forms;
  return rule;
}

int PluralRule::FormFor(std::uint64_t n) const {
  const std::uint64_t form = Evaluate(root_, n);
  return form < static_cast<std::uint64_t>(forms_) ? static_cast<int>(form) : 0;
}

std::uint64_t PluralRule::Evaluate(int index, std::uint64_t n) const {
  // The tree's depth is at most kMaxDepth, so the recursion is bounded.
  const Node& node = nodes_[static_cast<std::size_t>(index)];
  switch (node.op) {
    case Op::kNumber: return node.value;
    case Op::kN: return n;
    case Op::kNot: return Evaluate(node.a, n) == 0 ? 1 : 0;
    case Op::kIf: return Evaluate(node.a, n) != 0 ? Evaluate(node.b, n) : Evaluate(node.c, n);
    case Op::kAnd: return Evaluate(node.a, n) != 0 && Evaluate(node.b, n) != 0 ? 1 : 0;
    case Op::kOr: return Evaluate(node.a, n) != 0 || Evaluate(node.b, n) != 0 ? 1 : 0;
    default: break;
  }
  const std::uint64_t a = Evaluate(node.a, n);
  const std::uint64_t b = Evaluate(node.b, n);
  switch (node.op) {
    case Op::kMul: return a * b;
    case Op::kDiv: return b == 0 ? 0 : a / b;
    case Op::kMod: return b == 0 ? 0 : a % b;
    case Op::kAdd: return a + b;
    case Op::kSub: return a - b;
    case Op::kLess: return a < b ? 1 : 0;
    case Op::kLessEqual: return a <= b ? 1 : 0;
    case Op::kGreater: return a > b ? 1 : 0;
    case Op::kGreaterEqual: return a >= b ? 1 : 0;
    case Op::kEqual: return a == b ? 1 : 0;
    case Op::kNotEqual: return a != b ? 1 : 0;
    default: return 0;
  }
}

}  // namespace i18n
