// Writes a header of tables. A family's file has a Generator for each of its headers.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quib::tables {

// An entry of a table, as C++: a number, or a list in braces. Floating values are written in
// hexadecimal, so they are exact.
struct Entry {
  Entry(float value);
  Entry(double value);
  Entry(long double value);
  Entry(int value);
  Entry(std::uint32_t value);
  Entry(std::uint64_t value);
  Entry(std::initializer_list<Entry> fields) : elements(fields) {}
  template <class T>
  Entry(const std::vector<T>& values) : elements(values.begin(), values.end()) {}

  std::string literal;
  std::vector<Entry> elements;
  // What the generator tells of the entry: shown when the table is regenerated, and by a check only
  // where the entry is not as generated.
  std::string note;
};

// The given entry where there is one, and else the computed one.
std::function<Entry(int)> given_or(std::map<int, Entry> given, std::function<Entry(int)> computed);

template <class T>
std::string type_name() {
  return std::same_as<T, float> ? "float" : "double";
}

class Header {
 public:
  // A header that defines the type of a table's entries, by its path below src/.
  void include(const std::string& path) { includes_ += "#include \"" + path + "\"\n"; }

  // Comments, and the struct of a table's entries, as they are to stand.
  void text(const std::string& lines);

  // `inline constexpr <declaration>[size] = {entry(0), ...};`, after its comment.
  void table(const std::string& comment, const std::string& declaration, int size,
             const std::function<Entry(int)>& entry);

  std::string contents(const std::string& name_space) const;

  // The notes of the entries, each beside the entry's text in the header.
  struct Note {
    std::string source;
    std::string text;
  };
  const std::vector<Note>& notes() const { return notes_; }

 private:
  std::string includes_;
  std::string body_;
  std::vector<Note> notes_;
};

// A constant of this type enters a header, by its path below src/.
struct Generator {
  Generator(std::string header_path, void (*write_header)(Header&));

  static std::vector<const Generator*>& all();

  std::string path;
  void (*write)(Header&);
};

}  // namespace quib::tables
