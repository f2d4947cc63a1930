/*
 * Checks the two stages of reading a script: splitting one line into words, and parsing a whole
 * text into commands that hold a verb, arguments and a line number. Bad input gives a false result
 * and a message in the error string.
 */
#include "platform/automation/AutomationScript.h"

#include <gtest/gtest.h>

using Engine::AutomationScript;

namespace {

TEST(AutomationScript, TokenizesQuotedWordsEscapesAndComments) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(AutomationScript::Tokenize(R"(assert store string "Say" == "a \"b\" c\\d" # tail)", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"assert", "store", "string", "Say", "==", "a \"b\" c\\d"}));
    ASSERT_TRUE(AutomationScript::Tokenize(R"(print "two\nlines")", words, error));
    EXPECT_EQ(words[1], "two\nlines");
    EXPECT_FALSE(AutomationScript::Tokenize(R"(load "Level 1)", words, error));
    EXPECT_EQ(error, "unterminated quoted text");
}

TEST(AutomationScript, ParseKeepsLineNumbersAndNamesTheBadLine) {
    std::string error;
    auto script = AutomationScript::Parse("# header\n\nload \"Level 1\"\n  frames 3\n", "s.script", error);
    ASSERT_TRUE(script);
    ASSERT_EQ(script->commands().size(), 2u);
    EXPECT_EQ(script->commands()[0].line, 3);
    EXPECT_EQ(script->commands()[0].args, (std::vector<std::string>{"Level 1"}));
    EXPECT_EQ(script->commands()[1].verb, "frames");
    EXPECT_FALSE(AutomationScript::Parse("frames 1\njump now\n", "s.script", error));
    EXPECT_EQ(error, "s.script:2: unknown command 'jump'");
}

}  // namespace
