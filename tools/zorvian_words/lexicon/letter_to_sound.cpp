/*
 * Reads the decision trees of letter-to-sound rules, written as a Scheme list, into one flat
 * `nodes_` vector of `LetterToSound`, and then uses them to pronounce words. A friend parser class
 * reads tokens with a one-token lookahead and builds each tree by recursion. It stores every
 * root's index in `trees_` by letter. `parse` must succeed before `pronounce` has any tree to
 * walk. For each letter of a word, `pronounce` follows yes/no questions about neighbouring letters
 * down to a leaf and appends that leaf's phones.
 */
#include "lexicon/letter_to_sound.h"

#include <cctype>
#include <optional>

namespace zrv::words_tool {

/// A recursive-descent reader of the rules' Scheme text, token by token.
class LetterToSoundParser {
 public:
  // Tokens are views into `text`, which must outlive the parser.
  LetterToSoundParser(std::string_view text, LetterToSound& rules) : text_(text), rules_(rules) {}

  /// The error, or empty once the whole list has been read.
  std::string run() {
    // This consumes the header, such as `(set! cmu_lts_rules '(`, where any name is accepted for
    // the rules.
    if (!expect("(") || !expect("set!") || !expectAny() || !expect("'") || !expect("(")) {
      return error_;
    }
    // Each pass reads one `(letter TREE)` item. The loop ends at the `)` that closes the quoted
    // list.
    while (peek() == "(") {
      next();
      const std::string letter(next());
      if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') {
        return fail("a letter from a to z");
      }
      const int root = tree();
      if (root < 0 || !expect(")")) {
        return error_;
      }
      rules_.trees_[letter[0] - 'a'] = root;
    }
    // The first `)` closes the quoted list and the second closes the `set!` form.
    if (!expect(")") || !expect(")")) {
      return error_;
    }
    return {};
  }

  // This is the line where reading stopped, which `parse` puts into its error message.
  int line() const { return line_; }

 private:
  /// TREE: "((FEATURE is VALUE) TREE TREE)" or a leaf "(((PHONE P) ... BEST))".
  int tree() {
    // Both a question and a leaf open with two parentheses. A third `(` straight after them marks
    // a leaf's first alternative.
    if (!expect("(") || !expect("(")) {
      return -1;
    }
    if (peek() == "(") {
      return leaf();
    }
    const std::string feature(next());
    const int offset = offsetOf(feature);
    // An offset of 0 is reserved for leaves, so a feature naming the current letter itself is
    // rejected too.
    if (offset == 0 || !expect("is")) {
      fail("a feature such as p.name or n.n.name");
      return -1;
    }
    LetterToSound::Node node;
    node.offset = offset;
    node.value = std::string(next());
    if (!expect(")")) {
      return -1;
    }
    // The question node is pushed before its subtrees, so its index is known. Its branches are
    // written through this index afterwards because the recursive pushes may reallocate `nodes_`.
    const int index = static_cast<int>(rules_.nodes_.size());
    rules_.nodes_.push_back(node);
    const int yes = tree();
    if (yes < 0) {
      return -1;
    }
    const int no = tree();
    if (no < 0 || !expect(")")) {
      return -1;
    }
    rules_.nodes_[index].yes = yes;
    rules_.nodes_[index].no = no;
    return index;
  }

