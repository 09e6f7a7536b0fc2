#pragma once

// Reading a text in place for the checks: they run before every read, and
// the lines they look at are most of the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ChemistryHelper {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// The text without white space at its ends; empty, still pointing into the
// text, when it is blank.
inline std::string_view Trimmed(std::string_view text) {
  std::size_t const first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}

// The lines of a text from a position on, as the parsers read them: up to a
// line feed, less one carriage return before it.
class LineReader {
 public:
  explicit LineReader(std::string_view text, std::size_t position = 0) : text_(text), position_(position) {}

  // The next line, or none at the end of the text.
  std::optional<std::string_view> Next() {
    if (position_ >= text_.size()) return std::nullopt;
    std::size_t const end = std::min(text_.find('\n', position_), text_.size());
    std::string_view line = text_.substr(position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ended_ = end < text_.size();
    position_ = end + 1;
    ++number_;
    return line;
  }
  // Whether a line feed ends the line last read.
  bool Ended() const { return ended_; }
  // Where the line after the one last read starts.
  std::size_t Position() const { return position_; }
  // How many lines have been read: the number of the last one, the first
  // line read being line 1.
  std::size_t Number() const { return number_; }
  std::uint64_t LinesLeft() const {
    std::string_view const rest = text_.substr(std::min(position_, text_.size()));
    return std::count(rest.begin(), rest.end(), '\n') + (!rest.empty() && rest.back() != '\n');
  }

 private:
  std::string_view text_;
  std::size_t position_;
  std::size_t number_ = 0;
  bool ended_ = false;
};

}  // namespace ChemistryHelper
