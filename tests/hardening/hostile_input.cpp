// Writes the standard input and the expected standard output of one hostile
// session, so that inputs of many megabytes are made at test time instead of
// being kept in the tree. The expected output is put together from the
// dialogue's own text, line by line, as the session's answers call for it.
//
//   hostile_input CASE INPUT_FILE EXPECTED_FILE
//   hostile_input crlf LF_INPUT CRLF_INPUT    (every line end becomes CR LF)
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue.h"

namespace {

using namespace dialogue;

// One session: the lines typed and the text the program must write back.
struct Session {
  std::string input;
  std::string expected;

  void type(std::string_view line) {
    input += line;
    input += '\n';
  }
  void see(std::string_view text) { expected += text; }

  // Chooses a main menu option at the main menu's prompt.
  void option(std::string_view number) {
    type(number);
    see(kOptionRead);
  }
  void addMovie(std::string_view name, std::string_view yearLine,
                std::string_view rating, std::string_view rankingLine) {
    option("2");
    type(name);
    type(yearLine);
    type(rating);
    type(rankingLine);
    see(kAddPrompts);
    see("\n");
    see(kAdded);
    see(kActionDone);
    see(kMainMenu);
  }
  void searchFound(std::string_view name, std::int32_t year,
                   std::string_view rating, std::int32_t ranking) {
    option("5");
    type(name);
    type(std::to_string(year));
    see(kFindPrompts);
    see("\n");
    see(information(name, year, rating, ranking));
    see(kActionDone);
    see(kMainMenu);
  }
  void exit() {
    type("6");
    see(kFarewell);
  }
};

// `size` bytes that run through every byte value but the newline, NULs,
// carriage returns and bytes 0x80 to 0xFF included, ending in `last`.
std::string everyByteButNewline(std::size_t size, char last) {
  std::string text;
  text.reserve(size);
  unsigned value = 0;
  while (text.size() + 1 < size) {
    if (value != '\n') text += static_cast<char>(value);
    value = (value + 1) % 256;
  }
  text += last;
  return text;
}

// A name of 16 MiB and a rating of 1 MiB, both holding every byte but the
// newline, go in and come back whole: in the information block, in the
// filter's header and in its listing. The year line is a megabyte of zeros
// before its digits and is read as the number those digits make.
Session longNameAndRating() {
  const std::string name = everyByteButNewline(std::size_t{16} << 20, 'N');
  const std::string rating = everyByteButNewline(std::size_t{1} << 20, 'R');
  Session s;
  s.see(kGreeting);
  s.see(kMainMenu);
  s.addMovie(name, std::string(std::size_t{1} << 20, '0') + "1999\xff\tx",
             rating, "4");
  s.searchFound(name, 1999, rating, 4);
  s.option("1");
  s.see(kDisplayMenu);
  s.type("3");
  s.type(rating);
  s.see("Enter rating: ");
  s.see(filteredBy(rating));
  s.see(kSeparator);
  s.see(listed(name, 1999, rating, 4));
  s.see(kDisplayMenu);
  s.type("5");
  s.see(kActionDone);
  s.see(kMainMenu);
  s.exit();
  return s;
}

// Names and ratings of NUL bytes, tabs, bytes 0x80 to 0xFF and broken UTF-8
// are stored, compared, ordered and written back byte for byte.
Session bytesWrittenBack() {
  using namespace std::string_literals;
  const std::string nulName = "\0lead\0ing NUL\tand\ttab\0"s;
  std::string highBytes;
  for (unsigned value = 0x80; value <= 0xFF; ++value) {
    highBytes += static_cast<char>(value);
  }
  // A lead byte before a non-continuation, a lone continuation, an overlong
  // slash, a UTF-16 surrogate, a five-byte form, and the bytes 0xFE 0xFF.
  const std::string brokenUtf8 =
      "\xC3\x28 \xA0\xA1 \xC0\xAF \xED\xA0\x80 \xF8\x88\x80\x80\x80 \xFE\xFF";
  const std::string tabNulTab = "\t\0\t"s;
  // Differs from nulName only after the first NUL: a C string would call the
  // two names equal.
  const std::string nulTwin = "\0lead"s;

  Session s;
  s.see(kGreeting);
  s.see(kMainMenu);
  s.addMovie(brokenUtf8, "2001", tabNulTab, "5");
  s.addMovie(nulName, "1987", highBytes, "2");
  s.addMovie(nulTwin, "1987", "\t", "3");
  // Sorted by name: unsigned bytes, so both NUL names come before 0xC3 and
  // the shorter NUL name, a prefix of the other, comes first.
  s.option("1");
  s.see(kDisplayMenu);
  s.type("4");
  s.see(kListed);
  s.see(kSeparator);
  s.see(listed(nulTwin, 1987, "\t", 3));
  s.see(listed(nulName, 1987, highBytes, 2));
  s.see(listed(brokenUtf8, 2001, tabNulTab, 5));
  s.see(kDisplayMenu);
  s.type("3");
  s.type(tabNulTab);
  s.see("Enter rating: ");
  s.see(filteredBy(tabNulTab));
  s.see(kSeparator);
  s.see(listed(brokenUtf8, 2001, tabNulTab, 5));
  s.see(kDisplayMenu);
  s.type("5");
  s.see(kActionDone);
  s.see(kMainMenu);
  s.searchFound(nulName, 1987, highBytes, 2);
  // Removing the twin leaves the longer NUL name where it was.
  s.option("4");
  s.type(nulTwin);
  s.type("1987");
  s.see(kFindPrompts);
  s.see("\n");
  s.see(kRemoved);
  s.see(kActionDone);
  s.see(kMainMenu);
  s.searchFound(nulName, 1987, highBytes, 2);
  s.exit();
  return s;
}

// Windows line ends throughout: the CR before each newline is no part of the
// answer, a line of a lone CR is an empty answer, a second CR is kept, and
// the last line may end with no newline at all.
Session crlfSession() {
  Session s;
  s.input =
      "2\r\n"
      "\r\n"
      "Night Harbor\r\n"
      "1987\r\n"
      "PG-13\r\r\n"
      "3\r\n"
      "1\r\n"
      "3\r\n"
      "PG-13\r\r\n"
      "3\r\n"
      "PG-13\r\n"
      "5\r\n"
      "6";
  s.see(kGreeting);
  s.see(kMainMenu);
  s.see(kOptionRead);
  s.see("Enter Movie Name: ");
  s.see(kEmptyAnswer);
  s.see(kAddPrompts);
  s.see("\n");
  s.see(kAdded);
  s.see(kActionDone);
  s.see(kMainMenu);
  s.see(kOptionRead);
  s.see(kDisplayMenu);
  s.see("Enter rating: ");
  s.see(filteredBy("PG-13\r"));
  s.see(kSeparator);
  s.see(listed("Night Harbor", 1987, "PG-13\r", 3));
  s.see(kDisplayMenu);
  s.see("Enter rating: ");
  s.see(filteredBy("PG-13"));
  s.see(kSeparator);
  s.see(kDisplayMenu);
  s.see(kActionDone);
  s.see(kMainMenu);
  s.see(kFarewell);
  return s;
}

// A hundred thousand empty answers at the option prompt, then the end of
// the input: a message and the prompt for each, the menu only once.
Session emptyLines() {
  Session s;
  s.input.assign(100'000, '\n');
  s.see(kGreeting);
  s.see(kMainMenu);
  for (int line = 0; line < 100'000; ++line) {
    s.see(kEmptyAnswer);
    s.see("Enter option: ");
  }
  s.see(kFarewell);
  return s;
}

// The movies of the long sessions, told apart by their index.
constexpr int kManyMovies = 20'000;
std::string nameOf(int index) { return "Movie #" + std::to_string(index); }
std::int32_t yearOf(int index) { return 1900 + index % 120; }
std::string_view ratingOf(int index) {
  constexpr std::string_view kRatings[] = {"G", "PG", "PG-13", "R"};
  return kRatings[index % 4];
}
std::int32_t rankingOf(int index) { return 1 + index % 5; }

void addManyMovies(Session& s) {
  for (int index = 0; index < kManyMovies; ++index) {
    s.addMovie(nameOf(index), std::to_string(yearOf(index)), ratingOf(index),
               std::to_string(rankingOf(index)));
  }
}

// Twenty thousand movies, then a search for the last and the first, the
// first removed and searched in vain, and the exit, which frees them all.
Session manyMovies() {
  Session s;
  s.see(kGreeting);
  s.see(kMainMenu);
  addManyMovies(s);
  const int last = kManyMovies - 1;
  s.searchFound(nameOf(last), yearOf(last), ratingOf(last), rankingOf(last));
  s.searchFound(nameOf(0), yearOf(0), ratingOf(0), rankingOf(0));
  s.option("4");
  s.type(nameOf(0));
  s.type(std::to_string(yearOf(0)));
  s.see(kFindPrompts);
  s.see("\n");
  s.see(kRemoved);
  s.see(kActionDone);
  s.see(kMainMenu);
  s.option("5");
  s.type(nameOf(0));
  s.type(std::to_string(yearOf(0)));
  s.see(kFindPrompts);
  s.see("\nError: The movie does not exist.\n");
  s.see(kActionDone);
  s.see(kMainMenu);
  s.exit();
  return s;
}

// Twenty thousand movies ordered by name and listed, then filtered by one
// rating: the names all differ, so the order is the names' byte order
// whatever way of sorting gives it.
Session manyMoviesListed() {
  std::vector<int> byName(kManyMovies);
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [](int a, int b) { return nameOf(a) < nameOf(b); });
  auto listing = [&](std::string_view onlyRating) {
    std::string lines(kSeparator);
    for (int index : byName) {
      if (onlyRating.empty() || ratingOf(index) == onlyRating) {
        lines += listed(nameOf(index), yearOf(index), ratingOf(index),
                        rankingOf(index));
      }
    }
    return lines;
  };

  Session s;
  s.see(kGreeting);
  s.see(kMainMenu);
  addManyMovies(s);
  s.option("1");
  s.see(kDisplayMenu);
  s.type("4");
  s.see(kListed);
  s.see(listing({}));
  s.see(kDisplayMenu);
  s.type("3");
  s.type("PG-13");
  s.see("Enter rating: ");
  s.see(filteredBy("PG-13"));
  s.see(listing("PG-13"));
  s.see(kDisplayMenu);
  s.type("5");
  s.see(kActionDone);
  s.see(kMainMenu);
  s.exit();
  return s;
}

// No input at all: the first prompt meets the end of the input.
Session noInput() {
  Session s;
  s.see(kGreeting);
  s.see(kMainMenu);
  s.see(kFarewell);
  return s;
}

// Option 1 on an empty queue, over and over: output without end for as long
// as the input lasts. The expected text covers the first ten passes.
Session displayEmptyQueueForever() {
  Session s;
  s.see(kGreeting);
  for (int pass = 0; pass < 10; ++pass) {
    s.see(kMainMenu);
    s.option("1");
    s.see(kEmptyQueue);
    s.see(kActionDone);
  }
  return s;
}

bool writeFile(const char* path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) std::cerr << "hostile_input: cannot write " << path << '\n';
  return static_cast<bool>(file);
}