  /// After "((": the weighted alternatives, then the best phone, then "))".
  int leaf() {
    // Each weighted alternative, `(PHONE WEIGHT)`, is skipped. Its two inner tokens are consumed
    // unchecked.
    while (peek() == "(") {
      next();
      next();
      next();
      if (!expect(")")) {
        return -1;
      }
    }
    const std::string best(next());
    if (best.empty() || best == "(" || best == ")" || !expect(")") || !expect(")")) {
      fail("a leaf's best phone");
      return -1;
    }
    LetterToSound::Node node;
    // `_epsilon_` leaves `phones` empty, so the letter adds no sound.
    if (best != "_epsilon_") {
      std::size_t start = 0;
      // This splits a joined leaf on dashes. For example, "k-s" gives K then S, each upper-cased
      // and checked as ARPAbet. The loop stops at the piece with no dash after it.
      for (std::size_t dash = best.find('-'); start <= best.size(); dash = best.find('-', start)) {
        std::string phone =
            best.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        for (char& c : phone) {
          c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // The rules keep a schwa of their own; the dictionary writes it AH0.
        if (phone == "AX0" || phone == "AX") {
          phone = "AH0";
        }
        const std::optional<Phone> sound = phoneFromArpabet(phone);
        if (!sound) {
          fail("phones of the dictionary's ARPAbet, vowels with their stress digit");
          return -1;
        }
        node.phones.push_back(*sound);
        if (dash == std::string::npos) {
          break;
        }
        start = dash + 1;
      }
    }
    // A leaf keeps offset 0, which is what `pronounce` stops on.
    rules_.nodes_.push_back(std::move(node));
    return static_cast<int>(rules_.nodes_.size()) - 1;
  }

  // Each "p." steps one letter back and each "n." one letter forward. For example, "p.p.name"
  // gives -2 and "n.name" gives 1. Anything not ending in a bare "name" gives 0, which the caller
  // treats as an error.
  static int offsetOf(std::string_view feature) {
    int offset = 0;
    while (feature.substr(0, 2) == "p." || feature.substr(0, 2) == "n.") {
      offset += feature[0] == 'p' ? -1 : 1;
      feature.remove_prefix(2);
    }
    return feature == "name" ? offset : 0;
  }

  // The lookahead stays a view into `text_`, so it is valid for as long as the text is.
  std::string_view peek() {
    if (!havePeek_) {
      peeked_ = read();
      havePeek_ = true;
    }
    return peeked_;
  }

  std::string_view next() {
    const std::string_view token = peek();
    havePeek_ = false;
    return token;
  }

  // This skips whitespace and `;` comments to the end of the line, counting newlines into `line_`.
  // At the end of the text it returns an empty token. `(`, `)` and `'` are single-character
  // tokens. Any other token runs until whitespace or a parenthesis.
  std::string_view read() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
      } else if (c == ';') {
        while (at_ < text_.size() && text_[at_] != '\n') {
          ++at_;
        }
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++at_;
      } else {
        break;
      }
    }
    if (at_ >= text_.size()) {
      return {};
    }
    const std::size_t start = at_;
    if (text_[at_] == '(' || text_[at_] == ')' || text_[at_] == '\'') {
      ++at_;
    } else {
      while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
             text_[at_] != '(' && text_[at_] != ')') {
        ++at_;
      }
    }
    return text_.substr(start, at_ - start);
  }

  // The token is consumed even when it does not match.
  bool expect(std::string_view token) {
    if (next() != token) {
      // Built in place: g++ 12 at -O3 flags `"..." + std::string(...)` with a false -Wrestrict.
      std::string quoted(1, '"');
      quoted.append(token).push_back('"');
      fail(quoted);
      return false;
    }
    return true;
  }

  bool expectAny() {
    const std::string_view token = next();
    if (token.empty() || token == "(" || token == ")") {
      fail("a name");
      return false;
    }
    return true;
  }

  // Only the first failure is kept, so the message names the point where reading first went
  // astray. Returning it lets callers write `return fail(...)`.
  std::string fail(const std::string& wanted) {
    if (error_.empty()) {
      error_ = "expected " + wanted;
    }
    return error_;
  }

  std::string_view text_;
  LetterToSound& rules_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::string_view peeked_;
  bool havePeek_ = false;
  std::string error_;
};

// Resetting first means a second `parse` never mixes in older trees.
bool LetterToSound::parse(std::string_view text, std::string_view sourceName, std::string& error) {
  nodes_.clear();
  trees_.assign(26, -1);
  LetterToSoundParser parser(text, *this);
  if (std::string message = parser.run(); !message.empty()) {
    // The resulting message looks like "rules.scm:12: expected \")\"".
    error = std::string(sourceName) + ":" + std::to_string(parser.line()) + ": " + message;
    // On failure the rules are cleared, so `empty()` reports true and no partial tree is used.
    nodes_.clear();
    trees_.assign(26, -1);
    return false;
  }
  return true;
}

Phones LetterToSound::pronounce(std::string_view word) const {
  // The word between edge marks "#", and "0" beyond them, as the trees were trained.
  auto letterAt = [&](int i) -> std::string {
    if (i == 0 || i == static_cast<int>(word.size()) + 1) {
      return "#";
    }
    if (i < 0 || i > static_cast<int>(word.size()) + 1) {
      return "0";
    }
    return std::string(1, word[i - 1]);
  };
  Phones phones;
  for (int i = 1; i <= static_cast<int>(word.size()); ++i) {
    const char c = word[i - 1];
    // A single letter outside a–z, or one with no tree, makes the whole word yield no phones.
    if (c < 'a' || c > 'z' || trees_[c - 'a'] < 0) {
      return {};
    }
    const Node* node = &nodes_[trees_[c - 'a']];
    // At each question, the letter `offset` places away from position `i` is compared with
    // `value`, and the walk takes the yes or no branch until it reaches a leaf.
    while (node->offset != 0) {
      node = &nodes_[letterAt(i + node->offset) == node->value ? node->yes : node->no];
    }
    // Each letter's leaf phones are appended in spelling order.
    phones.insert(phones.end(), node->phones.begin(), node->phones.end());
  }
  return phones;
}

}  // namespace zrv::words_tool
