// What a person at a terminal sees of typed text: control characters, bytes
// that are not UTF-8 and invisible format characters in their visible
// forms, everything else as typed; and the dialogue writing names and
// ratings so at a terminal, and byte for byte as typed anywhere else.
#include "console/shown_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/console_ends.h"
#include "console/typed_text.h"
#include "console_capture.h"
#include "menu/main_menu.h"
#include "model/movie.h"
#include "model/movie_queue.h"

namespace {

struct ShownCase {
  const char* what;
  std::string_view typed;
  std::string_view shown;
};

class ShownTextTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, ShowsWhatIsNotTextVisibly) {
  const ShownCase& given = GetParam();
  EXPECT_EQ(shownText(given.typed), given.shown);
  EXPECT_EQ(needsVisibleForms(given.typed), given.typed != given.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ShownTextTest,
    testing::Values(
        ShownCase{"plain", "Night Harbor (1987)", "Night Harbor (1987)"},
        ShownCase{"empty", "", ""},
        ShownCase{"text of every length of UTF-8",
                  "Caf\xC3\xA9 \xE7\x89\xA9 \xF0\x9F\x98\x80 e\xCC\x81",
                  "Caf\xC3\xA9 \xE7\x89\xA9 \xF0\x9F\x98\x80 e\xCC\x81"},
        ShownCase{"emoji joined by U+200D are text: a family, a heart on fire",
                  "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 "
                  "\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5",
                  "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 "
                  "\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5"},
        ShownCase{"a joiner that joins no two emoji is shown",
                  "a\xE2\x80\x8D"
                  "b \xF0\x9F\x91\xA8\xE2\x80\x8D "
                  "\xE2\x80\x8D\xF0\x9F\x91\xA9 "
                  "\xF0\x9F\x87\xAB\xE2\x80\x8D\xF0\x9F\x87\xB7",
                  "a\\u200Db \xF0\x9F\x91\xA8\\u200D \\u200D\xF0\x9F\x91\xA9 "
                  "\xF0\x9F\x87\xAB\\u200D\xF0\x9F\x87\xB7"},
        ShownCase{"an escape sequence that sets the clipboard",
                  "Evil \x1B]52;c;SGVsbG8=\x07 Name",
                  "Evil ^[]52;c;SGVsbG8=^G Name"},
        ShownCase{"controls", std::string_view("\0\t\r\x1F\x7F", 5),
                  "^@^I^M^_^?"},
        ShownCase{"C1 controls, CSI among them",
                  "a\xC2\x9B"
                  "31m\xC2\x85",
                  "a\\u009B31m\\u0085"},
        ShownCase{"a right-to-left override",
                  "abc\xE2\x80\xAE"
                  "fed",
                  "abc\\u202Efed"},
        ShownCase{"invisible format characters",
                  "\xE2\x80\x8B\xE2\x80\x8E\xE2\x81\xA6\xEF\xBB\xBF\xD8\x9C"
                  "\xE2\x81\xA0\xE2\x80\xA8\xF3\xA0\x80\x81",
                  "\\u200B\\u200E\\u2066\\uFEFF\\u061C\\u2060\\u2028"
                  "\\U000E0001"},
        ShownCase{"bytes that begin no character",
                  "\x80x\xBF\xC0\xAF\xF5\x80\x80\x80\xFF",
                  "\\x80x\\xBF\\xC0\\xAF\\xF5\\x80\\x80\\x80\\xFF"},
        ShownCase{"a character cut short",
                  "\xE2\x82"
                  "A\xE2\x82",
                  "\\xE2\\x82A\\xE2\\x82"},
        ShownCase{"overlong forms and surrogates", "\xE0\x80\xAF\xED\xA0\x80",
                  "\\xE0\\x80\\xAF\\xED\\xA0\\x80"},
        ShownCase{"beyond U+10FFFF", "\xF4\x90\x80\x80\xF4\x8F\xBF\xBF",
                  "\\xF4\\x90\\x80\\x80\xF4\x8F\xBF\xBF"},
        ShownCase{"a backslash is text", "a\\x41", "a\\x41"}),
    [](const testing::TestParamInfo<ShownCase>& info) {
      std::string name;
      for (const char c : std::string(info.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

// The ends of a run in process, as the standard ends would be with
// standard output a terminal (`readByPerson`) or a pipe.
class DialogueEnds {
 public:
  DialogueEnds(std::string input, bool readByPerson)
      : inputText(std::move(input)),
        swap({.readLine =
                  [this](std::string& line) {
                    return takeLine(inputText, next, line);
                  },
              .write =
                  [this](std::span<const std::string_view> pieces) {
                    ++writeCount;
                    for (const std::string_view piece : pieces) {
                      outputText += piece;
                    }
                  },
              .report = [](std::span<const std::string_view>) {},
              .readByPerson = readByPerson}) {}

  const std::string& output() const { return outputText; }
  std::size_t writes() const { return writeCount; }

 private:
  std::string inputText;
  std::size_t next = 0;
  std::string outputText;
  std::size_t writeCount = 0;
  ConsoleEndsSwap swap;
};

std::string replaceAll(std::string text, std::string_view from,
                       std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::size_t countOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// A name and a rating that hold what a terminal would obey: added, listed,
// listed by rating, searched for and edited, with standard output a
// terminal and not. At a terminal the dialogue is the same but for the name
// and the rating, shown visibly wherever they are written, in as many
// writes; elsewhere the typed bytes come out as they were typed.
TEST(DialogueAtTerminalTest, ShowsNamesVisiblyOnlyWhereAPersonReads) {
  const std::string name =
      "Evil \x1B]52;c;SGVsbG8=\x07 \xE2\x80\xAE"
      "Name";
  const std::string shownName = "Evil ^[]52;c;SGVsbG8=^G \\u202EName";
  const std::string rating = "PG\x1B[2J\xFF";
  const std::string shownRating = "PG^[[2J\\xFF";
  const std::string input = "2\n" + name + "\n1987\n" + rating + "\n3\n" +
                            "1\n1\n3\n" + rating + "\n5\n" +  // list, filter
                            "5\n" + name + "\n1987\n" +       // search
                            "3\n" + name + "\n1987\n" + name + "\n1988\n4\n" +
                            rating + "\n6\n";  // edit, then exit

  MovieQueue piped;
  DialogueEnds pipe(input, false);
  EXPECT_EQ(runMainMenu(piped), 0);
  MovieQueue shown;
  DialogueEnds terminal(input, true);
  EXPECT_EQ(runMainMenu(shown), 0);

  // The listing, the filter's listing, the search's block and the edit's.
  EXPECT_EQ(countOf(pipe.output(), name), 4U);
  // The filter's heading besides: every rating written.
  EXPECT_EQ(countOf(pipe.output(), rating), 5U);
  EXPECT_EQ(terminal.output(),
            replaceAll(replaceAll(pipe.output(), name, shownName), rating,
                       shownRating));
  EXPECT_EQ(terminal.writes(), pipe.writes());
  // What is stored is what was typed, whatever was shown.
  Movie stored;
  shown.getMovie(0, stored);
  EXPECT_EQ(stored.name, name);
  EXPECT_EQ(stored.rating, rating);
}

// A name with nothing to show otherwise is written as it is even at a
// terminal, from its own bytes: the shown form is made only when needed.
TEST(DialogueAtTerminalTest, PlainTextIsWrittenAsItIs) {
  const std::string plain = "Caf\xC3\xA9 Noir";
  {
    DialogueEnds terminal("", true);
    const TypedText text(plain);
    EXPECT_EQ(text.text().data(), plain.data());
  }
  DialogueEnds pipe("", false);
  const std::string escape = "a\x1B";
  const TypedText text(escape);
  EXPECT_EQ(text.text().data(), escape.data());
}

}  // namespace