// Every newline becomes CR LF, and a last line without a newline gets a CR
// of its own. An input that already holds a CR would change its meaning, so
// it is refused.
int toCrlf(const char* from, const char* to) {
  std::ifstream file(from, std::ios::binary);
  const std::string lf{std::istreambuf_iterator<char>(file),
                       std::istreambuf_iterator<char>()};
  if (!file.eof() && file.fail()) {
    std::cerr << "hostile_input: cannot read " << from << '\n';
    return 1;
  }
  if (lf.find('\r') != std::string::npos) {
    std::cerr << "hostile_input: " << from << " already holds a CR\n";
    return 1;
  }
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // A byte-order mark at the start is no line: an input of the mark alone
  // has no last line to end.
  if (!lf.empty() && lf.back() != '\n' && lf != "\xEF\xBB\xBF") {
    crlf += '\r';
  }
  return writeFile(to, crlf) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string_view, Session (*)()> cases = {
      {"long_name_and_rating", longNameAndRating},
      {"bytes_written_back", bytesWrittenBack},
      {"crlf_session", crlfSession},
      {"empty_lines", emptyLines},
      {"many_movies", manyMovies},
      {"many_movies_listed", manyMoviesListed},
      {"no_input", noInput},
      {"display_empty_queue_forever", displayEmptyQueueForever},
  };
  if (argc == 4 && std::string_view(argv[1]) == "crlf") {
    return toCrlf(argv[2], argv[3]);
  }
  const auto found = argc == 4 ? cases.find(argv[1]) : cases.end();
  if (found == cases.end()) {
    std::cerr << "usage: hostile_input CASE INPUT EXPECTED | crlf LF CRLF\n"
                 "cases:";
    for (const auto& [name, make] : cases) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
  }
  const Session session = found->second();
  return writeFile(argv[2], session.input) &&
                 writeFile(argv[3], session.expected)
             ? 0
             : 1;
}
