/*
 * Feeds scripted answers to the prompt functions and checks both the returned value and the exact
 * dialogue. The answers are consumed in order across calls, so consecutive calls also show how
 * much input each one used. A rejected answer produces one message and a repeated prompt, while
 * exhausted input leaves the call by throwing EndOfInput.
 */
#include "console/prompt.h"

#include <gtest/gtest.h>

#include "console_capture.h"

namespace {

TEST(PromptLineTest, ReturnsTheLineAsTyped) {
  // Nothing is trimmed: a line of spaces counts as an answer, and only an empty line is asked for
  // again.
  ConsoleCapture console("   \n Night Harbor \n");
  EXPECT_EQ(promptLine("Name: "), "   ");
  EXPECT_EQ(promptLine("Name: "), " Night Harbor ");
  EXPECT_EQ(console.output(), "Name: Name: ");
}

TEST(PromptLineTest, AsksAgainAfterAnEmptyLine) {
  ConsoleCapture console("\n\nx\n");
  EXPECT_EQ(promptLine("Name: "), "x");
  EXPECT_EQ(console.output(),
            "Name: Error: Please provide a value.\n"
            "Name: Error: Please provide a value.\n"
            "Name: ");
}

TEST(PromptLineTest, DropsOneCarriageReturnBeforeTheLineEnd) {
  // The first line is empty once its carriage return is dropped, so it is refused. "R\r\r" loses
  // only one of its two, and the final "last\r" loses its own although no newline follows.
  ConsoleCapture console("\r\nPG-13\r\nR\r\r\nlast\r");
  EXPECT_EQ(promptLine("Rating: "), "PG-13");
  EXPECT_EQ(promptLine("Rating: "), "R\r");
  EXPECT_EQ(promptLine("Rating: "), "last");
  EXPECT_EQ(console.output(),
            "Rating: Error: Please provide a value.\nRating: Rating: Rating: ");
}

TEST(PromptLineTest, ReadsALastLineWithoutNewline) {
  ConsoleCapture console("first\nlast");
  EXPECT_EQ(promptLine("> "), "first");
  EXPECT_EQ(promptLine("> "), "last");
  // An unterminated last line is still delivered; only the call after it finds the input
  // exhausted.
  EXPECT_THROW(promptLine("> "), EndOfInput);
}

TEST(PromptLineTest, EndOfInputThrowsAfterThePrompt) {
  ConsoleCapture console("");
  EXPECT_THROW(promptLine("Enter option: "), EndOfInput);
  EXPECT_EQ(console.output(), "Enter option: ");
}

TEST(PromptIntTest, DiscardsTheRestOfTheLine) {
  // The 4 after the space must not answer the second prompt, which reads 12 from the next line and
  // ignores the letters.
  ConsoleCapture console("3 4\n12abc\n");
  EXPECT_EQ(promptInt("Year: "), 3);
  EXPECT_EQ(promptInt("Year: "), 12);
  EXPECT_THROW(promptInt("Year: "), EndOfInput);
}

TEST(PromptIntTest, OneMessagePerRejectedAnswer) {
  // Spaces alone get the number message, unlike the empty line. 2147483648 is one above the
  // largest 32-bit signed value and is rejected the same way instead of wrapping.
  ConsoleCapture console("\nabc\n   \n2147483648\n-8\n");
  EXPECT_EQ(promptInt("Year: "), -8);
  EXPECT_EQ(console.output(),
            "Year: Error: Please provide a value.\n"
            "Year: Error: Please enter a number.\n"
            "Year: Error: Please enter a number.\n"
            "Year: Error: Please enter a number.\n"
            "Year: ");
}

TEST(PromptIntInRangeTest, AcceptsBothBounds) {
  // Leading spaces and trailing letters are tolerated here as well, so the last three answers all
  // give 6.
  ConsoleCapture console("1\n6\n6abc\n 6\n");
  EXPECT_EQ(promptIntInRange("Enter option: ", 1, 6), 1);
  EXPECT_EQ(promptIntInRange("Enter option: ", 1, 6), 6);
  EXPECT_EQ(promptIntInRange("Enter option: ", 1, 6), 6);
  EXPECT_EQ(promptIntInRange("Enter option: ", 1, 6), 6);
}

TEST(PromptIntInRangeTest, EachTestHasItsOwnMessageInOrder) {
  // The range message is for answers that parse as numbers; text and an empty line keep their own
  // messages.
  ConsoleCapture console("0\n7\n-1\nabc\n\n5\n");
  EXPECT_EQ(promptIntInRange("Enter option: ", 1, 6), 5);
  EXPECT_EQ(console.output(),
            "Enter option: Error: Please enter a value between 1 and 6\n"
            "Enter option: Error: Please enter a value between 1 and 6\n"
            "Enter option: Error: Please enter a value between 1 and 6\n"
            "Enter option: Error: Please enter a number.\n"
            "Enter option: Error: Please provide a value.\n"
            "Enter option: ");
}

TEST(PromptIntInRangeTest, WritesNegativeBoundsInDecimal) {
  // -11 lies just below the lower bound and is refused, while -10 is the bound itself and is
  // accepted.
  ConsoleCapture console("-11\n-10\n");
  EXPECT_EQ(promptIntInRange("n: ", -10, -2), -10);
  EXPECT_EQ(console.output(),
            "n: Error: Please enter a value between -10 and -2\nn: ");
}

}  // namespace
